// What the screens tell a player: the level selection marks the levels
// already done, the garage shows the coins and every truck's stats, free roam
// shows only what it uses, every settings switch is green with "ON" while its
// setting is on, and nothing of the game is built into the banner's strip.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/state/game_constants.h"
#include "level_data/shipped_world.h"
#include "platform/ads/ad_service_config.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"
#include "scenes/truck_stats.h"
#include "scenes/ui_kit.h"
#include "shipped_gameplay.h"
#include "support/engine_fixture.h"

namespace {

namespace names = tanker::scene_names;
namespace btn = tanker::scene_names::buttons;
namespace screens = tanker::scene_names::screens;
namespace g = tanker::gameplay_names;
using tanker::GameConstants;

// Opens the menu scenes one at a time and reads them back through object names. The trucks are
// registered from the same shipped data that the garage test later compares against.
class ScreensTest : public testing_support::EngineFixture {
protected:
    ScreensTest() {
        GameConstants::resetToInitialValues();
        engine.app().setUrlOpener(std::make_shared<platform::RecordingUrlOpener>());
        tanker::registerMenuScenes(engine, tanker::level_data::testing::shippedWorld().trucks);
        // The gameplay name resolves to a scene that builds nothing, so these tests cover the
        // menus alone.
        engine.registerScene(names::kGamePlay, [](platform::Scene&) {});
    }
    // Runs one frame after the load, so a caller reads the screen after its objects have had a
    // first update.
    void open(const std::string& name) {
        engine.loadSceneNow(name);
        frame();
    }
    platform::GameObject* find(const std::string& name) { return engine.activeScene().findByName(name); }
    // False for an object that does not exist as well as for one switched off, itself or through a
    // parent.
    bool shown(const std::string& name) {
        platform::GameObject* o = find(name);
        return o && o->activeInHierarchy();
    }
    // Reads the text whether or not the object is shown; the name must exist in the active scene.
    std::string textOf(const std::string& name) {
        return find(name)->requireComponent<platform::Text>().text;
    }
    // The click goes through the UI system and must be accepted by it; the frame afterwards lets
    // the screen react before the next check. A failed assertion here leaves only this helper, and
    // the calling test runs on.
    void press(const std::string& name) {
        ASSERT_TRUE(
            engine.service<platform::UiSystem>().click(find(name)->requireComponent<platform::Button>()))
            << name;
        frame();
    }
};

// ---- the level selection ------------------------------------------------------------

struct Progress {
    // The number saved as unlocked: levels below it are finished, and the level equal to it is
    // open but not yet done.
    int unlocked;
    std::vector<int> done;
};

class LevelMarksTest : public ScreensTest, public testing::WithParamInterface<Progress> {};

// With 5 saved, levels 1 to 4 must show the done mark without a lock, and 5 to 8 must show no
// mark. Locks on unfinished levels are not checked here.
TEST_P(LevelMarksTest, EveryFinishedLevelIsMarkedDoneAndNoOther) {
    engine.settings().setInt(GameConstants::unlockedLevels, GetParam().unlocked);
    open(names::kLevelSelection);
    for (int n = 1; n <= 8; ++n) {
        const bool done =
            std::find(GetParam().done.begin(), GetParam().done.end(), n) != GetParam().done.end();
        EXPECT_EQ(shown(screens::levelDone(n)), done) << "level " << n;
        if (done) {
            EXPECT_FALSE(shown(screens::levelLock(n))) << "a done level is not locked";
        }
    }
}

// 9 is one past the last level, the only way level 8 can count as done. 0 and -3 lie below any
// real progress and must mark nothing.
INSTANTIATE_TEST_SUITE_P(Careers, LevelMarksTest,
                         testing::Values(Progress{1, {}}, Progress{2, {1}}, Progress{5, {1, 2, 3, 4}},
                                         Progress{9, {1, 2, 3, 4, 5, 6, 7, 8}}, Progress{0, {}},
                                         Progress{-3, {}}));

// ---- the garage ----------------------------------------------------------------------

TEST_F(ScreensTest, TheGarageShowsTheCoinsAndTheyFollowAPurchase) {
    engine.settings().setFloat(GameConstants::currency, 1234.5f);
    open(names::kCharacterSelection);
    frame();
    EXPECT_EQ(textOf(screens::kCoins), "1234") << "halfway goes to the even neighbour";
    // Moves from the first truck to the second, which is the one bought.
    press(btn::kShopNext);
    press(btn::kUnlock);
    frame();
    // A price of 700 leaves 534.5, again halfway, and 534 is the even neighbour.
    EXPECT_EQ(textOf(screens::kCoins), "534");
}

TEST_F(ScreensTest, EachTrucksStatsPanelSaysEveryLineOfIt) {
    open(names::kCharacterSelection);
    const auto& trucks = tanker::level_data::testing::shippedWorld().trucks;
    for (int n = 1; n <= 4; ++n) {
        // Panels count from 1 and the truck list from 0: for n = 2 this takes trucks[1] and
        // compares it with Stats2Row0Name onwards.
        const auto lines = tanker::truck_stats::linesFor(trucks[static_cast<std::size_t>(n - 1)], 62.0f);
        // Fixing the count keeps an empty list from passing with nothing compared.
        ASSERT_EQ(lines.size(), 8u);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string row = "Stats" + std::to_string(n) + "Row" + std::to_string(i);
            EXPECT_EQ(textOf(row + "Name"), lines[i].name);
            EXPECT_EQ(textOf(row + "Value"), lines[i].value);
        }
    }
    press(btn::kShopNext);
    EXPECT_TRUE(shown("Stats2"));
    EXPECT_FALSE(shown("Stats1"));
}

