#include "backend/sdl_gl/app_icon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform::sdl_gl {
namespace {

float distance(const Colour& a, const Colour& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

class AppIconSizes : public ::testing::TestWithParam<int> {};

// At every installed size: transparent corners, an opaque square, a red cab right of a silver tank.
TEST_P(AppIconSizes, ShowsTheTankerOnAnOpaqueRoundedSquare) {
    const int n = GetParam();
    const Pixels icon = drawAppIcon(n);
    ASSERT_EQ(icon.width(), n);
    ASSERT_EQ(icon.height(), n);
    const auto at = [&](float fx, float fy) {
        return icon.at(static_cast<int>(fx * n), static_cast<int>(fy * n));
    };
    EXPECT_EQ(icon.at(0, 0).w, 0.0f);
    EXPECT_EQ(icon.at(n - 1, n - 1).w, 0.0f);
    EXPECT_EQ(at(0.5f, 0.5f).w, 1.0f);
    EXPECT_EQ(at(0.5f, 0.1f).w, 1.0f);
    const Colour cab = at(0.79f, 0.55f);
    EXPECT_GT(cab.x, 0.6f);
    EXPECT_LT(cab.y, 0.35f);
    const Colour tank = at(0.30f, 0.33f);
    EXPECT_GT(tank.x, 0.7f);
    EXPECT_LT(std::abs(tank.x - tank.z), 0.1f);
    EXPECT_GT(icon.brightnessSpread(), 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Installed, AppIconSizes, ::testing::Values(16, 32, 48, 64, 128, 256));

// The small icon is the big one seen from afar: each quarter has the same mean colour.
TEST(AppIcon, SmallAndLargeIconsAgree) {
    const Pixels small = drawAppIcon(32);
    const Pixels large = drawAppIcon(256);
    for (int q = 0; q < 4; ++q) {
        const float fx = (q % 2) * 0.5f, fy = (q / 2) * 0.5f;
        const Colour a = small.mean(Rect{fx * 32, fy * 32, 16, 16});
        const Colour b = large.mean(Rect{fx * 256, fy * 256, 128, 128});
        EXPECT_LT(distance(a, b), 0.03f) << "quarter " << q;
        EXPECT_NEAR(a.w, b.w, 0.02f) << "quarter " << q;
    }
}

TEST(AppIcon, SizesOutsideTheRangeGiveNoPicture) {
    for (int n : {0, -16, 1025}) EXPECT_TRUE(drawAppIcon(n).empty()) << n;
    EXPECT_EQ(drawAppIcon(1).width(), 1);
}

}  // namespace
}  // namespace platform::sdl_gl
