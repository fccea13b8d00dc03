/*
 * Runs a ChaseCamera through real engine frames and checks where it stands and looks for a target
 * that is missing, new, moved, turned, inactive, destroyed or seen in a paused game. Each case
 * changes the target's transform or state, steps frames, then compares the camera with a chase
 * point worked out here from the camera's own distance and height, so changing those settings does
 * not break the expectations. The first group uses a plain object as target, while the last test
 * follows a simulated truck. Objects must be built before the engine starts, and a frame has to
 * run before the camera reflects a change.
 */
#include "platform/vehicle/chase_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/game_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "truck_fixture.h"

namespace {

using platform::ChaseCamera;
using platform::Vec3;
using platform::VehicleInput;
using testing_support::TruckFixture;

// Degrees between the camera's view and the direction to the point it should look at.
float lookError(const ChaseCamera& cam, Vec3 lookPoint) {
    // The camera must not stand on the look point, as a zero-length vector cannot be normalised.
    const Vec3 want = glm::normalize(lookPoint - cam.transform().position());
    const float c = glm::dot(cam.transform().forward(), want);
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN, so
    // it is clamped first.
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * testing_support::kRadToDeg;
}

// Where the camera should settle for a target at `pos` heading `yaw` degrees.
Vec3 chasePoint(const ChaseCamera& cam, Vec3 pos, float yaw) {
    // Heading 0 faces +z. At 90 degrees forward becomes +x and back becomes -x, so a target at (5,
    // 1, 20) gives (5 - distance, 1 + height, 20).
    const Vec3 back = -(platform::angleAxis(yaw, platform::axis::up) * platform::axis::forward);
    return pos + back * cam.distance + platform::axis::up * cam.height;
}

// Sets up a turned target and a camera that has not been given it. Each test calls setTarget
// itself, which leaves the case without a target open. The pointers come from references to engine
// objects, so the fixture does not own them.
class ChaseCameraTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        target = &object("Target");
        target->transform().setPosition({5.0f, 1.0f, 20.0f});
        // A heading other than 0 makes a camera that offsets along the world's z axis, and not the
        // target's, fail.
        target->transform().setEulerAngles({0.0f, 90.0f, 0.0f});
        camObject = &object("MainCam");
        cam = &camObject->addComponent<ChaseCamera>();
        start();
    }
    Vec3 camPos() const { return camObject->transform().position(); }
    // Worked out from the target and not read from the camera, so the check is independent. It
    // holds for a plain object, where no lead ahead of the target is expected.
    Vec3 lookPoint() const { return target->transform().position() + Vec3{0.0f, cam->lookHeight, 0.0f}; }

    platform::GameObject* target = nullptr;
    platform::GameObject* camObject = nullptr;
    ChaseCamera* cam = nullptr;
};

TEST_F(ChaseCameraTest, WithoutATargetStaysPut) {
    camObject->transform().setPosition({1.0f, 2.0f, 3.0f});
    frames(5);
    // Compared exactly: without a target the camera must not write even a slightly different
    // position.
    EXPECT_EQ(camPos(), (Vec3{1.0f, 2.0f, 3.0f}));
}

TEST_F(ChaseCameraTest, NewTargetPutsTheCameraBehindAndAboveItLookingAtIt) {
    cam->setTarget(*target);
    frame();
    // Heading 90 degrees: forward is +x, so behind is -x.
    const Vec3 expected = Vec3{5.0f - cam->distance, 1.0f + cam->height, 20.0f};
    // The tight tolerance after a single frame means a new target is snapped to, not eased
    // towards.
    EXPECT_NEAR(glm::distance(camPos(), expected), 0.0f, 1e-3f);
    EXPECT_LT(lookError(*cam, lookPoint()), 0.5f);
}

TEST_F(ChaseCameraTest, FollowsSmoothlyButNeverTrailsMoreThanMaxLag) {
    cam->setTarget(*target);
    frame();
    const Vec3 before = camPos();
    // A jump far beyond the lag: the camera does not jump with it, yet stays within reach.
    target->transform().translate({0.0f, 0.0f, 50.0f}, platform::Space::World);
    frame();
    // The ideal point moves the full 50 m with the target. The camera may trail it by at most
    // maxLag, and the lower bound of 0.5 m shows that it did not simply jump along.
    const Vec3 ideal = chasePoint(*cam, target->transform().position(), 90.0f);
    EXPECT_LE(glm::distance(camPos(), ideal), cam->maxLag + 1e-3f);
    EXPECT_GT(glm::distance(camPos(), ideal), 0.5f);
    EXPECT_GT(glm::distance(camPos(), before), 40.0f);
    EXPECT_LT(lookError(*cam, lookPoint()), 0.5f);

    // A small step is eased into over a few frames.
    frames(120);
    // The lag left from the big jump has to die out first, or it would be counted in the movement
    // measured for the small step.
    const Vec3 settled = camPos();
    target->transform().translate({1.0f, 0.0f, 0.0f}, platform::Space::World);
    frame();
    const float moved = glm::distance(camPos(), settled);
    EXPECT_GT(moved, 0.0f);
    // Of a 1 m step, the first frame must cover something but less than half.
    EXPECT_LT(moved, 0.5f);
    frames(120);
    EXPECT_NEAR(glm::distance(camPos(), chasePoint(*cam, target->transform().position(), 90.0f)), 0.0f,
                0.01f);
}