// ---- the settings switches -------------------------------------------------------------

struct SwitchCase {
    // Used only in failure messages, to tell which switch went wrong.
    const char* name;
    const char* words;
    bool green;
};

// Green is on, grey is off, in words, whichever way the saved key runs.
void expectSwitch(platform::GameObject* o, const SwitchCase& c) {
    // Stops the helper before the pointer is used below.
    ASSERT_NE(o, nullptr) << c.name;
    EXPECT_TRUE(o->activeInHierarchy()) << c.name;
    platform::Button& b = o->requireComponent<platform::Button>();
    EXPECT_EQ(tanker::ui_kit::buttonLabel(b)->text, c.words) << c.name;
    const platform::Colour colour = o->requireComponent<platform::Image>().colour;
    // Compares two truths, so it checks both ways: an on switch must have the accept colour, and
    // an off switch may have any colour but that one.
    EXPECT_EQ(colour == tanker::ui_kit::look::accept, c.green) << c.name;
}

// Each state of a setting has its own button, and the one shown names the present state. Pressing
// the music's ON button therefore leaves a different object, kSoundOff, to be looked up and
// checked.
TEST_F(ScreensTest, TheMenusSettingsSwitchesAreGreenWhileOnAndSayIt) {
    open(names::kMainMenu);
    press(btn::kAcceptPolicy);
    press(btn::kOpenSettings);
    // First run: music on, shadows off (the saved switch at 1), the button scheme chosen.
    expectSwitch(find(btn::kSoundOn), {"music on", "ON", true});
    expectSwitch(find(btn::kGraphicsLow), {"shadows off", "OFF", false});
    expectSwitch(find(btn::kControlButtonsChosen), {"buttons chosen", "\u2713 BUTTONS", true});
    expectSwitch(find(btn::kControlWheel), {"wheel not chosen", "WHEEL", false});
    press(btn::kSoundOn);
    press(btn::kGraphicsLow);
    expectSwitch(find(btn::kSoundOff), {"music off", "OFF", false});
    expectSwitch(find(btn::kGraphicsHigh), {"shadows on", "ON", true});
    // Both presses end at 0 with opposite meanings: for the music 0 is off.
    EXPECT_EQ(engine.settings().getInt(GameConstants::isSoundActive, -1), 0);
    EXPECT_EQ(engine.settings().getInt(GameConstants::isShadowActive, -1), 0) << "0 is shadows on";
}

