// Lamps side by side that shine alike become one lamp between them, as bright
// as both and reaching as far; lamps apart, of another colour, kind or aim
// stay as they are. Lamps rank by how much they can light round the eye.

#include "backend/sdl_gl/lamp_pairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::Vec3;
using platform::sdl_gl::LampPairs;
using platform::sdl_gl::LocalLight;

LocalLight point(Vec3 at, Vec3 colour = {1.0f, 0.1f, 0.1f}, float range = 2.5f) {
    LocalLight l;
    l.position = at;
    l.colour = colour;
    l.range = range;
    return l;
}

LocalLight spot(Vec3 at, Vec3 direction = {0.0f, -0.14f, 1.0f}, float halfAngle = 27.5f) {
    LocalLight l = point(at, {2.4f, 2.3f, 2.0f}, 28.0f);
    l.spot = true;
    l.direction = glm::normalize(direction);
    l.cosOuter = std::cos(glm::radians(halfAngle));
    l.cosInner = std::cos(glm::radians(halfAngle * 0.7f));
    return l;
}

struct PairCase {
    const char* name;
    std::vector<LocalLight> lamps;
    std::size_t expected;  // lamps left
};

class LampPairsMerged : public ::testing::TestWithParam<PairCase> {};

TEST_P(LampPairsMerged, KeepsLampsApartAndMakesAlikePairsOne) {
    const PairCase& c = GetParam();
    const std::vector<LocalLight> out = LampPairs::merged(c.lamps);
    ASSERT_EQ(out.size(), c.expected) << c.name;
    // Nothing gets lost: the light given out stays the same, and every lamp's reach stays covered.
    Vec3 before{0.0f}, after{0.0f};
    for (const LocalLight& l : c.lamps) before += l.colour;
    for (const LocalLight& l : out) after += l.colour;
    EXPECT_NEAR(glm::length(before - after), 0.0f, 1e-4f) << c.name;
    for (const LocalLight& l : c.lamps) {
        bool covered = false;
        for (const LocalLight& m : out) {
            covered = covered ||
                      (m.spot == l.spot && glm::length(m.position - l.position) + l.range <= m.range + 1e-4f);
        }
        EXPECT_TRUE(covered) << c.name << ": a lamp's reach is lost";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lamps, LampPairsMerged,
    ::testing::Values(
        PairCase{"TailLampPair", {point({-0.9f, 0.4f, -4.0f}), point({0.9f, 0.4f, -4.0f})}, 1},
        PairCase{"HeadLampPair", {spot({-1.0f, 1.0f, 4.0f}), spot({1.0f, 1.0f, 4.0f})}, 1},
        PairCase{"TruckLamps",
                 {spot({-1.0f, 1.0f, 4.0f}), spot({1.0f, 1.0f, 4.0f}), point({-0.9f, 0.4f, -4.0f}),
                  point({0.9f, 0.4f, -4.0f})},
                 2},
        PairCase{"TooFarApart", {point({-2.0f, 0.4f, 0.0f}), point({2.0f, 0.4f, 0.0f})}, 2},
        PairCase{
            "OtherColours", {point({-0.5f, 1.0f, 0.0f}, {1, 0, 0}), point({0.5f, 1.0f, 0.0f}, {0, 0, 1})}, 2},
        PairCase{"SpotAndPoint",
                 {spot({-0.5f, 1.0f, 0.0f}), point({0.5f, 1.0f, 0.0f}, {2.4f, 2.3f, 2.0f}, 28.0f)},
                 2},
        PairCase{"AimedApart", {spot({-0.5f, 1.0f, 0.0f}), spot({0.5f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f})}, 2},
        PairCase{"ThreeInARow",
                 {point({0.0f, 1.0f, 0.0f}), point({1.0f, 1.0f, 0.0f}), point({2.0f, 1.0f, 0.0f})},
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LampPairs, APairShinesFromBetweenItsLampsTheSameWay) {
    const std::vector<LocalLight> out =
        LampPairs::merged({spot({-1.0f, 1.0f, 4.0f}), spot({1.0f, 1.0f, 4.0f})});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(glm::length(out[0].position - Vec3{0.0f, 1.0f, 4.0f}), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(out[0].direction, glm::normalize(Vec3{0.0f, -0.14f, 1.0f})), 1.0f, 1e-5f);
    EXPECT_TRUE(out[0].spot);
}

TEST(LampPairs, AHeadlampOutranksADimTailLampNearerTheEye) {
    const Vec3 eye{0.0f, 3.0f, -12.0f};
    EXPECT_GT(LampPairs::weight(spot({0.0f, 1.0f, 4.0f}), eye),
              LampPairs::weight(point({0.0f, 0.4f, -4.0f}), eye));
    // The same lamp counts for less the farther it is beyond its reach, and nothing when dark.
    EXPECT_GT(LampPairs::weight(point({0.0f, 1.0f, -8.0f}), eye),
              LampPairs::weight(point({0.0f, 1.0f, 80.0f}), eye));
    EXPECT_EQ(LampPairs::weight(point({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}), eye), 0.0f);
}

}  // namespace
