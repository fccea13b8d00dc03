// The menu camera keeps the 16:9 framing across: a narrower window sees more
// above and below, never a truck grown into the screen's controls; a wider
// one keeps the camera as built.

#include "scenes/menu_framing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/state/game_constants.h"
#include "level_data/shipped_world.h"
#include "platform/render/camera.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "support/engine_fixture.h"

namespace {

constexpr float kPi = 3.14159265358979f;

// How far across a vertical field of view sees in a window of that shape, as the tangent of half of it.
float acrossFor(float verticalDegrees, float aspect) {
    return std::tan(verticalDegrees * kPi / 360.0f) * aspect;
}

struct Shape {
    int width;
    int height;
    float degrees;  // what a 60 degree camera becomes
};

TEST(MenuFieldOfView, ANarrowWindowSeesAsMuchAcrossAsAWideOne) {
    const Shape shapes[] = {
        {1920, 1080, 60.0f}, {2560, 1440, 60.0f}, {2560, 1080, 60.0f},  {1720, 720, 60.0f},
        {1024, 768, 75.18f}, {800, 600, 75.18f},  {1280, 1024, 78.78f}, {720, 1280, 122.55f},
    };
    const float wideAcross = acrossFor(60.0f, 16.0f / 9.0f);
    for (const Shape& s : shapes) {
        const float fov = tanker::menuFieldOfView(60.0f, s.width, s.height);
        const float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        EXPECT_NEAR(fov, s.degrees, 0.05f) << s.width << "x" << s.height;
        if (aspect < 16.0f / 9.0f) {
            EXPECT_NEAR(acrossFor(fov, aspect), wideAcross, 1e-4f) << s.width << "x" << s.height;
        }
    }
}

TEST(MenuFieldOfView, AWindowWithNoSizeKeepsTheCamera) {
    EXPECT_EQ(tanker::menuFieldOfView(50.0f, 0, 600), 50.0f);
    EXPECT_EQ(tanker::menuFieldOfView(50.0f, 800, 0), 50.0f);
    EXPECT_EQ(tanker::menuFieldOfView(50.0f, -4, -3), 50.0f);
}

class MenuFramingScenes : public testing_support::EngineFixture {
protected:
    MenuFramingScenes() {
        tanker::GameConstants::resetToInitialValues();
        tanker::registerMenuScenes(engine, tanker::level_data::testing::shippedWorld().trucks);
    }
    float fieldOfView() {
        platform::Camera* camera = platform::activeCamera(engine);
        return camera ? camera->fieldOfView : -1.0f;
    }
};

// Every menu with a truck on its stand, and the window reshaped while a screen is up.
TEST_F(MenuFramingScenes, EveryMenuCameraFollowsTheWindowsShape) {
    namespace n = tanker::scene_names;
    for (const char* name : {n::kMainMenu, n::kModeSelection, n::kLevelSelection, n::kCharacterSelection,
                             n::kVehicleSelection}) {
        engine.screen().setSize(1280, 720);
        engine.loadSceneNow(name);
        frame();
        EXPECT_FLOAT_EQ(fieldOfView(), 60.0f) << name;
        engine.screen().setSize(800, 600);
        frame();
        EXPECT_NEAR(fieldOfView(), 75.18f, 0.05f) << name;
        engine.screen().setSize(2560, 1080);
        frame();
        EXPECT_FLOAT_EQ(fieldOfView(), 60.0f) << name;
    }
}

}  // namespace
