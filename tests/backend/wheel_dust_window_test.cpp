// The dust in the game itself: level 1's truck driven fast over the town's
// grass throws dust that the window draws; rolling down the street it throws
// none; turned hard on the handbrake there its tyres smoke. With
// TANKER_WINDOW_TEST_SHOTS set the frames are kept to look at.

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "backend/sdl_gl/wheel_dust.h"
#include "backend/sdl_gl/window_runner.h"
#include "game_window.h"
#include "platform/render/ground_cover.h"
#include "platform/vehicle/vehicle_input_feed.h"

namespace {

using platform::SurfaceKind;
using platform::Vec3;
using Look = platform::sdl_gl::WheelDust::Look;

class WheelDustInTheGame : public ::testing::Test {
protected:
    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
        game.open(1280, 720);
        ASSERT_TRUE(game.drivingLevel(1));
        cover = game.engine().findObjectOfType<platform::GroundCover>();
        ASSERT_NE(cover, nullptr) << "the town says what its ground is";
    }
    // Whether the ground from `a` to `b` is all `kind`, looked at every two metres.
    bool allOf(Vec3 a, Vec3 b, SurfaceKind kind) const {
        const int n = static_cast<int>(glm::length(b - a) / 2.0f);
        for (int i = 0; i <= n; ++i) {
            if (cover->surfaceAt(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n))) != kind)
                return false;
        }
        return true;
    }
    // A straight 90 m of `kind` near the truck's start, running along x or z, or none.
    std::optional<std::pair<Vec3, Vec3>> stretchOf(SurfaceKind kind) {
        const Vec3 start = game.truck() ? game.truck()->transform().position() : Vec3{0.0f};
        for (float r = 0.0f; r <= 300.0f; r += 10.0f) {
            for (const Vec3 way : {Vec3{1, 0, 0}, Vec3{0, 0, 1}, Vec3{-1, 0, 0}, Vec3{0, 0, -1}}) {
                for (const Vec3 across : {Vec3{0, 0, 1}, Vec3{1, 0, 0}}) {
                    for (const float side : {-1.0f, 1.0f}) {
                        const Vec3 a = start + across * (side * r), b = a + way * 90.0f;
                        if (allOf(a, b, kind)) return std::pair{a, b};
                    }
                }
            }
        }
        return std::nullopt;
    }

    window_testing::GameWindow game;
    const platform::GroundCover* cover = nullptr;
};

TEST_F(WheelDustInTheGame, OverTheGrassItRaisesDustDownTheStreetNoneAndSkiddingItSmokes) {
    const auto grass = stretchOf(SurfaceKind::Grass);
    ASSERT_TRUE(grass) << "no stretch of grass near the start";
    // From the far end of the stretch back towards its near end at 60 km/h, the chase camera behind.
    game.rollTruckInto(grass->first, grass->second - grass->first, 16.7f);
    game.frames(45);
    const auto& dust = game.session().wheelDust();
    EXPECT_GT(dust.count(Look::Dust), 10u);
    EXPECT_EQ(dust.count(Look::TyreSmoke), 0u) << "rolling straight, the tyres do not slide";
    game.capture("over the grass");

    const auto street = stretchOf(SurfaceKind::Asphalt);
    ASSERT_TRUE(street) << "no straight street near the start";
    game.rollTruckInto(street->first, street->second - street->first, 16.7f);
    // Long enough for the grass's dust to have faded.
    game.frames(170);
    EXPECT_EQ(dust.count(), 0u) << "rolling down the street the wheels throw nothing";
    game.capture("down the street");

    // A handbrake turn at speed: the tyres slide and smoke.
    auto& feed = game.engine().service<platform::VehicleInputFeed>();
    feed.setSteer(1.0f);
    feed.setHandbrake(true);
    game.frames(40);
    EXPECT_GT(dust.count(Look::TyreSmoke), 10u);
    game.capture("handbrake turn");
    feed.reset();
    EXPECT_EQ(game.engine().log().errorCount(), 0u) << testing::PrintToString(game.engine().log().texts());
}

}  // namespace