TEST_F(ChaseCameraTest, SwingsRoundBehindATurningTarget) {
    cam->setTarget(*target);
    frame();
    // The chase point swings from the -x side of the target to its +z side. The target keeps its
    // position, so the ideal computed below also serves for the final check.
    target->transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    frame();
    // Part-way round after one frame, never further out than the lag allows.
    const Vec3 ideal = chasePoint(*cam, target->transform().position(), 180.0f);
    EXPECT_LE(glm::distance(camPos(), ideal), cam->maxLag + 1e-3f);
    frames(180);
    EXPECT_NEAR(glm::distance(camPos(), ideal), 0.0f, 0.05f);
}

TEST_F(ChaseCameraTest, InactiveTargetLeavesTheCameraAlone) {
    cam->setTarget(*target);
    frame();
    const Vec3 before = camPos();
    const platform::Quat rotBefore = camObject->transform().rotation();
    target->setActive(false);
    // Moved while inactive, so a camera that still followed would give itself away in the exact
    // comparisons below.
    target->transform().translate({30.0f, 0.0f, 0.0f}, platform::Space::World);
    frames(10);
    EXPECT_EQ(camPos(), before);
    EXPECT_EQ(camObject->transform().rotation(), rotBefore);
    // Back in play, the camera picks it up again.
    target->setActive(true);
    frames(60);
    EXPECT_LE(glm::distance(camPos(), chasePoint(*cam, target->transform().position(), 90.0f)), cam->maxLag);
}

TEST_F(ChaseCameraTest, DestroyedTargetLeavesTheCameraAlone) {
    cam->setTarget(*target);
    frame();
    const Vec3 before = camPos();
    // The fixture's target pointer must not be used after this. The camera has to report null from
    // target() instead of keeping the old address.
    engine.destroy(*target);
    frames(5);
    EXPECT_EQ(camPos(), before);
    EXPECT_EQ(cam->target(), nullptr);
}

TEST_F(ChaseCameraTest, PausedGameHoldsTheCamera) {
    cam->setTarget(*target);
    frame();
    const Vec3 before = camPos();
    // Frames still run at time scale 0, and the target is moved directly through its transform. A
    // camera easing on unscaled time would drift towards it.
    engine.time().setTimeScale(0.0f);
    target->transform().translate({0.0f, 0.0f, 2.0f}, platform::Space::World);
    frames(10);
    EXPECT_EQ(camPos(), before);
}

using ChaseCameraOnTruck = TruckFixture;

TEST_F(ChaseCameraOnTruck, StaysBehindAndAboveADrivingTruck) {
    settledTruck();
    auto& cam = object("MainCam").addComponent<ChaseCamera>();
    cam.setTarget(*truck);
    // The input stays set for all the frames below, so the truck accelerates and turns at once,
    // and the lag limit is checked in every frame of that.
    vehicle->input = VehicleInput{1.0f, 0.0f, 0.4f, false};
    for (int i = 0; i < 8 * 60; ++i) {
        frame();
        const Vec3 ideal = chasePoint(cam, position(), heading());
        ASSERT_LE(glm::distance(cam.transform().position(), ideal), cam.maxLag + 1e-3f) << "frame " << i;
    }
    // Guards the test itself: on a nearly straight run the lag checks would say little about
    // turning.
    ASSERT_GT(std::fabs(heading()), 30.0f);
    const Vec3 toCam = cam.transform().position() - position();
    // Projected on the truck's forward axis, a camera behind gives a negative value. With a
    // distance of 10 it must be below -7, which leaves room for lag in the turn.
    EXPECT_LT(glm::dot(toCam, truck->transform().forward()), -cam.distance * 0.7f);
    EXPECT_GT(toCam.y, cam.height * 0.8f);
    // It looks where the truck is going: ahead of it, never off to the sky or behind.
    EXPECT_LT(lookError(cam, cam.lookPoint()), 0.5f);
    // Uses the camera's own look point, because for a moving truck it lies ahead of the truck and
    // not directly above it.
    EXPECT_GT(glm::dot(cam.lookPoint() - position(), truck->transform().forward()), 2.0f);
}

}  // namespace