class GamePlaySwitches : public scene_testing::ShippedGamePlay {};

TEST_F(GamePlaySwitches, ThePauseSettingsSwitchesReadAsTheMenusDo) {
    // Saved before the scene is built and started, so that it comes up with shadows already on.
    engine.settings().setInt(GameConstants::isShadowActive, 0);
    build(1, 1, 1);
    start();
    frames(2);
    auto* on = scene().findByName(btn::kGraphicsHigh);
    ASSERT_NE(on, nullptr);
    // Asks for the button's own flag because the pause settings are never opened here, and a
    // closed parent would hide it.
    EXPECT_TRUE(on->activeSelf()) << "shadows on shows the switch that turns them off";
    EXPECT_EQ(tanker::ui_kit::buttonLabel(on->requireComponent<platform::Button>())->text, "ON");
    EXPECT_EQ(on->requireComponent<platform::Image>().colour, tanker::ui_kit::look::accept);
    auto* music = scene().findByName(btn::kSoundOn);
    EXPECT_EQ(tanker::ui_kit::buttonLabel(music->requireComponent<platform::Button>())->text, "ON");
    EXPECT_EQ(music->requireComponent<platform::Image>().colour, tanker::ui_kit::look::accept);
    // A separate object from the pause settings' switch, under its own name constant; only its
    // colour and words are checked, not whether it is showing.
    auto* hud = scene().findByName(g::kGraphicsHigh);
    EXPECT_EQ(hud->requireComponent<platform::Image>().colour, tanker::ui_kit::look::neutral)
        << "the driving screen's switch shown with low quality is grey";
    EXPECT_EQ(tanker::ui_kit::buttonLabel(hud->requireComponent<platform::Button>())->text, "QUALITY\nLOW")
        << "it names the quality, so it never reads against the settings' Shadows switch";
}

// ---- free roam ---------------------------------------------------------------------------

struct ModeCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    int mode;
    bool careerItems;
};

class DrivingScreenItems : public scene_testing::ShippedGamePlay,
                           public testing::WithParamInterface<ModeCase> {};

// The skip button and the hit count follow the mode, while pause and the fuel gauge must be there
// in both.
TEST_P(DrivingScreenItems, FreeRoamShowsOnlyWhatItUses) {
    build(GetParam().mode, 1, 1);
    start();
    frames(2);
    for (const char* item : {g::kSkipLevel, g::kHits}) {
        EXPECT_EQ(named(item).activeSelf(), GetParam().careerItems) << item;
    }
    EXPECT_TRUE(named(g::kPause).activeSelf());
    EXPECT_TRUE(named(g::kFuelGauge).activeSelf());
    EXPECT_EQ(named<platform::Text>("HitsLabel").text, "HITS") << "the count is named";
}

INSTANTIATE_TEST_SUITE_P(Modes, DrivingScreenItems,
                         testing::Values(ModeCase{"Career", 1, true}, ModeCase{"FreeRoam", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the banner's strip --------------------------------------------------------------------

TEST(BannerStrip, HoldsEveryBannerTheAdServiceShows) {
    const platform::AdServiceConfig config;
    // Without any rectangles the loop below would pass without checking a banner.
    ASSERT_FALSE(config.bannerRects.empty());
    const platform::Rect strip = tanker::ui_kit::kBannerStrip;
    // All four edges are compared, and a banner may touch the strip's border but not cross it.
    for (const auto& [placement, r] : config.bannerRects) {
        EXPECT_GE(r.y, strip.y) << placement;
        EXPECT_GE(r.x, strip.x) << placement;
        EXPECT_LE(r.x + r.width, strip.x + strip.width) << placement;
        EXPECT_LE(r.y + r.height, strip.y + strip.height) << placement;
    }
    // y grows downwards, so the row's top plus 110 may reach the strip's top but not pass it.
    EXPECT_LE(tanker::ui_kit::kBottomRowTop + 110.0f, strip.y) << "the bottom row of buttons stays above it";
}

}  // namespace
