/*
 * Checks that a button of the mode selection records the game mode, shows the loading screen where
 * it should and leads to the right scene. The fixture builds the scene by hand and registers the
 * same builder for later loads, so that a table of cases can return to it after a row has left.
 * Handlers are called directly where the state before the scene change matters, and through a real
 * button where the way from click to handler matters.
 */
#include "game/menus/mode_selection.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/screen.h"
#include "game/state/game_constants.h"
#include "support/menu_scene.h"

namespace {

using tanker::GameConstants;
using tanker::ModeSelection;

class ModeSelectionTest : public menu_testing::MenuScene {
protected:
    // The first scene already has its canvas and click sound from MenuScene; a reloaded one starts
    // bare, so the registered builder adds them before it calls build().
    ModeSelectionTest() : MenuScene("ModeSelection") {
        build(*canvas, *btnSound);
        engine.registerScene("ModeSelection", [this](platform::Scene& s) {
            menu_testing::addMusic(s);
            platform::AudioSource& click = menu_testing::addClickSound(s);
            build(menu_testing::addCanvas(s), click);
        });
    }

    void build(platform::GameObject& layer, platform::AudioSource& click) {
        platform::GameObject& o = layer.scene().createObject("ModeSelection");
        mode = &o.addComponent<ModeSelection>();
        loading = &menu_testing::panelObject("Loading", layer);
        mode->btnSound = click;
        mode->loading = *loading;
        clickSound = &click;
    }
    // A requested load is carried out at the end of a frame: the first frame brings the new scene,
    // the second runs its start steps.
    void reopen() {
        engine.loadScene("ModeSelection");
        frame();
        frame();
    }

    // These three are replaced by each build() and belong to the scene it built, so tests read
    // them before the frame that leaves that scene.
    ModeSelection* mode = nullptr;
    platform::GameObject* loading = nullptr;
    platform::AudioSource* clickSound = nullptr;
};

TEST_F(ModeSelectionTest, StartFixesLandscapeLeft) {
    // A different orientation first, so that the check shows that the start step sets it.
    engine.screen().setOrientation(platform::ScreenOrientation::AutoRotation);
    start();
    frame();
    EXPECT_EQ(engine.screen().orientation(), platform::ScreenOrientation::LandscapeLeft);
}

struct ModeCase {
    const char* name;
    // Takes the component as an argument, since a row may run against a rebuilt one.
    std::function<void(ModeSelection&)> press;
    const char* scene;
    int mode;
    bool loadingShown;
};

TEST_F(ModeSelectionTest, EachButtonRecordsTheModeAndLoadsItsScene) {
    const ModeCase cases[] = {
        {"toLevelSelection", [](ModeSelection& s) { s.toLevelSelection(); }, "LevelSelection", 1, true},
        {"selectScene(1)", [](ModeSelection& s) { s.selectScene(1); }, "LevelSelection", 1, false},
        {"selectScene(2)", [](ModeSelection& s) { s.selectScene(2); }, "LevelSelection", 2, false},
        // Free roam goes to the shop, not to the showroom scene of the same button name.
        {"toVehicleSelection", [](ModeSelection& s) { s.toVehicleSelection(); }, "CharacterSelection", 2,
         true},
        {"toGamePlay", [](ModeSelection& s) { s.toGamePlay(); }, "GamePlay", 2, false},
        {"toMainMenu", [](ModeSelection& s) { s.toMainMenu(); }, "MainMenu", 7, false},
    };
    start();
    frame();
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (sceneName() != "ModeSelection") reopen();
        // 7 is no mode that a button here records. The toMainMenu row expects it back, which shows
        // that this button leaves the mode alone.
        GameConstants::activeMode = 7;

        c.press(*mode);

        EXPECT_EQ(GameConstants::activeMode, c.mode);
        EXPECT_EQ(loading->activeSelf(), c.loadingShown);
        // An absolute count works because each row leaves the scene, so the next one starts with a
        // newly built sound.
        EXPECT_EQ(clickSound->playCount(), 1);
        EXPECT_EQ(sceneName(), "ModeSelection") << "the load waits for the end of the frame";
        frame();
        EXPECT_EQ(sceneName(), c.scene);
    }
}

TEST_F(ModeSelectionTest, AButtonReachesItsHandlerThroughTheInterface) {
    ModeSelection* m = mode;
    platform::Button& free = menu_testing::button("FreeRoam", platform::Rect{100, 100, 300, 100}, *canvas,
                                                  [m] { m->toVehicleSelection(); });
    start();
    frame();
    ASSERT_TRUE(click(free));
    EXPECT_EQ(GameConstants::activeMode, 2);
    EXPECT_EQ(sceneName(), "CharacterSelection");
}

// The loading screen comes before the mode in this step: without it, nothing after it happens.
TEST_F(ModeSelectionTest, AMissingLoadingScreenStopsCareerBeforeTheModeIsRecorded) {
    ModeSelection* m = mode;
    platform::Button& career = menu_testing::button("Career", platform::Rect{100, 100, 300, 100}, *canvas,
                                                    [m] { m->toLevelSelection(); });
    mode->loading.reset();
    // Career would record 1, so a 2 that survives proves the handler stopped before that step.
    GameConstants::activeMode = 2;
    start();
    frame();
    ASSERT_TRUE(click(career));
    // Gives a load that was requested after all the frame it needs to show.
    frame();

    EXPECT_EQ(errorLines(), 1u);
    EXPECT_EQ(clickSound->playCount(), 1);
    EXPECT_EQ(GameConstants::activeMode, 2);
    EXPECT_EQ(sceneName(), "ModeSelection");
}

}  // namespace
