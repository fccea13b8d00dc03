// What the chase camera lets the driver see: walls and buildings never come
// between the truck and the camera, the road ahead shows over the tank at
// speed, and the view leads into turns and behind when backing up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "platform/game_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::ChaseCamera;
using platform::Vec3;
using platform::VehicleInput;
using testing_support::TruckFixture;

constexpr float kDegToRad = 0.017453292519943295f;

Vec3 flatDir(float yawDegrees) {
    return platform::angleAxis(yawDegrees, platform::axis::up) * platform::axis::forward;
}

// Does the segment a-b pass through the box [lo, hi]? (slab test)
bool segmentHitsBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi) {
    float t0 = 0.0f, t1 = 1.0f;
    const Vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float n = (lo[i] - a[i]) / d[i], f = (hi[i] - a[i]) / d[i];
        if (n > f) std::swap(n, f);
        t0 = std::max(t0, n);
        t1 = std::min(t1, f);
        if (t0 > t1) return false;
    }
    return true;
}

// ---- walls behind a standing target ----------------------------------------------------------------

struct WallCase {
    const char* name;
    float behind;  // metres from the target to the wall's near face, measured along `yaw`
    float yaw;     // direction from the target to the wall, degrees off straight behind
    float height;  // of the wall, from y = 0
    bool blocks;
};

void PrintTo(const WallCase& c, std::ostream* os) {
    *os << c.name;
}

class ChaseCameraWall : public testing_support::EngineFixture, public testing::WithParamInterface<WallCase> {
protected:
    void SetUp() override {
        const WallCase& c = GetParam();
        target = &object("Target");
        target->transform().setPosition({0.0f, 1.5f, 0.0f});
        // From the target towards the wall, and the wall's face turned to the target.
        toWall = -flatDir(c.yaw);
        wall = &object("Wall");
        wall->transform().setPosition(target->transform().position() * Vec3{1, 0, 1} +
                                      toWall * (c.behind + 0.5f) + Vec3{0.0f, c.height * 0.5f, 0.0f});
        wall->transform().setEulerAngles({0.0f, c.yaw, 0.0f});
        wall->addComponent<platform::BoxCollider>().setSize({40.0f, c.height, 1.0f});
        cam = &object("MainCam").addComponent<ChaseCamera>();
        start();
        // The wall joins the physics world at its first step.
        frames(3);
        cam->setTarget(*target);
    }
    Vec3 camPos() const { return cam->transform().position(); }
    Vec3 pivot() const { return target->transform().position() + Vec3{0.0f, cam->pivotHeight, 0.0f}; }
    // How far the camera stands in front of the wall's near face (negative: in or behind it).
    float inFront() const {
        const Vec3 face = target->transform().position() * Vec3{1, 0, 1} + toWall * GetParam().behind;
        return glm::dot(face - camPos(), toWall);
    }
    // Anything solid on the line from above the target to the camera.
    bool lineBlocked() {
        const Vec3 d = camPos() - pivot();
        return platform::PhysicsWorld::of(engine)
            .raycast(pivot(), glm::normalize(d), glm::length(d))
            .has_value();
    }
    Vec3 chasePoint() const {
        return target->transform().position() + Vec3{0.0f, cam->height, -cam->distance};
    }

    platform::GameObject* target = nullptr;
    platform::GameObject* wall = nullptr;
    ChaseCamera* cam = nullptr;
    Vec3 toWall{0.0f};
};

TEST_P(ChaseCameraWall, ComesInFrontOfWhatBlocksTheViewAndStaysThere) {
    const WallCase& c = GetParam();
    const Vec3 lookAt = target->transform().position() + Vec3{0.0f, cam->lookHeight, 0.0f};
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_EQ(cam->blocked(), c.blocks) << "frame " << i;
        ASSERT_FALSE(lineBlocked()) << "frame " << i;
        if (c.blocks) {
            ASSERT_GE(inFront(), cam->clearance * 0.9f) << "frame " << i;
        } else {
            ASSERT_LT(glm::distance(camPos(), chasePoint()), 0.05f) << "frame " << i;
        }
        const float look = glm::dot(cam->transform().forward(), glm::normalize(lookAt - camPos()));
        ASSERT_GT(look, std::cos(0.5f * kDegToRad)) << "frame " << i;
    }
    // Pulled in along the line from the target, not pushed aside or below it.
    if (c.blocks) {
        EXPECT_GT(camPos().y, target->transform().position().y + 1.0f);
    }
}

using ChaseCameraWallCleared = ChaseCameraWall;

