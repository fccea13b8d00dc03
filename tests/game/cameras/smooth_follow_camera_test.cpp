/*
 * Checks a camera that trails its target, closing a share of the gap in heading and height each
 * frame while it keeps a set horizontal distance and looks at the target. The fixture links one
 * camera to one truck, and placed works out where the camera should stand for a given heading and
 * height. The tests compare single damped steps, the way across the 0/360 seam, and the cases
 * where the camera must rest.
 */
#include "game/cameras/smooth_follow_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/cameras/camera_fixture.h"

namespace {

using camera_testing::near;
using platform::Vec3;
using tanker::SmoothFollowCamera;

class SmoothFollowCameraTest : public camera_testing::CameraFixture {
protected:
    SmoothFollowCameraTest() : truck(object("Truck")), camera(object("FollowCamera")) {
        follow = &camera.addComponent<SmoothFollowCamera>();
        follow->target = truck.transform();
    }

    float cameraYaw() { return camera.transform().eulerAngles().y; }

    // The camera is `distance` behind the target along `heading`, at `height`, looking at it.
    ::testing::AssertionResult placed(float heading, float height) {
        // The heading is the camera's damped one, not the target's, so the camera swings round
        // behind the target gradually.
        const Vec3 back =
            platform::fromEuler(0.0f, heading, 0.0f) * platform::axis::forward * follow->distance;
        Vec3 expected = truck.transform().position() - back;
        // The height replaces y after the step back, so distance is measured on the ground plane;
        // the straight line to the target is longer whenever the heights differ.
        expected.y = height;
        if (auto r = near(camera.transform().position(), expected, 1e-3f); !r) return r;
        const Vec3 toTarget = glm::normalize(truck.transform().position() - camera.transform().position());
        return near(camera.transform().forward(), toTarget, 1e-3f);
    }

    platform::GameObject& truck;
    platform::GameObject& camera;
    SmoothFollowCamera* follow = nullptr;
};

TEST_F(SmoothFollowCameraTest, DampsHeightAndHeadingTowardsTheTarget) {
    truck.transform().setPosition({5.0f, 1.0f, -3.0f});
    truck.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    camera.transform().setEulerAngles({0.0f, 60.0f, 0.0f});
    start();
    frame();
    // Heading 60 -> 90 by 3/60 of the way, height 0 -> 1 + 5 by 2/60 of the way.
    EXPECT_NEAR(cameraYaw(), 61.5f, 1e-3f);
    // The position uses the values damped in this same frame: 60 + 30 x 3/60 = 61.5 for the
    // heading and 0 + 6 x 2/60 = 0.2 for the height.
    EXPECT_TRUE(placed(61.5f, 0.2f));

    // Each frame leaves 57/60 of the heading gap and 58/60 of the height gap, so the camera only
    // approaches its goal; ten seconds bring both well within tolerance.
    frames(600);
    EXPECT_NEAR(cameraYaw(), 90.0f, 1e-2f);
    EXPECT_TRUE(placed(90.0f, 6.0f));
}

TEST_F(SmoothFollowCameraTest, FollowsAcrossTheZeroHeadingAlongTheShorterArc) {
    struct Case {
        float from, to;
    };
    const Case cases[] = {{350.0f, 10.0f}, {10.0f, 350.0f}, {359.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto& target = object("Target");
        auto& cam = object("Camera");
        target.transform().setEulerAngles({0.0f, c.from, 0.0f});
        // Camera and target share a heading at first, so no gap exists until the target turns.
        cam.transform().setEulerAngles({0.0f, c.from, 0.0f});
        cam.addComponent<SmoothFollowCamera>().target = target.transform();
        if (!scene().live()) start();
        frames(5);
        target.transform().setEulerAngles({0.0f, c.to, 0.0f});

        // The signed short way: 350 to 10 gives 20 and 10 to 350 gives -20. Going the long way
        // round would first widen the gap, which the loop's first check catches.
        const float arc = platform::deltaAngle(c.from, c.to);
        float left = arc;
        for (int i = 0; i < 300; ++i) {
            frame();
            const float now = platform::deltaAngle(cam.transform().eulerAngles().y, c.to);
            // Always between the two headings on the short side, and always closing in.
            ASSERT_LE(std::fabs(now), std::fabs(left) + 1e-4f) << "frame " << i;
            // A change of sign would mean the camera had swung past the target. Close to 0
            // rounding can flip the sign, hence the allowance.
            ASSERT_TRUE(std::signbit(now) == std::signbit(arc) || std::fabs(now) < 1e-3f) << "frame " << i;
            left = now;
        }
        EXPECT_NEAR(left, 0.0f, 1e-3f);
        target.setActive(false);
        cam.setActive(false);
    }
}

TEST_F(SmoothFollowCameraTest, StandsStillWithoutATarget) {
    camera.transform().setPosition({1.0f, 2.0f, 3.0f});
    camera.transform().setEulerAngles({0.0f, 20.0f, 0.0f});
    follow->target.reset();
    start();
    frames(10);
    EXPECT_TRUE(near(camera.transform().position(), {1.0f, 2.0f, 3.0f}));

    // A destroyed target counts as unset too, once it is gone at the end of the frame.
    follow->target = truck.transform();
    engine.destroy(truck);
    frame();
    ASSERT_FALSE(follow->target);
    // The truck still existed during the frame above and the camera may have followed it, so the
    // resting place is read again here.
    const Vec3 left = camera.transform().position();
    frames(10);
    EXPECT_TRUE(near(camera.transform().position(), left));
    EXPECT_TRUE(errors().empty());
}

TEST_F(SmoothFollowCameraTest, HoldsStillWhilePaused) {
    truck.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    start();
    frame();
    // After one frame most of the heading gap is still open, so a camera at rest shows the pause
    // and not an arrival.
    const Vec3 at = camera.transform().position();
    engine.time().setTimeScale(0.0f);
    frames(30);
    EXPECT_TRUE(near(camera.transform().position(), at));
}

}  // namespace
