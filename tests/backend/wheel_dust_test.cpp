// The dust the truck's wheels throw up, as a player sees it: behind a truck
// driven fast over grass or a yard, or skidding anywhere; never behind one
// cruising down the road or standing still; a puff when it brakes hard or
// lands; no more than a truck's share at once; left hanging where it was
// thrown; and the drive itself the same whether the dust is drawn or not.

#include "backend/sdl_gl/wheel_dust.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>

#include "backend/headless/headless_runner.h"
#include "platform/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/ground_cover.h"
#include "platform/vehicle/truck_fixture.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using platform::SurfaceKind;
using platform::Vec3;
using platform::VehicleInput;
using Look = platform::sdl_gl::WheelDust::Look;

// Along the world's z axis: a road down x = 0, a yard at x = 200, grass everywhere else.
constexpr float kRoadX = 0.0f;
constexpr float kYardX = 200.0f;
constexpr float kGrassX = 100.0f;

void coverTheGround(platform::GameObject& ground) {
    auto& cover = ground.addComponent<platform::GroundCover>();
    cover.bare = SurfaceKind::Grass;
    cover.addStrip({kRoadX, 0.0f, -3000.0f}, {kRoadX, 0.0f, 3000.0f}, 8.0f, SurfaceKind::Asphalt);
    cover.addArea({kYardX, 0.0f, 0.0f}, {20.0f, 3000.0f}, 0.0f, SurfaceKind::Concrete);
}

class WheelDustTest : public testing_support::TruckFixture {
protected:
    // A truck at `x` on the covered ground, settled on its springs, the dust watching it.
    void truckAt(float x, platform::VehicleSettings settings = {}) {
        buildTruck(settings, {x, 1.6f, -800.0f});
        coverTheGround(*scene().findByName("Ground"));
        start();
        play(2.0);
    }
    // Frames with the dust drawn after each, as the window does.
    void play(double seconds) {
        const int n = static_cast<int>(seconds * 60.0);
        for (int i = 0; i < n; ++i) {
            frame();
            dust.update(engine);
            most = std::max(most, dust.count(*vehicle));
        }
    }
    // Up to `kmh` at full throttle, then `seconds` more holding the speed with a light throttle.
    void cruise(float kmh, double seconds) {
        ASSERT_TRUE(speedUpTo(kmh));
        vehicle->input = VehicleInput{0.35f, 0.0f, 0.0f, false};
        play(1.0);
        fresh();
        play(seconds);
    }
    // Forgets what was thrown so far: what follows counts alone.
    void fresh() {
        dust = platform::sdl_gl::WheelDust{};
        most = 0;
    }

    platform::sdl_gl::WheelDust dust;
    std::size_t most = 0;
};

struct DriveCase {
    const char* what;
    float x;
    float kmh;  // 0: it stands
    Look look;
    bool raised;
};

std::ostream& operator<<(std::ostream& out, const DriveCase& c) {
    return out << c.what;
}

class WheelDustDriving : public WheelDustTest, public ::testing::WithParamInterface<DriveCase> {};