TEST_P(ChaseCameraWallCleared, EasesBackOutOnceTheWayIsClear) {
    ASSERT_TRUE(GetParam().blocks);
    frames(60);
    const float inside = glm::distance(camPos(), chasePoint());
    ASSERT_GT(inside, 1.0f);
    wall->setActive(false);
    frames(2);
    const float afterTwo = glm::distance(camPos(), chasePoint());
    EXPECT_LT(afterTwo, inside);
    EXPECT_GT(afterTwo, inside * 0.5f) << "jumped straight back out";
    frames(4 * 60);
    EXPECT_LT(glm::distance(camPos(), chasePoint()), 0.05f);
    EXPECT_FALSE(cam->blocked());
}

const WallCase kWalls[] = {
    {"close_behind", 4.0f, 0.0f, 20.0f, true},
    {"mid_behind", 7.0f, 0.0f, 20.0f, true},
    {"just_before_the_camera", 11.0f, 0.0f, 20.0f, true},
    {"oblique", 7.0f, 35.0f, 20.0f, true},
    {"low_fence_is_seen_over", 7.0f, 0.0f, 2.0f, false},
    {"beyond_the_camera", 20.0f, 0.0f, 20.0f, false},
};
INSTANTIATE_TEST_SUITE_P(Walls, ChaseCameraWall, testing::ValuesIn(kWalls),
                         [](const auto& info) { return std::string(info.param.name); });
// The walls that do block, taken away again.
INSTANTIATE_TEST_SUITE_P(Walls, ChaseCameraWallCleared, testing::ValuesIn(kWalls, kWalls + 4),
                         [](const auto& info) { return std::string(info.param.name); });

using ChaseCameraBodies = testing_support::EngineFixture;

TEST_F(ChaseCameraBodies, MovingBodiesDoNotPullTheCameraIn) {
    auto& target = object("Target");
    target.transform().setPosition({0.0f, 1.5f, 0.0f});
    auto& crate = object("Crate");
    crate.transform().setPosition({0.0f, 5.0f, -7.0f});
    crate.addComponent<platform::BoxCollider>().setSize({6.0f, 6.0f, 1.0f});
    crate.addComponent<platform::Rigidbody>().setUseGravity(false);
    auto& cam = object("MainCam").addComponent<ChaseCamera>();
    start();
    frames(3);
    cam.setTarget(target);
    frames(30);
    EXPECT_FALSE(cam.blocked());
    EXPECT_LT(glm::distance(cam.transform().position(), Vec3{0.0f, 1.5f + cam.height, -cam.distance}), 0.05f);
}

// ---- the truck under way ---------------------------------------------------------------------------

class ChaseCameraDriving : public TruckFixture {
protected:
    ChaseCamera& followTruck() {
        settledTruck();
        cam = &object("MainCam").addComponent<ChaseCamera>();
        cam->setTarget(*truck);
        return *cam;
    }
    // The look point in the truck's frame: x to its right, z ahead.
    Vec3 lookInTruck() const {
        const Vec3 d = cam->lookPoint() - position();
        return {glm::dot(d, truck->transform().right()), d.y, glm::dot(d, truck->transform().forward())};
    }
    ChaseCamera* cam = nullptr;
};

struct RoadAheadCase {
    float kmh;
};

class ChaseCameraRoadAhead : public ChaseCameraDriving, public testing::WithParamInterface<RoadAheadCase> {};

// The camera's vertical field of view and a wide screen's aspect, as the game draws it.
constexpr float kFieldOfView = 60.0f;
constexpr float kAspect = 16.0f / 9.0f;
// The truck as drawn, from its origin: tank and cab top out below this, and its ends and sides.
constexpr float kTruckTop = 2.3f;
constexpr float kTruckHalfLength = 4.5f;
constexpr float kTruckHalfWidth = 1.25f;

