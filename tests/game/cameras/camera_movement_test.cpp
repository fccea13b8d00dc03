/*
 * Runs a CameraMovement component through whole engine frames with simulated keys, scroll and
 * pointer drags, and compares the camera's pose with values worked out by hand. The fixture gives
 * one camera a known position and heading; a test starts the scene, sets input, runs frames and
 * reads the transform back. Key and scroll cases measure differences in position, so they can
 * follow each other with the same camera. Drag cases each need a new camera, because the dragged
 * angles add up from frame to frame.
 */
#include "game/cameras/camera_movement.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/cameras/camera_fixture.h"

namespace {

using camera_testing::near;
using camera_testing::signedAngle;
using platform::Key;
using platform::Vec3;

class CameraMovementTest : public camera_testing::CameraFixture {
protected:
    CameraMovementTest() : camera(object("FreeCamera")) {
        camera.transform().setPosition({10.0f, 4.0f, -2.0f});
        // Turned away from every world axis, so a move along the heading would show.
        camera.transform().setEulerAngles({30.0f, 45.0f, 10.0f});
        movement = &camera.addComponent<tanker::CameraMovement>();
    }

    // The position subtracted must match the one set in the constructor, or tests that expect no
    // movement would read a false offset.
    Vec3 moved() { return camera.transform().position() - Vec3{10.0f, 4.0f, -2.0f}; }

    platform::GameObject& camera;
    tanker::CameraMovement* movement = nullptr;
};

TEST_F(CameraMovementTest, ArrowKeysMoveAlongTheWorldAxes) {
    struct Case {
        const char* name;
        std::vector<Key> held;
        Vec3 direction;
    };
    // Each held key adds its own full step, so diagonals are not shortened: up and right end at
    // (1, 0, 1), a length of about 1.41. Opposite keys cancel.
    const Case cases[] = {
        {"right", {Key::RightArrow}, {1, 0, 0}},
        {"left", {Key::LeftArrow}, {-1, 0, 0}},
        {"up", {Key::UpArrow}, {0, 0, 1}},
        {"down", {Key::DownArrow}, {0, 0, -1}},
        {"right and left", {Key::RightArrow, Key::LeftArrow}, {0, 0, 0}},
        {"up and right", {Key::UpArrow, Key::RightArrow}, {1, 0, 1}},
        {"down and left", {Key::DownArrow, Key::LeftArrow}, {-1, 0, -1}},
        {"all four", {Key::RightArrow, Key::LeftArrow, Key::UpArrow, Key::DownArrow}, {0, 0, 0}},
    };
    start();
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 before = camera.transform().position();
        for (Key k : c.held) engine.input().setKey(k, true);
        // 30 frames of 1/60 s at 2 units a second: one unit along each held axis.
        frames(30);
        // A key left down would leak into the next case: right still held would cancel left to
        // zero.
        for (Key k : c.held) engine.input().setKey(k, false);
        EXPECT_TRUE(near(camera.transform().position() - before, c.direction, 1e-3f));
        frame();
    }
    EXPECT_TRUE(
        camera_testing::sameRotation(camera.transform().rotation(), platform::fromEuler(30.0f, 45.0f, 10.0f)))
        << "keys never turn the camera";
}

TEST_F(CameraMovementTest, ArrowKeysStandStillWhilePaused) {
    start();
    engine.time().setTimeScale(0.0f);
    engine.input().setKey(Key::UpArrow, true);
    frames(30);
    EXPECT_TRUE(near(moved(), {0, 0, 0}));
}

TEST_F(CameraMovementTest, ScrollRaisesAndMovesForwardTogether) {
    struct Case {
        float scroll;
        Vec3 move;
    };
    // zoomSpeed 2: one frame of scroll s moves by (0, 2s, 2s) in world space, whatever the heading.
    const Case cases[] = {{0.5f, {0, 1, 1}}, {-0.25f, {0, -0.5f, -0.5f}}, {0.0f, {0, 0, 0}}};
    start();
    frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll " << c.scroll);
        const Vec3 before = camera.transform().position();
        // The reading lasts one frame, and the two frames after it show that the move does not
        // repeat or glide on. Scroll 0.5 counted in all three frames would move by 3 along y and z
        // instead of 1.
        engine.input().setAxisForOneFrame("Mouse ScrollWheel", c.scroll);
        frames(3);
        EXPECT_TRUE(near(camera.transform().position() - before, c.move));
    }
}

TEST_F(CameraMovementTest, ScrollComesFromTheEnginesInputNotTheVirtualOne) {
    start();
    // If this reading were used, a single frame at zoomSpeed 2 would already move the camera by
    // (0, 2, 2).
    engine.virtualInput().setAxis("Mouse ScrollWheel", 1.0f);
    frames(3);
    EXPECT_TRUE(near(moved(), {0, 0, 0}));
}

TEST_F(CameraMovementTest, FirstDragReplacesTheStartingOrientation) {
    start();
    frame();
    pointer(false, 0.6f, 0.3f);
    frames(2);
    EXPECT_TRUE(camera_testing::sameRotation(camera.transform().localRotation(),
                                             platform::fromEuler(30.0f, 45.0f, 10.0f)))
        << "pointer movement without the button turns nothing";

    // 0.6 x 100 / 60 = 1 degree across, 0.3 x 100 / 60 = 0.5 degrees up, from angles that start at 0.
    pointer(true, 0.6f, 0.3f);
    // One frame replaces the whole pose, roll included: the drag writes angles it has summed
    // itself instead of adding to the transform's 30, 45 and 10. Pointer up gives a negative
    // pitch.
    frame();
    EXPECT_TRUE(camera_testing::sameRotation(camera.transform().localRotation(),
                                             platform::fromEuler(-0.5f, 1.0f, 0.0f)));
}

TEST_F(CameraMovementTest, DragClampsTheVerticalAngleOnly) {
    struct Case {
        float mouseX, mouseY;
        float pitch, yaw;  // after one second of dragging
    };
    // 60 frames: mouse 1.2 across turns 2 degrees a frame, 120 in all; vertical stops at 45.
    const Case cases[] = {{0.0f, 6.0f, -45.0f, 0.0f},
                          {0.0f, -6.0f, 45.0f, 0.0f},
                          {1.2f, 0.0f, 0.0f, 120.0f},
                          {-1.2f, 0.3f, -30.0f, -120.0f}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mouse " << c.mouseX << ", " << c.mouseY);
        // The summed angles of a new camera start at 0. At mouse Y 6 the pitch moves 10 degrees a
        // frame and meets the limit in the fifth; at 0.3 it moves 0.5 a frame and ends at 30,
        // inside the limits.
        auto& cam = object("Drag");
        auto& m = cam.addComponent<tanker::CameraMovement>();
        m.minY = -45.0f;
        m.maxY = 45.0f;
        pointer(true, c.mouseX, c.mouseY);
        frames(60);
        pointer(false);
        const Vec3 e = cam.transform().localEulerAngles();
        EXPECT_NEAR(signedAngle(e.x), c.pitch, 1e-2f);
        // Both sides are brought into the signed range, since a yaw of -120 can be read back as
        // 240.
        EXPECT_NEAR(signedAngle(e.y), signedAngle(c.yaw), 1e-2f);
        EXPECT_NEAR(signedAngle(e.z), 0.0f, 1e-2f);
        cam.setActive(false);
    }
}

}  // namespace
