/*
 * Checks how an orbiting camera spins, slows, limits its pitch and holds its distance, by running
 * frames and reading the camera's transform. The fixture supplies a pivot and a camera that
 * targets it, and onOrbit ties position and view direction together. Parameterised tests cover the
 * slowing spin and long drags, while the table tests put a new camera for each case into one
 * running scene. Pointer input is set before the frame that should react to it.
 */
#include "game/cameras/orbit_cam.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/cameras/camera_fixture.h"
#include "platform/physics/rigidbody.h"

namespace {

using camera_testing::near;
using camera_testing::signedAngle;
using platform::Vec3;
using tanker::OrbitCam;

class OrbitCamTest : public camera_testing::CameraFixture {
protected:
    OrbitCamTest() : pivot(object("Pivot")), camera(object("Camera")) {
        pivot.transform().setPosition({1.0f, 2.0f, 3.0f});
        orbit = &camera.addComponent<OrbitCam>();
        orbit->target = pivot.transform();
    }

    // The raw reading wraps at 360, so callers compare yaws with deltaAngle: from 359 to 1 is a
    // step of 2 degrees, not -358.
    float yaw() { return camera.transform().eulerAngles().y; }
    // The signed form can be held against limits of -20 and 80; a pitch of -20 would otherwise
    // read as 340.
    float pitch() { return signedAngle(camera.transform().eulerAngles().x); }

    // The camera is `distance` from the pivot and looks straight at it.
    ::testing::AssertionResult onOrbit(float distance) {
        const Vec3 offset = pivot.transform().position() - camera.transform().position();
        // The length is checked first, so that dividing by distance below gives a unit vector
        // within the tolerance.
        if (std::fabs(glm::length(offset) - distance) > 1e-3f) {
            return ::testing::AssertionFailure() << "distance " << glm::length(offset);
        }
        return near(offset / distance, camera.transform().forward(), 1e-3f);
    }

