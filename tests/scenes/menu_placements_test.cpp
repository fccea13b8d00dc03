// The menus show the player's chosen truck: the main menu the chosen truck's
// own model, the level selection the showroom vehicle the choice stands for,
// each in the picture and clear of the buttons; what the garage or the
// showroom shows is what the next screen shows. The loading screen's fuel pump
// pulses while the screen is up.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/state/game_constants.h"
#include "level_data/shipped_world.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "scenes/scene_shapes.h"
#include "scenes/truck_factory.h"
#include "support/engine_fixture.h"

namespace {

namespace names = tanker::scene_names;
namespace btn = tanker::scene_names::buttons;
using platform::GameObject;
using tanker::GameConstants;

constexpr float kCanvasWidth = 1920.0f;
constexpr float kCanvasHeight = 1080.0f;

const std::vector<std::string> kTruckModels{"Truck1", "Truck2", "Truck3", "Truck4"};
const std::vector<std::string> kShowroomVehicles{"LargeCar", "SmallCar"};

// Every part's colour, in part order: two models look alike when these agree.
using Look = std::vector<std::array<float, 4>>;

class MenuPlacementsTest : public testing_support::EngineFixture {
protected:
    MenuPlacementsTest() {
        GameConstants::resetToInitialValues();
        tanker::registerMenuScenes(engine, tanker::level_data::testing::shippedWorld().trucks);
        engine.registerScene(names::kGamePlay, [](platform::Scene&) {});
        // Consent given on an earlier run: the main menu opens without its panel.
        engine.settings().setInt(GameConstants::privacy, 1);
    }

    void open(const std::string& scene) {
        engine.loadSceneNow(scene);
        frame();
    }
    std::string sceneName() { return engine.activeScene().name(); }
    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }

    GameObject& named(const std::string& name) {
        GameObject* o = engine.activeScene().findByName(name);
        if (!o) throw std::runtime_error("no object '" + name + "' in " + sceneName());
        return *o;
    }
    void press(const std::string& name) {
        ASSERT_TRUE(ui().click(*named(name).getComponent<platform::Button>()))
            << name << " cannot be pressed";
        frame();
    }

    // The one model of `models` that is shown; a test failure when it is not exactly one.
    GameObject* shownOf(const std::vector<std::string>& models) {
        GameObject* shown = nullptr;
        int count = 0;
        for (const std::string& name : models) {
            if (named(name).activeInHierarchy()) {
                shown = &named(name);
                ++count;
            }
        }
        EXPECT_EQ(count, 1) << "models shown in " << sceneName();
        return count == 1 ? shown : nullptr;
    }

    static bool wears(const Look& look, platform::Colour c) {
        return std::find(look.begin(), look.end(), std::array{c.x, c.y, c.z, c.w}) != look.end();
    }
    static Look lookOf(const GameObject& model) {
        Look look;
        for (platform::MeshRenderer* r : model.getComponentsInChildren<platform::MeshRenderer>(true)) {
            for (const platform::MaterialPtr& m : r->materials()) {
                look.push_back({m->colour.x, m->colour.y, m->colour.z, m->colour.w});
            }
        }
        return look;
    }

    // Where a world point appears on the 1920x1080 canvas through the rendering camera; nothing when
    // it lies behind the near plane.
    std::optional<platform::Vec2> onCanvas(platform::Vec3 world) {
        platform::Camera* camera = platform::activeCamera(engine);
        if (!camera) return std::nullopt;
        const platform::Vec3 p = camera->transform().inverseTransformPoint(world);
        if (!(p.z > camera->nearClip)) return std::nullopt;
        const float tanHalf = std::tan(camera->fieldOfView * 0.5f * 3.14159265f / 180.0f);
        const float x = p.x / (p.z * tanHalf * kCanvasWidth / kCanvasHeight);
        const float y = p.y / (p.z * tanHalf);
        return platform::Vec2{(x + 1.0f) * 0.5f * kCanvasWidth, (1.0f - y) * 0.5f * kCanvasHeight};
    }

    // Every part of the model lies inside the picture and under no button.
    void expectInPictureAndClear(const GameObject& model) {
        const auto parts = model.getComponentsInChildren<platform::MeshRenderer>();
        ASSERT_FALSE(parts.empty()) << model.name() << " has nothing to draw";
        for (platform::MeshRenderer* part : parts) {
            const std::string what = model.name() + "/" + part->gameObject().name();
            const std::optional<platform::Vec2> at = onCanvas(part->transform().position());
            ASSERT_TRUE(at.has_value()) << what << " is behind the camera";
            EXPECT_TRUE(at->x > 0.0f && at->x < kCanvasWidth && at->y > 0.0f && at->y < kCanvasHeight)
                << what << " is out of the picture at " << at->x << ", " << at->y;
            EXPECT_EQ(ui().selectableAt(*at), nullptr) << what << " lies under a button";
        }
    }
};

// ---- each choice shows its model -----------------------------------------------------------

struct Display {
    const char* scene;
    const std::vector<std::string>* models;
    int truck;
    const char* shown;
};

std::ostream& operator<<(std::ostream& os, const Display& d) {
    return os << d.scene << " with truck " << d.truck;
}