TEST_P(ChaseCameraRoadAhead, TheRoadThirtyMetresAheadShowsOverTheTank) {
    followTruck();
    ASSERT_TRUE(speedUpTo(GetParam().kmh));
    // Holding the speed while the view settles.
    driveFor(2.0, VehicleInput{0.35f, 0.0f, 0.0f, false});
    const Vec3 fwd = truck->transform().forward();
    const Vec3 road = Vec3{position().x, 0.0f, position().z} +
                      glm::normalize(Vec3{fwd.x, 0.0f, fwd.z}) * (kTruckHalfLength + 30.0f);
    const Vec3 eye = cam->transform().position();

    // In the picture: in front of the camera and within its field of view.
    const Vec3 local = glm::inverse(cam->transform().rotation()) * (road - eye);
    ASSERT_GT(local.z, 0.0f);
    const float tanHalf = std::tan(0.5f * kFieldOfView * kDegToRad);
    EXPECT_LT(std::fabs(local.y / local.z), tanHalf * 0.95f);
    EXPECT_LT(std::fabs(local.x / local.z), tanHalf * kAspect * 0.95f);

    // Not hidden by the truck: the sight line misses its body, tank and cab.
    const platform::Quat inv = glm::inverse(truck->transform().rotation());
    const Vec3 a = inv * (eye - position());
    const Vec3 b = inv * (road - position());
    EXPECT_FALSE(segmentHitsBox(a, b, {-kTruckHalfWidth, -2.0f, -kTruckHalfLength},
                                {kTruckHalfWidth, kTruckTop, kTruckHalfLength}));
    // And the camera leads the view ahead of the truck.
    EXPECT_GT(lookInTruck().z, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ChaseCameraRoadAhead,
                         testing::Values(RoadAheadCase{30.0f}, RoadAheadCase{60.0f}), [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.kmh)) + "kmh";
                         });

TEST_F(ChaseCameraDriving, LooksIntoATurnAndStraightOnAStraight) {
    followTruck();
    ASSERT_TRUE(speedUpTo(30.0f));
    driveFor(1.5, VehicleInput{0.3f, 0.0f, 0.0f, false});
    EXPECT_LT(std::fabs(lookInTruck().x), 0.3f);
    driveFor(2.5, VehicleInput{0.3f, 0.0f, 0.7f, false});
    ASSERT_GT(std::fabs(body->angularVelocity().y), 0.1f);
    EXPECT_GT(lookInTruck().x, 1.0f) << "a right turn: the view swings right";
    driveFor(4.0, VehicleInput{0.3f, 0.0f, -0.7f, false});
    EXPECT_LT(lookInTruck().x, -1.0f) << "a left turn: the view swings left";
}

TEST_F(ChaseCameraDriving, LooksBehindWhileBackingUp) {
    followTruck();
    frames(30);
    EXPECT_NEAR(lookInTruck().z, 0.0f, 0.2f) << "standing: looks at the truck";
    driveFor(4.0, VehicleInput{-1.0f, 0.0f, 0.0f, false});
    ASSERT_LT(vehicle->speed(), -5.0f);
    EXPECT_LT(lookInTruck().z, -3.0f);
    // Still behind the truck, so what lies behind it is in the picture.
    const Vec3 toCam = cam->transform().position() - position();
    EXPECT_LT(glm::dot(toCam, truck->transform().forward()), -cam->distance * 0.7f);
    // Forward again, the view goes back ahead.
    driveFor(5.0, VehicleInput{1.0f, 0.0f, 0.0f, false});
    EXPECT_GT(lookInTruck().z, 2.0f);
}

// A tight circle beside a tall block: the camera swings round through where the block stands.
TEST_F(ChaseCameraDriving, CirclingBesideABuildingNeverLosesTheTruck) {
    buildTruck();
    const Vec3 lo{23.0f, 0.0f, -4.0f}, hi{31.0f, 16.0f, 4.0f};
    auto& block = object("Block");
    block.transform().setPosition((lo + hi) * 0.5f);
    block.addComponent<platform::BoxCollider>().setSize(hi - lo);
    start();
    runFor(2.0);
    cam = &object("MainCam").addComponent<ChaseCamera>();
    cam->setTarget(*truck);
    frame();
    vehicle->input = VehicleInput{0.0f, 0.0f, 1.0f, false};
    Vec3 last = cam->transform().position();
    int blockedFrames = 0;
    float worstJump = 0.0f;
    for (int i = 0; i < 40 * 60; ++i) {
        // About 12 km/h: a circle of some ten metres.
        vehicle->input.throttle = vehicle->speed() < 12.0f ? 0.5f : 0.0f;
        frame();
        const Vec3 eye = cam->transform().position();
        const Vec3 pivot = position() + Vec3{0.0f, cam->pivotHeight, 0.0f};
        ASSERT_FALSE(segmentHitsBox(pivot, eye, lo, hi)) << "frame " << i;
        worstJump = std::max(worstJump, glm::distance(eye, last));
        last = eye;
        blockedFrames += cam->blocked() ? 1 : 0;
    }
    // The truck went round more than once and the block did stand in the way.
    EXPECT_GT(blockedFrames, 30);
    EXPECT_LT(worstJump, 0.6f) << "the camera jumped";
}

}  // namespace
