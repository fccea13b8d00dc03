/*
 * Builds small scenes on the engine fixture and checks which camera platform::activeCamera returns
 * as objects and components are switched on and off. Cameras are added first, then start() runs,
 * and the result is compared by address.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <limits>

#include "support/engine_fixture.h"

namespace {

using platform::Camera;

class CameraTest : public testing_support::EngineFixture {
protected:
    Camera& camera(const char* name, float priority, platform::GameObject* parent = nullptr) {
        return object(name, parent).addComponent<Camera>(priority);
    }
    Camera* active() { return platform::activeCamera(engine); }
};

TEST_F(CameraTest, HighestPriorityActiveCameraRenders) {
    Camera& main = camera("Main Camera", 0);
    auto& cutScenes = object("Cut Scenes");
    Camera& cut = camera("Cut 1", 5, &cutScenes);
    Camera& win = camera("Win Cam", 10);
    win.gameObject().setActive(false);
    start();
    EXPECT_EQ(active(), &cut);

    // Switches off the parent, not the camera: cut's priority of 5 no longer counts, so main wins
    // with 0.
    cutScenes.setActive(false);
    EXPECT_EQ(active(), &main);
    win.gameObject().setActive(true);
    EXPECT_EQ(active(), &win);
    win.setEnabled(false);
    EXPECT_EQ(active(), &main);
}

TEST_F(CameraTest, TieGoesToTheLaterCameraInSceneOrder) {
    camera("First", 1);
    Camera& second = camera("Second", 1);
    start();
    EXPECT_EQ(active(), &second);
}

TEST_F(CameraTest, NoActiveCameraGivesNone) {
    camera("Only", 0).gameObject().setActive(false);
    start();
    EXPECT_EQ(active(), nullptr);
}

TEST_F(CameraTest, PriorityThatIsNotANumberRanksLowest) {
    // Broken comes later in the scene, so treating NaN as a tie would pick it; even -100 must beat
    // it.
    Camera& low = camera("Low", -100);
    camera("Broken", std::numeric_limits<float>::quiet_NaN());
    start();
    EXPECT_EQ(active(), &low);
}

}  // namespace
