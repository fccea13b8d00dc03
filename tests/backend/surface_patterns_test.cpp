// The surface patterns: each tiles without a seam, keeps the colour it is worn
// on (its mean multiplier is about one), looks unlike the others, facades are
// partly glazed and the rest are not, and the surface kinds that wear none draw
// plain.

#include "backend/sdl_gl/surface_patterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using platform::SurfaceKind;
using platform::sdl_gl::SurfacePattern;
using platform::sdl_gl::SurfacePatterns;

constexpr int kSize = 64;

float at(const std::vector<std::uint8_t>& p, int x, int y, int c) {
    return p[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4 +
             static_cast<std::size_t>(c)];
}

// Mean difference between two columns (or rows), over all three channels.
float columnGap(const std::vector<std::uint8_t>& p, int a, int b, bool rows) {
    float sum = 0.0f;
    for (int i = 0; i < kSize; ++i) {
        for (int c = 0; c < 3; ++c) {
            sum += rows ? std::fabs(at(p, i, a, c) - at(p, i, b, c))
                        : std::fabs(at(p, a, i, c) - at(p, b, i, c));
        }
    }
    return sum / (kSize * 3.0f);
}

class EachPattern : public ::testing::TestWithParam<int> {};

TEST_P(EachPattern, TilesWithoutASeamAndKeepsTheColourItIsWornOn) {
    const auto pattern = static_cast<SurfacePattern>(GetParam());
    const auto p = SurfacePatterns::make(pattern, kSize);
    ASSERT_EQ(p.size(), static_cast<std::size_t>(kSize * kSize * 4));
    for (bool rows : {false, true}) {
        // Where it repeats, the picture changes no more sharply than anywhere inside it: a joint or a
        // row of tiles may fall on the edge, a break in the grain may not.
        float harshest = 0.0f;
        for (int i = 0; i + 1 < kSize; ++i) harshest = std::max(harshest, columnGap(p, i, i + 1, rows));
        EXPECT_LE(columnGap(p, kSize - 1, 0, rows), harshest * 1.1f + 1.0f) << (rows ? "rows" : "columns");
    }
    // Over what wears the surface's colour (not the glazing of a facade, which shows what is behind it).
    double mean = 0.0, spread = 0.0;
    int worn = 0;
    for (std::size_t i = 0; i < p.size(); i += 4) {
        if (p[i + 3] < 128) continue;
        mean += (p[i] + p[i + 1] + p[i + 2]) / 3.0;
        ++worn;
    }
    ASSERT_GT(worn, kSize * kSize / 3) << "mostly surface, not glass";
    mean /= worn;
    for (std::size_t i = 0; i < p.size(); i += 4) {
        if (p[i + 3] >= 128) spread += std::fabs(p[i] - mean);
    }
    EXPECT_NEAR(mean, 128.0, 26.0) << "a pattern brightens or darkens what wears it only a little";
    EXPECT_GT(spread / worn, 2.0) << "a pattern that is one flat value shows nothing";
}

INSTANTIATE_TEST_SUITE_P(Patterns, EachPattern, ::testing::Range(0, platform::sdl_gl::kSurfacePatternCount));

TEST(SurfacePatterns, NoTwoPatternsAreTheSame) {
    std::vector<std::vector<std::uint8_t>> made;
    for (int i = 0; i < platform::sdl_gl::kSurfacePatternCount; ++i)
        made.push_back(SurfacePatterns::make(static_cast<SurfacePattern>(i), kSize));
    for (std::size_t a = 0; a < made.size(); ++a) {
        for (std::size_t b = a + 1; b < made.size(); ++b) EXPECT_NE(made[a], made[b]) << a << " and " << b;
    }
}

TEST(SurfacePatterns, OnlyFacadesAreGlazed) {
    for (int i = 0; i < platform::sdl_gl::kSurfacePatternCount; ++i) {
        const auto pattern = static_cast<SurfacePattern>(i);
        const auto p = SurfacePatterns::make(pattern, kSize);
        int glazed = 0;
        for (std::size_t k = 3; k < p.size(); k += 4) glazed += p[k] < 128;
        const bool facade = pattern == SurfacePattern::Windows || pattern == SurfacePattern::OfficeWindows ||
                            pattern == SurfacePattern::Shopfront || pattern == SurfacePattern::HouseFront;
        if (facade) {
            EXPECT_GT(glazed, kSize * kSize / 20) << i;
        } else {
            EXPECT_EQ(glazed, 0) << i;
        }
    }
}

TEST(SurfacePatterns, TheSameCallMakesTheSamePicture) {
    EXPECT_EQ(SurfacePatterns::make(SurfacePattern::Brick, kSize),
              SurfacePatterns::make(SurfacePattern::Brick, kSize));
}

struct KindCase {
    SurfaceKind kind;
    bool textured;
};

class KindPatterns : public ::testing::TestWithParam<KindCase> {};

TEST_P(KindPatterns, TexturedKindsWearAPatternAndRepeatOverMetres) {
    const auto p = SurfacePatterns::of(GetParam().kind);
    EXPECT_EQ(p.has_value(), GetParam().textured);
    EXPECT_GT(SurfacePatterns::repeatMetres(GetParam().kind).x, 0.5f);
    EXPECT_GT(SurfacePatterns::repeatMetres(GetParam().kind).y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KindPatterns,
    ::testing::Values(KindCase{SurfaceKind::Plain, false}, KindCase{SurfaceKind::Paint, false},
                      KindCase{SurfaceKind::Glass, false}, KindCase{SurfaceKind::Rubber, false},
                      KindCase{SurfaceKind::Checker, false}, KindCase{SurfaceKind::Asphalt, true},
                      KindCase{SurfaceKind::Road, true}, KindCase{SurfaceKind::Concrete, true},
                      KindCase{SurfaceKind::Brick, true}, KindCase{SurfaceKind::Grass, true},
                      KindCase{SurfaceKind::Water, true}, KindCase{SurfaceKind::Metal, true},
                      KindCase{SurfaceKind::Wood, true}, KindCase{SurfaceKind::RoofTiles, true},
                      KindCase{SurfaceKind::Foliage, true}, KindCase{SurfaceKind::Windows, true},
                      KindCase{SurfaceKind::OfficeWindows, true}, KindCase{SurfaceKind::Shopfront, true},
                      KindCase{SurfaceKind::HouseFront, true}));

}  // namespace