    platform::GameObject& pivot;
    platform::GameObject& camera;
    OrbitCam* orbit = nullptr;
};

struct SpinCase {
    float smoothTime;
    double frameTime;
    // Equals 1 - smoothTime x frameTime, but not less than 0: 5 x 0.05 leaves 0.75, and 100 / 60
    // leaves nothing. A larger smoothTime therefore stops the spin sooner.
    float kept;  // share of the spin left after each frame
};

class OrbitCamSpinTest : public OrbitCamTest, public testing::WithParamInterface<SpinCase> {};

TEST_P(OrbitCamSpinTest, SpinKeepsAShareOfItselfEachFrameAfterRelease) {
    const SpinCase& c = GetParam();
    orbit->smoothTime = c.smoothTime;
    // Set before the scene starts, so that the drag frame and the frames after it all have the
    // case's length.
    runner.setFrameTime(c.frameTime);
    start();
    frame();
    const float before = yaw();

    // One frame of sideways drag: 120 x 1 x 0.02 = 2.4 degrees of spin.
    pointer(true, 1.0f);
    frame();
    pointer(false);
    // The same 2.4 degrees is expected at 1/60 s and at 0.05 s, so the drag itself does not scale
    // with frame time; only the slowing does.
    EXPECT_NEAR(platform::deltaAngle(before, yaw()), 2.4f, 1e-4f);

    // The drag frame turns by the full spin and the loss shows from the next frame on. With 0.75
    // kept, the turns after release are 1.8, 1.35 and 1.0125 degrees.
    float expected = 2.4f;
    for (int i = 1; i <= 6; ++i) {
        const float previous = yaw();
        frame();
        expected *= c.kept;
        EXPECT_NEAR(platform::deltaAngle(previous, yaw()), expected, 1e-4f)
            << "frame " << i << " after release";
    }
    EXPECT_NEAR(pitch(), 0.0f, 1e-4f) << "a sideways drag leaves the pitch alone";
    EXPECT_TRUE(onOrbit(5.0f));
}

INSTANTIATE_TEST_SUITE_P(Decay, OrbitCamSpinTest,
                         testing::Values(SpinCase{2.0f, 1.0 / 60.0, 1.0f - 2.0f / 60.0f},
                                         SpinCase{5.0f, 0.05, 0.75f}, SpinCase{10.0f, 0.05, 0.5f},
                                         // Frame time x smoothTime reaching 1 stops the spin in one frame.
                                         SpinCase{20.0f, 0.05, 0.0f}, SpinCase{100.0f, 1.0 / 60.0, 0.0f}));

struct DragCase {
    const char* name;
    float mouseX;
    float mouseY;
    float pitch;  // where the pitch ends
};

class OrbitCamDragTest : public OrbitCamTest, public testing::WithParamInterface<DragCase> {};

TEST_P(OrbitCamDragTest, LongDragStopsThePitchAtItsLimitsAndKeepsTheDistance) {
    const DragCase& c = GetParam();
    start();
    frame();
    pointer(true, c.mouseX, c.mouseY);
    float turned = 0.0f;
    for (int i = 0; i < 240; ++i) {
        const float previous = yaw();
        frame();
        // Small signed steps are summed because the yaw reading wraps and could never show more
        // than one turn. This holds while a single frame turns by less than 180 degrees.
        turned += platform::deltaAngle(previous, yaw());
        // An assertion that ends the test reports the first bad frame and not every one after it.
        ASSERT_TRUE(onOrbit(5.0f)) << "frame " << i;
        ASSERT_GE(pitch(), -20.0f - 1e-3f);
        ASSERT_LE(pitch(), 80.0f + 1e-3f);
    }
    EXPECT_NEAR(pitch(), c.pitch, 1e-3f);
    if (c.mouseX != 0.0f) {
        EXPECT_GT(std::fabs(turned), 720.0f) << "the yaw is never limited";
    } else {
        EXPECT_NEAR(turned, 0.0f, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, OrbitCamDragTest,
                         testing::Values(DragCase{"Up", 0.0f, 2.0f, -20.0f},
                                         DragCase{"Down", 0.0f, -2.0f, 80.0f},
                                         DragCase{"Sideways", 0.5f, 0.0f, 0.0f},
                                         DragCase{"SidewaysBack", -0.5f, 0.0f, 0.0f}),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_F(OrbitCamTest, APitchThatRunsPastOneTurnIsBroughtBackBeforeTheLimits) {
    struct Case {
        float mouseY;  // one frame's drag; ySpeed 1000 x 0.02 turns it into 20 degrees per unit
        float pitch;
    };
    // 0 - 400 = -400 comes back to -40 and is then held at -20; 0 + 370 comes back to 10.
    const Case cases[] = {{20.0f, -20.0f}, {-18.5f, 10.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse Y " << c.mouseY);
        auto& cam = object("Camera " + std::to_string(c.mouseY));
        auto& o = cam.addComponent<OrbitCam>();
        o.target = pivot.transform();
        o.ySpeed = 1000.0f;
        // Frame time x smoothTime is about 16.7, well past 1, so the spin is gone after the drag
        // frame and the pitch takes exactly one step, such as 20 x 20 = 400 degrees.
        o.smoothTime = 1000.0f;
        // Only the first case starts the scene; later cameras join it while it runs, each with its
        // own pitch starting at 0.
        if (!scene().live()) start();
        frame();
        pointer(true, 0.0f, c.mouseY);
        frame();
        pointer(false);
        frames(3);
        // The second case is the telling one: if 370 met the limits directly it would end at 80,
        // while -400 ends at -20 either way.
        EXPECT_NEAR(signedAngle(cam.transform().eulerAngles().x), c.pitch, 1e-3f);
        cam.setActive(false);
    }
}

TEST_F(OrbitCamTest, StartsFromTheCamerasOwnYawAndPitch) {
    struct Case {
        Vec3 euler;
        float pitch;
    };
    // A camera tilted up reads 350 degrees; it keeps its tilt of -10 rather than jumping to the top limit.
    const Case cases[] = {
        {{30.0f, 200.0f, 0.0f}, 30.0f}, {{-10.0f, 45.0f, 0.0f}, -10.0f}, {{-50.0f, 0.0f, 0.0f}, -20.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start pitch " << c.euler.x);
        auto& cam = object("Camera");
        cam.transform().setEulerAngles(c.euler);
        cam.addComponent<OrbitCam>().target = pivot.transform();
        if (!scene().live()) start();
        frames(2);
        // With no drag, only the limits can change the pitch: -50 is raised to -20 at once, while
        // 30 and -10 stay as they were set.
        EXPECT_NEAR(signedAngle(cam.transform().eulerAngles().x), c.pitch, 1e-3f);
        EXPECT_NEAR(platform::deltaAngle(c.euler.y, cam.transform().eulerAngles().y), 0.0f, 1e-3f);
        cam.setActive(false);
    }
}

TEST_F(OrbitCamTest, FreezesTheRotationOfItsRigidBody) {
    auto& body = camera.addComponent<platform::Rigidbody>();
    // Forces do not move a kinematic body, so gravity cannot disturb the camera while the flag is
    // tested.
    body.setKinematic(true);
    // Without this check the test would also pass if bodies were frozen from the beginning.
    ASSERT_FALSE(body.freezeRotation());
    start();
    frame();
    EXPECT_TRUE(body.freezeRotation());
    EXPECT_TRUE(errors().empty());
}

TEST_F(OrbitCamTest, DoesNothingWithoutATarget) {
    orbit->target.reset();
    camera.transform().setPosition({4.0f, 5.0f, 6.0f});
    camera.transform().setEulerAngles({10.0f, 20.0f, 0.0f});
    start();
    // The drag is held through all five frames, to show that input without a target neither moves
    // nor turns the camera.
    pointer(true, 3.0f, 3.0f);
    frames(5);
    EXPECT_TRUE(near(camera.transform().position(), {4.0f, 5.0f, 6.0f}));
    EXPECT_TRUE(
        camera_testing::sameRotation(camera.transform().rotation(), platform::fromEuler(10.0f, 20.0f, 0.0f)));
    EXPECT_TRUE(errors().empty());
}

}  // namespace