const Display kDisplays[] = {
    {names::kMainMenu, &kTruckModels, 1, "Truck1"},
    {names::kMainMenu, &kTruckModels, 2, "Truck2"},
    {names::kMainMenu, &kTruckModels, 3, "Truck3"},
    {names::kMainMenu, &kTruckModels, 4, "Truck4"},
    {names::kLevelSelection, &kShowroomVehicles, 1, "LargeCar"},
    {names::kLevelSelection, &kShowroomVehicles, 2, "SmallCar"},
    {names::kLevelSelection, &kShowroomVehicles, 3, "SmallCar"},
    {names::kLevelSelection, &kShowroomVehicles, 4, "SmallCar"},
};

class ChosenDisplay : public MenuPlacementsTest, public testing::WithParamInterface<Display> {};

TEST_P(ChosenDisplay, ShowsOnlyTheModelOfTheChoiceInThePictureClearOfTheButtons) {
    const Display& d = GetParam();
    GameConstants::activeCharacter = d.truck;
    open(d.scene);
    GameObject* shown = shownOf(*d.models);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->name(), d.shown);
    expectInPictureAndClear(*shown);
    EXPECT_EQ(engine.log().errorCount(), 0u) << engine.log().texts().back();
}

INSTANTIATE_TEST_SUITE_P(MenuScenes, ChosenDisplay, testing::ValuesIn(kDisplays));

// ---- what one screen chose, the next one shows ---------------------------------------------

// Both show the trucks as they drive, in their own colours, not look-alikes.
TEST_F(MenuPlacementsTest, TheTruckTakenIntoPlayFromTheGarageIsTheOneTheMainMenuShowsAfterwards) {
    for (const std::string* owned : {&GameConstants::car1, &GameConstants::car2, &GameConstants::car3}) {
        engine.settings().setInt(*owned, 1);
    }
    for (int truck = 1; truck <= tanker::kTruckCount; ++truck) {
        SCOPED_TRACE(truck);
        open(names::kCharacterSelection);
        for (int n = 1; n < truck; ++n) press(btn::kShopNext);
        GameObject* inGarage = shownOf(kTruckModels);
        ASSERT_NE(inGarage, nullptr);
        const tanker::level_data::TruckData& design =
            tanker::level_data::testing::shippedWorld().trucks[static_cast<std::size_t>(truck - 1)];
        EXPECT_EQ(inGarage->name(), design.id);
        const Look garageLook = lookOf(*inGarage);
        EXPECT_TRUE(wears(garageLook, tanker::colourOf(design.cab)) &&
                    wears(garageLook, tanker::colourOf(design.tank)));
        press(btn::kShopPlay);
        runFor(3.2);
        ASSERT_EQ(sceneName(), names::kGamePlay);

        open(names::kMainMenu);
        GameObject* inMenu = shownOf(kTruckModels);
        ASSERT_NE(inMenu, nullptr);
        EXPECT_EQ(inMenu->name(), design.id);
        EXPECT_EQ(lookOf(*inMenu), garageLook);
    }
}

TEST_F(MenuPlacementsTest, TheShowroomsChoiceIsTheVehicleTheLevelSelectionShows) {
    for (int choice = 1; choice <= 2; ++choice) {
        SCOPED_TRACE(choice);
        GameConstants::resetToInitialValues();
        open(names::kVehicleSelection);
        for (int n = 1; n < choice; ++n) press(btn::kVehicleNext);
        GameObject* inShowroom = shownOf(kShowroomVehicles);
        ASSERT_NE(inShowroom, nullptr);
        const std::string name = inShowroom->name();
        const Look showroomLook = lookOf(*inShowroom);
        press(btn::kVehicleGo);
        ASSERT_EQ(sceneName(), names::kLevelSelection);
        frame();
        GameObject* inLevels = shownOf(kShowroomVehicles);
        ASSERT_NE(inLevels, nullptr);
        EXPECT_EQ(inLevels->name(), name);
        EXPECT_EQ(lookOf(*inLevels), showroomLook);
    }
}

// ---- the loading screen ----------------------------------------------------------------------

// The shop's way into play keeps the loading screen up for three seconds: long enough for the pump
// to come up to full and start to fade again.
TEST_F(MenuPlacementsTest, TheLoadingScreensPumpPulsesWhileTheScreenIsUp) {
    open(names::kCharacterSelection);
    GameObject& loading = named(names::screens::kLoading);
    GameObject& pump = named("LoadingPulse");
    const platform::Image& image = pump.requireComponent<platform::Image>();
    ASSERT_FALSE(loading.activeInHierarchy());
    EXPECT_EQ(image.colour.w, 0.0f) << "clear until the screen is up";

    press(btn::kShopPlay);
    float peak = 0.0f;
    float last = image.colour.w;
    int changes = 0;
    // Read up to the frame that leaves for play; the screen's objects go with the scene.
    for (int i = 0; i < 600 && sceneName() == names::kCharacterSelection; ++i) {
        ASSERT_TRUE(loading.activeInHierarchy());
        ASSERT_TRUE(pump.activeInHierarchy());
        if (image.colour.w != last) ++changes;
        last = image.colour.w;
        peak = std::max(peak, last);
        frame();
    }
    EXPECT_EQ(sceneName(), names::kGamePlay);
    EXPECT_GE(peak, 1.0f) << "the pump never came up to full";
    EXPECT_LT(last, 0.8f) << "the pump never faded after its peak";
    EXPECT_GT(changes, 10) << "a pulse changes in many small steps";
}

}  // namespace
