// What lies under a wheel, as the ground's cover says: the strips and areas
// it was given, the bare ground everywhere else.

#include "platform/render/ground_cover.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

namespace {

using platform::GroundCover;
using platform::SurfaceKind;
using platform::Vec2;
using platform::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A road from (0, 0) to (100, 0), 5 m either side; a yard 20 m by 10 m at (0, 50) turned so that its
// length runs along the world's x; the sea beyond z = 200.
void layTown(GroundCover& cover) {
    cover.bare = SurfaceKind::Grass;
    cover.addStrip({0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 5.0f, SurfaceKind::Asphalt);
    // The Vec2 holds half sizes, 5 along x and 10 along z before turning. The 90 degree turn swaps
    // them in the world, so the yard spans x from -10 to 10 and z from 45 to 55.
    cover.addArea({0.0f, 0.0f, 50.0f}, Vec2{5.0f, 10.0f}, 90.0f, SurfaceKind::Concrete);
    // Half of 100 round z = 300 puts the shore at z = 200. The height of -2 plays no part in the
    // lookup: the sea's spot is asked for at y = 0.
    cover.addArea({0.0f, -2.0f, 300.0f}, Vec2{1000.0f, 100.0f}, 0.0f, SurfaceKind::Water);
}

struct Spot {
    const char* where;
    Vec3 point;
    SurfaceKind kind;
};

// GoogleTest uses this to print a failing parameter by its description instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const Spot& s) {
    return out << s.where;
}

class GroundCoverSpots : public ::testing::TestWithParam<Spot> {};

TEST_P(GroundCoverSpots, APointIsWhatCoversItOrTheBareGround) {
    GroundCover cover;
    layTown(cover);
    EXPECT_EQ(cover.surfaceAt(GetParam().point), GetParam().kind) << GetParam().where;
}

// Strip ends are round: (103, 3) lies about 4.24 m from the end at (100, 0), within 5, while (104,
// 4) lies about 5.66 m away. The yard's spot at z = 59 is 9 m from its centre, which would fit the
// unturned length of 10 but not the turned width of 5. A NaN position matches no patch and falls
// back to the bare ground.
INSTANTIATE_TEST_SUITE_P(
    Town, GroundCoverSpots,
    ::testing::Values(Spot{"the road's middle", {50.0f, 0.0f, 0.0f}, SurfaceKind::Asphalt},
                      Spot{"inside its edge", {50.0f, 0.0f, 4.9f}, SurfaceKind::Asphalt},
                      Spot{"just off its edge", {50.0f, 0.0f, 5.1f}, SurfaceKind::Grass},
                      Spot{"round its end", {103.0f, 0.0f, 3.0f}, SurfaceKind::Asphalt},
                      Spot{"beyond its end's round", {104.0f, 0.0f, 4.0f}, SurfaceKind::Grass},
                      Spot{"high over the road", {50.0f, 30.0f, 0.0f}, SurfaceKind::Asphalt},
                      Spot{"along the turned yard", {9.0f, 0.0f, 50.0f}, SurfaceKind::Concrete},
                      Spot{"across it, past its width", {0.0f, 0.0f, 56.0f}, SurfaceKind::Grass},
                      Spot{"where it would reach unturned", {0.0f, 0.0f, 59.0f}, SurfaceKind::Grass},
                      Spot{"the sea", {400.0f, 0.0f, 250.0f}, SurfaceKind::Water},
                      Spot{"a field", {-300.0f, 0.0f, -300.0f}, SurfaceKind::Grass},
                      Spot{"nowhere", {kNaN, 0.0f, 0.0f}, SurfaceKind::Grass}));

TEST(GroundCover, TheLastPatchLaidOnTopIsWhatShowsAndBrokenPatchesCoverNothing) {
    GroundCover cover;
    cover.bare = SurfaceKind::Concrete;
    cover.addArea({0.0f, 0.0f, 0.0f}, Vec2{10.0f, 10.0f}, 0.0f, SurfaceKind::Grass);
    cover.addStrip({-20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, 2.0f, SurfaceKind::Asphalt);
    // Both patches cover the origin and the strip was added later, so it wins. At z = 5 the
    // strip's half width of 2 is passed and the area shows; at x = 15 the area's half size of 10
    // is passed too.
    EXPECT_EQ(cover.surfaceAt({0.0f, 0.0f, 0.0f}), SurfaceKind::Asphalt);
    EXPECT_EQ(cover.surfaceAt({0.0f, 0.0f, 5.0f}), SurfaceKind::Grass);
    EXPECT_EQ(cover.surfaceAt({15.0f, 0.0f, 5.0f}), SurfaceKind::Concrete);

    // Four patches that must not count: a NaN end, a negative half width, a NaN turn and a
    // negative half size. They come last and are water, so one that was kept and covered the point
    // checked below would change the answer from grass.
    cover.addStrip({0.0f, 0.0f, 0.0f}, {kNaN, 0.0f, 0.0f}, 50.0f, SurfaceKind::Water);
    cover.addStrip({0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, -5.0f, SurfaceKind::Water);
    cover.addArea({0.0f, 0.0f, 0.0f}, Vec2{50.0f, 50.0f}, kNaN, SurfaceKind::Water);
    cover.addArea({0.0f, 0.0f, 0.0f}, Vec2{-50.0f, 50.0f}, 0.0f, SurfaceKind::Water);
    EXPECT_EQ(cover.patchCount(), 2u);
    EXPECT_EQ(cover.surfaceAt({0.0f, 0.0f, 5.0f}), SurfaceKind::Grass);
}

}  // namespace
