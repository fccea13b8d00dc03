// The curve itself: through its points, read by true distance.

#include "platform/paths/catmull_rom_path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;

using platform::CatmullRomPath;
using platform::Vec3;

constexpr float kPi = 3.14159265358979f;

std::vector<Vec3> circle(float radius, int count) {
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        out.push_back({radius * std::sin(a), 0.0f, radius * std::cos(a)});
    }
    return out;
}

TEST(CatmullRomPathTest, StraightPointsGiveAStraightLineReadByDistance) {
    CatmullRomPath path({{0, 0, 0}, {0, 0, 4}, {0, 0, 10}}, false);
    EXPECT_NEAR(path.length(), 10.0f, 1e-3f);
    for (float d : {0.0f, 2.5f, 4.0f, 7.0f, 10.0f}) expectNear(path.pointAt(d), Vec3{0, 0, d}, 1e-3f);
    expectNear(path.directionAt(5.0f), Vec3{0, 0, 1}, 1e-4f);
}

TEST(CatmullRomPathTest, OpenPathRunsFromItsFirstToItsLastPointAndClampsOutside) {
    const std::vector<Vec3> pts{{0, 0, 0}, {10, 0, 5}, {20, 2, -3}, {25, 0, 10}};
    CatmullRomPath path(pts, false);
    expectNear(path.pointAt(0.0f), pts.front(), 1e-4f);
    expectNear(path.pointAt(path.length()), pts.back(), 1e-3f);
    expectNear(path.pointAt(-5.0f), pts.front(), 1e-4f);
    expectNear(path.pointAt(path.length() + 50.0f), pts.back(), 1e-3f);
    // The curve is longer than the straight lines between its points, never shorter.
    float chords = 0.0f;
    for (std::size_t i = 1; i < pts.size(); ++i) chords += glm::length(pts[i] - pts[i - 1]);
    EXPECT_GE(path.length(), chords - 1e-3f);
}

TEST(CatmullRomPathTest, ClosedPathWrapsAndFollowsACircle) {
    CatmullRomPath path(circle(10.0f, 8), true);
    EXPECT_NEAR(path.length(), 2.0f * kPi * 10.0f, 0.01f * 2.0f * kPi * 10.0f);
    expectNear(path.pointAt(path.length()), Vec3{0, 0, 10}, 1e-3f);
    expectNear(path.pointAt(path.length() + 3.0f), path.pointAt(3.0f), 1e-3f);
    expectNear(path.pointAt(-3.0f), path.pointAt(path.length() - 3.0f), 1e-3f);
    for (float d = 0.0f; d < path.length(); d += 1.7f) {
        EXPECT_NEAR(glm::length(path.pointAt(d)), 10.0f, 0.1f) << "at " << d;
    }
}

TEST(CatmullRomPathTest, EqualStepsOfDistanceAreEqualStepsAlongTheCurve) {
    // Unevenly spaced points with a sharp bend: a curve read by its parameter would speed up and
    // slow down here.
    CatmullRomPath path({{0, 0, 0}, {1, 0, 0}, {30, 0, 2}, {31, 0, 20}, {10, 3, 25}}, false);
    const float step = 0.25f;
    for (float d = 0.0f; d + step <= path.length(); d += step) {
        EXPECT_NEAR(glm::length(path.pointAt(d + step) - path.pointAt(d)), step, 0.01f * step) << "at " << d;
    }
}

TEST(CatmullRomPathTest, RepeatedAndBrokenPointsAreDropped) {
    const float nan = std::nanf("");
    CatmullRomPath path({{0, 0, 0}, {0, 0, 0}, {nan, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 0}}, true);
    EXPECT_EQ(path.points().size(), 2u) << "the closing repeat of the first point goes too";
    EXPECT_TRUE(std::isfinite(path.length()));
    EXPECT_GT(path.length(), 9.9f);
}

TEST(CatmullRomPathTest, FewerThanTwoPointsHaveNoLength) {
    CatmullRomPath one({{3, 1, 2}}, false);
    EXPECT_EQ(one.length(), 0.0f);
    expectNear(one.pointAt(5.0f), Vec3{3, 1, 2}, 0.0f);
    expectNear(one.directionAt(0.0f), Vec3{0.0f}, 0.0f);
    CatmullRomPath none({}, true);
    EXPECT_EQ(none.length(), 0.0f);
}

}  // namespace

// A reader that keeps its place must read exactly what a fresh search reads, wherever its cursor was left:
// steps forwards and backwards, jumps, wraps of a closed path and distances off an open one.
TEST(CatmullRomPathTest, ReadingOnFromTheLastPlaceGivesExactlyWhatAFreshSearchGives) {
    std::vector<Vec3> ring;
    for (int i = 0; i < 9; ++i) {
        const float a = 6.2831853f * static_cast<float>(i) / 9.0f;
        ring.push_back({40.0f * std::sin(a), 0.5f * static_cast<float>(i % 3), 25.0f * std::cos(a)});
    }
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        const platform::CatmullRomPath path(ring, closed);
        const float len = path.length();
        const float moves[] = {0.1f, 0.1f,        3.0f,       -0.05f, -7.0f,      len * 0.5f,
                               0.0f, -len * 0.9f, len * 1.7f, 0.2f,   -len * 3.0f};
        platform::CatmullRomPath::Cursor cursor = 0;
        float d = -5.0f;
        for (int lap = 0; lap < 40; ++lap) {
            for (float m : moves) {
                d += m;
                const Vec3 p = path.pointAt(d, cursor);
                const Vec3 dir = path.directionAt(d, cursor);
                EXPECT_EQ(p, path.pointAt(d)) << "at " << d;
                EXPECT_EQ(dir, path.directionAt(d)) << "at " << d;
            }
        }
        // A cursor from another path, far beyond this one's samples, is no trouble either.
        platform::CatmullRomPath::Cursor stray = 1u << 30;
        EXPECT_EQ(path.pointAt(len * 0.25f, stray), path.pointAt(len * 0.25f));
    }
}