TEST_P(WheelDustDriving, DustRisesOffTheLooseGroundAtSpeedAndNotFromTheRoad) {
    const DriveCase& c = GetParam();
    truckAt(c.x);
    if (c.kmh > 0.0f) {
        cruise(c.kmh, 1.0);
    } else {
        fresh();
        play(2.0);
    }
    if (c.raised) {
        EXPECT_GT(dust.count(c.look), 4u) << c.what;
    } else {
        EXPECT_EQ(dust.count(), 0u) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Grounds, WheelDustDriving,
    ::testing::Values(DriveCase{"cruising over grass", kGrassX, 55.0f, Look::Dust, true},
                      DriveCase{"cruising across a yard", kYardX, 55.0f, Look::YardDust, true},
                      DriveCase{"cruising down the road", kRoadX, 55.0f, Look::Dust, false},
                      DriveCase{"crawling over grass", kGrassX, 8.0f, Look::Dust, false},
                      DriveCase{"standing on grass", kGrassX, 0.0f, Look::Dust, false}));

TEST_F(WheelDustTest, ASkidOnTheRoadSmokesAndHardBrakingPuffsWhereGentleBrakingDoesNot) {
    truckAt(kRoadX);
    cruise(55.0f, 0.5);
    ASSERT_EQ(dust.count(), 0u);
    vehicle->input = VehicleInput{0.0f, 0.3f, 0.0f, false};
    play(0.4);
    EXPECT_EQ(dust.count(), 0u) << "easing off the speed on the brakes throws nothing";

    ASSERT_TRUE(speedUpTo(55.0f));
    fresh();
    vehicle->input = VehicleInput{0.0f, 1.0f, 0.0f, false};
    play(0.1);
    EXPECT_GE(dust.count(Look::TyreSmoke), 2u * static_cast<std::size_t>(vehicle->wheelCount()))
        << "stamping on the brake puffs at every wheel";

    ASSERT_TRUE(speedUpTo(55.0f));
    fresh();
    vehicle->input = VehicleInput{0.0f, 0.0f, 1.0f, true};
    play(0.6);
    EXPECT_GT(dust.count(Look::TyreSmoke), 2u * static_cast<std::size_t>(vehicle->wheelCount()))
        << "a handbrake turn smokes for as long as the tyres slide";
}

TEST_F(WheelDustTest, ATruckThatLandsPuffsOnce) {
    buildTruck({}, {kRoadX, 4.0f, 0.0f});
    coverTheGround(*scene().findByName("Ground"));
    start();
    ASSERT_TRUE(runner.runUntil(
        [&] {
            dust.update(engine);
            return vehicle->isGrounded();
        },
        240));
    play(0.3);
    const std::size_t landing = dust.count(Look::TyreSmoke);
    EXPECT_GT(landing, 0u) << "it touched down with a puff";
    EXPECT_LE(landing, 2u * static_cast<std::size_t>(vehicle->wheelCount())) << "a light one";
    play(3.0);
    EXPECT_EQ(dust.count(), 0u) << "standing, it throws no more once the puff has faded";
}

TEST_F(WheelDustTest, ATruckNeverHasMoreThanItsShareOfDustInTheAir) {
    platform::VehicleSettings six;
    six.rearAxles = 2;
    truckAt(kGrassX, six);
    ASSERT_TRUE(speedUpTo(70.0f));
    vehicle->input = VehicleInput{1.0f, 0.0f, 0.6f, true};
    play(4.0);
    EXPECT_EQ(most, platform::sdl_gl::WheelDust::kMaxPerTruck)
        << "six sliding wheels on grass fill the truck's share";
    EXPECT_LE(dust.count(), platform::sdl_gl::WheelDust::kMaxPerTruck);
    platform::sdl_gl::RenderFrame frame;
    dust.addTo(frame);
    std::size_t drawn = 0;
    for (const auto& batch : frame.particles) drawn += batch.particles.size();
    EXPECT_EQ(drawn, dust.count()) << "every puff is drawn, once";
}

TEST_F(WheelDustTest, DustHangsWhereItWasThrownAsTheTruckDrivesOut) {
    truckAt(kGrassX);
    cruise(55.0f, 0.8);
    platform::sdl_gl::RenderFrame frame;
    dust.addTo(frame);
    ASSERT_FALSE(frame.particles.empty());
    const Vec3 ahead = truck->transform().forward(), at = position();
    const float frontWheels = vehicle->settings.frontAxleOffset;
    float along = 0.0f;
    std::size_t puffs = 0;
    for (const auto& batch : frame.particles) {
        for (const auto& puff : batch.particles) {
            EXPECT_LT(glm::dot(puff.position - at, ahead), frontWheels) << "no puff runs ahead of the wheels";
            EXPECT_GE(puff.position.y, -0.05f) << "thrown up, not into the ground";
            along += glm::dot(puff.position - at, ahead);
            ++puffs;
        }
    }
    EXPECT_LT(along / static_cast<float>(puffs), vehicle->settings.rearAxleOffset)
        << "the truck has driven on out of its dust: it hangs behind the rear wheels, not carried along";
    // Stopped, the truck throws no more; what it threw fades where it hangs.
    vehicle->input = VehicleInput{0.0f, 0.0f, 0.0f, true};
    play(5.0);
    ASSERT_LT(std::fabs(vehicle->speed()), 1.0f);
    play(3.0);
    EXPECT_EQ(dust.count(), 0u);
}

TEST_F(WheelDustTest, ANewSceneStartsClearOfTheLastOnesDust) {
    truckAt(kGrassX);
    cruise(55.0f, 0.5);
    ASSERT_GT(dust.count(), 0u);
    engine.beginScene("Next");
    engine.startBuiltScene();
    dust.update(engine);
    EXPECT_EQ(dust.count(), 0u);
}

// The same drive, drawn or not, ends in the same place to the last bit: the dust moves nothing and
// draws on no random numbers of the game's.
Vec3 driveAcrossTheGrass(bool drawn) {
    platform::Engine engine{platform::EngineConfig{}};
    platform::headless::HeadlessRunner runner(engine);
    engine.beginScene("Drive");
    auto& ground = engine.activeScene().createObject("Ground");
    ground.transform().setPosition({0.0f, -1.0f, 0.0f});
    ground.addComponent<platform::BoxCollider>().setSize({4000.0f, 2.0f, 4000.0f});
    coverTheGround(ground);
    auto& truck = engine.activeScene().createObject("Truck");
    truck.setTag("Player");
    truck.transform().setPosition({kGrassX, 1.6f, -800.0f});
    auto& box = truck.addComponent<platform::BoxCollider>();
    box.setSize({2.5f, 2.6f, 9.0f});
    box.setCenter({0.0f, 0.5f, 0.0f});
    truck.addComponent<platform::Rigidbody>();
    auto& vehicle = truck.addComponent<platform::VehicleController>();
    engine.startBuiltScene();
    platform::sdl_gl::WheelDust dust;
    std::size_t most = 0;
    // Flat out, bearing right, then a handbrake turn the other way.
    for (int i = 0; i < 18 * 60; ++i) {
        vehicle.input =
            i < 14 * 60 ? VehicleInput{1.0f, 0.0f, 0.1f, false} : VehicleInput{0.0f, 0.0f, -1.0f, true};
        runner.runFrame();
        if (drawn) dust.update(engine);
        most = std::max(most, dust.count());
    }
    EXPECT_EQ(drawn, most > 20u) << "drawn, the drive raised dust";
    return truck.transform().position();
}

TEST(WheelDustAndTheGame, TheDriveIsTheSameWhetherItsDustIsDrawnOrNot) {
    const Vec3 plain = driveAcrossTheGrass(false);
    const Vec3 dusty = driveAcrossTheGrass(true);
    EXPECT_EQ(plain.x, dusty.x);
    EXPECT_EQ(plain.y, dusty.y);
    EXPECT_EQ(plain.z, dusty.z);
}

}  // namespace
