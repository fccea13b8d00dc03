// The five menu scenes as the game registers them: each builds and starts
// cleanly, a player gets from the consent panel into play by pressing the
// buttons, every button does something without a fault, the shop sells a
// truck, and no button that should be pressed lies under something else.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backend/headless/headless_runner.h"
#include "game/state/game_constants.h"
#include "level_data/game_world_data.h"
#include "level_data/shipped_world.h"
#include "platform/ads/ad_service.h"
#include "platform/application.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/button.h"
#include "platform/ui/screen_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"
#include "support/engine_fixture.h"

namespace {

namespace names = tanker::scene_names;
namespace btn = tanker::scene_names::buttons;
namespace screens = tanker::scene_names::screens;
using platform::Button;
using platform::GameObject;

// Both the per-scene tests and the music test walk this list, so a scene added here is checked for
// errors, camera, light, music, listeners and covered buttons. The main menu comes first, so the
// music test begins by loading that scene again over itself.
const char* const kMenuScenes[] = {names::kMainMenu, names::kModeSelection, names::kLevelSelection,
                                   names::kCharacterSelection, names::kVehicleSelection};

// Drives the menus by object name: a test opens a scene, presses buttons through the interface and
// reads the result from the active scene, the settings or GameConstants. Lookups search the active
// scene afresh on each call. A reference from one of them holds only until the next scene load, so
// fetch it again after a press that leaves the screen.
class MenuScenesTest : public testing_support::EngineFixture {
protected:
    MenuScenesTest() : urls(std::make_shared<platform::RecordingUrlOpener>()) {
        // GameConstants is static and outlives each test's engine, so without this reset a mode,
        // level or truck chosen by one test would still be chosen in the next.
        tanker::GameConstants::resetToInitialValues();
        engine.app().setUrlOpener(urls);
        tanker::registerMenuScenes(engine, tanker::level_data::testing::shippedWorld().trucks);
        // The gameplay scene has its own tests; here it only has to be reached.
        engine.registerScene(names::kGamePlay, [](platform::Scene&) {});
    }

    platform::UiSystem& ui() { return engine.service<platform::UiSystem>(); }
    std::string sceneName() { return engine.activeScene().name(); }
    std::size_t errors() { return engine.log().errorCount(); }

    // Opens a scene the way a load does and runs its first frame.
    void open(const std::string& name) {
        engine.loadSceneNow(name);
        frame();
    }

    // Every object of the active scene, hidden ones too, in scene order.
    std::vector<GameObject*> everything() {
        std::vector<GameObject*> all;
        for (GameObject* root : engine.activeScene().roots()) collect(*root, all);
        return all;
    }
    // Adds a parent before its children and finishes each branch before the next: a root A with
    // children B and D, where B holds C, gives A, B, C, D. Nothing is skipped for being inactive.
    static void collect(GameObject& o, std::vector<GameObject*>& out) {
        out.push_back(&o);
        for (platform::Transform* child : o.transform().children()) collect(child->gameObject(), out);
    }
    // The first match in scene order wins. A reference cannot be null, so a missing name records a
    // failure that says which scene was open and then throws to end the test.
    GameObject& named(const std::string& name) {
        for (GameObject* o : everything()) {
            if (o->name() == name) return *o;
        }
        ADD_FAILURE() << "no object '" << name << "' in " << sceneName();
        throw std::runtime_error("missing object " + name);
    }
    Button& button(const std::string& name) {
        Button* b = named(name).getComponent<Button>();
        if (!b) throw std::runtime_error(name + " has no button");
        return *b;
    }
    // Hidden buttons are included, in the order of everything(). The listener test relies on that
    // order when it picks the same index again after a reload.
    std::vector<Button*> buttons() {
        std::vector<Button*> found;
        for (GameObject* o : everything()) {
            if (Button* b = o->getComponent<Button>()) found.push_back(b);
        }
        return found;
    }
    // Presses a button through the interface, as a player does, and runs the frame that delivers it.
    void press(const std::string& name) {
        // ASSERT_TRUE returns only from this helper, not from the test that called it, so after a
        // refused click the frame is skipped and the test carries on. Callers therefore assert the
        // scene or panel they expect before going further.
        ASSERT_TRUE(ui().click(button(name))) << name << " in " << sceneName() << " cannot be pressed";
        frame();
    }
    // The button a press at its own centre reaches is itself.
    bool reachable(Button& b) {
        // Asks the interface what it would hit at the middle of the button's rectangle and
        // compares addresses. A panel over the centre makes this false; something that overlaps
        // only an edge does not.
        const platform::Vec2 centre =
            b.gameObject().getComponent<platform::ScreenRect>()->worldRect().center();
        return ui().selectableAt(centre) == &b;
    }
    // Every shown button under `root` (every shown button of the scene when null) can be pressed.
    void expectShownButtonsReachable(const GameObject* root = nullptr) {
        for (Button* b : buttons()) {
            // Tests the whole parent chain, so a button inside a closed panel is passed over even
            // if it is active itself. A panel must be up for its buttons to be tried.
            if (!b->gameObject().activeInHierarchy()) continue;
            if (root && !isUnder(b->gameObject(), *root)) continue;
            EXPECT_TRUE(reachable(*b)) << b->gameObject().name() << " in " << sceneName() << " is covered";
        }
    }
    static bool isUnder(const GameObject& o, const GameObject& root) {
        // The walk starts at the object itself, so a root counts as lying under itself, and ends
        // when there is no parent left.
        for (const GameObject* p = &o; p; p = p->parentObject()) {
            if (p == &root) return true;
        }
        return false;
    }
    // Leaves the main menu open with the consent panel answered, ready for presses on the menu
    // beneath.
    void acceptConsent() {
        open(names::kMainMenu);
        press(btn::kAcceptPolicy);
    }

    std::shared_ptr<platform::RecordingUrlOpener> urls;
};

// ---- every scene builds and starts -----------------------------------------------------

class EachMenuScene : public MenuScenesTest, public testing::WithParamInterface<const char*> {};

TEST_P(EachMenuScene, StartsWithoutAnErrorAndHasItsCameraLightAndMusic) {
    open(GetParam());
    frames(10);
    // The streamed text is evaluated only when the check fails, so a clean run never calls back()
    // on an empty log.
    EXPECT_EQ(errors(), 0u) << engine.log().texts().back();
    EXPECT_EQ(sceneName(), GetParam());
    EXPECT_NE(platform::activeCamera(engine), nullptr);
    EXPECT_NE(engine.findObjectOfType<platform::Light>(), nullptr);
    GameObject* music = engine.findWithTag("Music");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->getComponent<platform::AudioSource>()->isPlaying());
}

TEST_P(EachMenuScene, EveryButtonHasAListenerThatRunsWithoutAFault) {
    open(GetParam());
    // Counted once up front, hidden buttons included. The assertion keeps a scene that built no
    // buttons from passing with an empty loop.
    const std::size_t count = buttons().size();
    ASSERT_GT(count, 0u);
    for (std::size_t i = 0; i < count; ++i) {
        // A fresh scene for each button: the one before may have left it.
        open(GetParam());
        Button& b = *buttons()[i];
        const std::string name = b.gameObject().name();
        EXPECT_GE(b.onClick.listenerCount(), 1u) << name;
        // Invokes the listener directly instead of clicking, so buttons that are hidden or covered
        // at the start run too. Only the scene is fresh for each button: settings and
        // GameConstants carry over from the buttons before.
        b.onClick.invoke(b, "onClick");
        // Long enough for the shop's delayed way into play and the panel's reward listener.
        runFor(3.5);
        EXPECT_EQ(errors(), 0u) << name << " in " << GetParam() << ": " << engine.log().texts().back();
        // A button that asks to quit would otherwise leave its request standing for the buttons
        // after it.
        engine.app().clearQuit();
    }
}

TEST_P(EachMenuScene, NothingCoversTheShownButtons) {
    // While the consent panel is up, the menu's buttons are shown but covered and would fail the
    // check. Accepting first and then opening the menu again tests it as a returning player sees
    // it.
    if (std::string(GetParam()) == names::kMainMenu) acceptConsent();
    open(GetParam());
    frame();
    expectShownButtonsReachable();
}

INSTANTIATE_TEST_SUITE_P(MenuScenes, EachMenuScene, testing::ValuesIn(kMenuScenes));

// The back key on each menu screen: the way back, or on the home screen the exit prompt.
struct BackCase {
    const char* from;
    const char* to;  // the scene the back key leads to; the home screen stays and asks
};

class BackKeyOnEachScreen : public MenuScenesTest, public testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyOnEachScreen, LeadsBackOrAsksWhetherToQuit) {
    const BackCase& c = GetParam();
    acceptConsent();
    if (std::string(c.from) != names::kMainMenu) open(c.from);
    frame();
    // The tap is only seen once frames run, and the scene change it asks for needs frames as well.
    engine.input().tapKey(platform::Key::Escape);
    frames(3);
    EXPECT_EQ(sceneName(), c.to);
    // On the home screen the expected scene equals the starting one, so the name alone could not
    // tell a prompt from an ignored key.
    if (std::string(c.from) == names::kMainMenu) {
        EXPECT_TRUE(named(screens::kExitPanel).activeSelf());
    }
    EXPECT_EQ(errors(), 0u);
}

// Each case is named after its starting scene. Test names must be unique within the suite, so a
// second case from the same scene would need a different naming rule.
INSTANTIATE_TEST_SUITE_P(MenuScenes, BackKeyOnEachScreen,
                         testing::Values(BackCase{names::kMainMenu, names::kMainMenu},
                                         BackCase{names::kModeSelection, names::kMainMenu},
                                         BackCase{names::kLevelSelection, names::kModeSelection},
                                         BackCase{names::kCharacterSelection, names::kModeSelection},
                                         BackCase{names::kVehicleSelection, names::kMainMenu}),
                         [](const auto& info) { return std::string(info.param.from); });

// A panel up on a menu takes the back key: it closes, and the screen beneath stays.
TEST_F(MenuScenesTest, TheBackKeyClosesTheSettingsPanelAndAsksNothing) {
    acceptConsent();
    press(btn::kOpenSettings);
    ASSERT_TRUE(named(screens::kSettingsPanel).activeSelf());
    engine.input().tapKey(platform::Key::Escape);
    frames(2);
    EXPECT_FALSE(named(screens::kSettingsPanel).activeSelf());
    EXPECT_FALSE(named(screens::kExitPanel).activeSelf()) << "the home screen did not hear it";
    // The journal is read from its beginning, so an exit ad requested at any moment of the test is
    // counted, even if the exit prompt has closed again since.
    int exitAds = 0;
    for (const platform::AdRequest& r : engine.service<platform::AdService>().journal()) {
        if (r.kind == "showInterstitial" && r.placement == 6) ++exitAds;
    }
    EXPECT_EQ(exitAds, 0) << "no exit ad";
}

// Uses a bare engine without the fixture, because the fixture registers an empty gameplay scene
// and only the menus. The levels are read from the source tree.
TEST(GameScenes, RegistersAllSixScenesWithTheAdServiceInPlace) {
    platform::Engine engine;
    const tanker::level_data::GameWorldData world =
        tanker::level_data::loadWorld(std::filesystem::path(TANKER_SOURCE_DIR) / "assets" / "levels");
    tanker::registerGameScenes(engine, world);
    for (const char* name : names::kAllScenes) EXPECT_TRUE(engine.hasScene(name)) << name;
    EXPECT_NE(engine.findService<platform::AdService>(), nullptr);
}

// The same way, into the real gameplay scene.
TEST(GameScenes, ThePlayButtonOfTheShopOpensTheRealGamePlayScene) {
    // There is no fixture here to do the reset, and the shop and the gameplay scene would
    // otherwise start from whatever an earlier test chose.
    tanker::GameConstants::resetToInitialValues();
    const tanker::level_data::GameWorldData world =
        tanker::level_data::loadWorld(std::filesystem::path(TANKER_SOURCE_DIR) / "assets" / "levels");
    platform::Engine engine;
    platform::headless::HeadlessRunner runner(engine);
    tanker::registerGameScenes(engine, world);
    engine.loadSceneNow(names::kCharacterSelection);
    runner.runFrame();
    GameObject* play = engine.findByName(btn::kShopPlay);
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(engine.service<platform::UiSystem>().click(*play->getComponent<Button>()));
    // Takes a point in game time, not a duration, so the current time is added. The 3.5 seconds
    // outlast the shop's three-second wait before play.
    runner.runUntilGameTime(engine.time().time() + 3.5);
    EXPECT_EQ(engine.activeScene().name(), names::kGamePlay);
    EXPECT_EQ(engine.log().errorCount(), 0u) << engine.log().texts().back();
}

// ---- a player's way through -----------------------------------------------------------

TEST_F(MenuScenesTest, APlayerGetsFromTheConsentPanelIntoPlayByButtonsAlone) {
    open(names::kMainMenu);
    press(btn::kAcceptPolicy);
    EXPECT_FALSE(named(screens::kPrivacyPanel).activeSelf());
    press(btn::kPlay);
    ASSERT_EQ(sceneName(), names::kModeSelection);
    frame();
    press(btn::kCareer);
    ASSERT_EQ(sceneName(), names::kLevelSelection);
    frame();
    press(btn::levelButton(1));
    ASSERT_EQ(sceneName(), names::kCharacterSelection);
    frame();
    press(btn::kShopPlay);
    // The press alone must not leave the shop. Just after it the scene is unchanged, and 3.2
    // seconds later play has opened.
    EXPECT_EQ(sceneName(), names::kCharacterSelection) << "the shop waits for the native ad";
    runFor(3.2);
    EXPECT_EQ(sceneName(), names::kGamePlay);
    // Each value comes from a step on the way: mode 1 from the career button, level 1 from the
    // first level button, and truck 1 because the shop was left on its first truck.
    EXPECT_EQ(tanker::GameConstants::activeMode, 1);
    EXPECT_EQ(tanker::GameConstants::activeLevel, 1);
    EXPECT_EQ(tanker::GameConstants::activeCharacter, 1);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MenuScenesTest, TheConsentPanelCoversTheMenuUntilAnswered) {
    open(names::kMainMenu);
    // Calls click directly because press would report the refusal as a failure, and here the
    // refusal is the expected result.
    EXPECT_FALSE(ui().click(button(btn::kPlay)));
    expectShownButtonsReachable(&named(screens::kPrivacyPanel));
    press(btn::kDeclinePolicy);
    EXPECT_TRUE(reachable(button(btn::kPlay)));
}

TEST_F(MenuScenesTest, TheKeptMusicStaysTheOnlyOneAcrossMenus) {
    open(names::kMainMenu);
    GameObject* kept = engine.findWithTag("Music");
    for (const char* name : kMenuScenes) {
        // Unlike loadSceneNow, this load is given two frames to take effect. The comparison is by
        // address, so a new music object that replaced the first would fail even with the same
        // tag.
        engine.loadScene(name);
        frames(2);
        EXPECT_EQ(engine.findWithTag("Music"), kept) << name;
    }
}

// ---- panels open over the screens, and their buttons can be pressed ------------------------

TEST_F(MenuScenesTest, SettingsPanelAndItsRewardPanelCanBeUsed) {
    acceptConsent();
    press(btn::kOpenSettings);
    // The reference stays good to the end because nothing in this test leaves the main menu.
    GameObject& panel = named(screens::kSettingsPanel);
    ASSERT_TRUE(panel.activeSelf());
    expectShownButtonsReachable(&panel);
    EXPECT_FALSE(reachable(button(btn::kPlay))) << "the panel covers the menu";
    press(btn::kSoundOn);
    EXPECT_TRUE(named(btn::kSoundOff).activeSelf());
    EXPECT_TRUE(engine.findWithTag("Music")->getComponent<platform::AudioSource>()->mute());
    press(btn::kControlWheel);
    EXPECT_EQ(tanker::GameConstants::activeControlType, 2);
    EXPECT_TRUE(named(btn::kControlWheelChosen).activeSelf());
    press(btn::kFreeCoins);
    GameObject& confirm = named(screens::kConfirmPanel);
    ASSERT_TRUE(confirm.activeSelf());
    // The confirm panel opens above the settings panel, so its buttons are checked while both are
    // up, and the two are then closed from the top down.
    expectShownButtonsReachable(&confirm);
    press(btn::kCloseConfirm);
    press(btn::kCloseSettings);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MenuScenesTest, BackKeyOpensTheExitPromptWhoseButtonsWork) {
    acceptConsent();
    engine.input().tapKey(platform::Key::Escape);
    frame();
    GameObject& prompt = named(screens::kExitPanel);
    ASSERT_TRUE(prompt.activeSelf());
    expectShownButtonsReachable(&prompt);
    press(btn::kExitNo);
    EXPECT_FALSE(prompt.activeSelf());
    // Asks a second time to show that answering no leaves the prompt able to open again. Yes only
    // sets the quit request, so the test can still read it.
    engine.input().tapKey(platform::Key::Escape);
    frame();
    press(btn::kExitYes);
    EXPECT_TRUE(engine.app().quitRequested());
}

TEST_F(MenuScenesTest, ALockedLevelShowsItsPanelWhichClosesAgain) {
    // Set before the scene opens, so the locks are built from it: with 2 unlocked, level 2 has no
    // lock and level 3 is the first that does.
    engine.settings().setInt(tanker::GameConstants::unlockedLevels, 2);
    open(names::kLevelSelection);
    EXPECT_FALSE(named(screens::levelLock(2)).activeSelf());
    EXPECT_TRUE(named(screens::levelLock(3)).activeSelf());
    press(btn::levelButton(3));
    GameObject& locked = named(screens::kLockedPanel);
    ASSERT_TRUE(locked.activeSelf());
    EXPECT_EQ(sceneName(), names::kLevelSelection);
    expectShownButtonsReachable(&locked);
    press(btn::kLockedClose);
    EXPECT_FALSE(locked.activeSelf());
    press(btn::levelButton(2));
    EXPECT_EQ(sceneName(), names::kCharacterSelection);
    EXPECT_EQ(tanker::GameConstants::activeLevel, 2);
}

// ---- the shop -------------------------------------------------------------------------

TEST_F(MenuScenesTest, TheShopSellsTruckTwoForSevenHundredCoins) {
    engine.settings().setFloat(tanker::GameConstants::currency, 700.0f);
    open(names::kCharacterSelection);
    EXPECT_TRUE(named("Truck1").activeSelf());
    press(btn::kShopNext);
    EXPECT_TRUE(named("Truck2").activeSelf());
    EXPECT_FALSE(named("Truck1").activeSelf());
    EXPECT_EQ(named(screens::kPrice).getComponent<platform::Text>()->text, "$700");
    EXPECT_TRUE(named(screens::kTruckLock).activeSelf());
    press(btn::kUnlock);
    EXPECT_EQ(engine.settings().getInt(tanker::GameConstants::car1, 0), 1);
    // The default of -1 tells a stored balance of 0, which is 700 less the price of 700, from a
    // balance that was never written.
    EXPECT_FLOAT_EQ(engine.settings().getFloat(tanker::GameConstants::currency, -1.0f), 0.0f);
    EXPECT_FALSE(named(btn::kUnlock).activeSelf());
    EXPECT_FALSE(named(screens::kTruckLock).activeSelf());
    EXPECT_TRUE(reachable(button(btn::kShopPlay)));
    press(btn::kShopPlay);
    runFor(3.2);
    EXPECT_EQ(sceneName(), names::kGamePlay);
    EXPECT_EQ(tanker::GameConstants::activeCharacter, 2);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(MenuScenesTest, TooFewCoinsShowWhatIsMissingAndThePanelCloses) {
    engine.settings().setFloat(tanker::GameConstants::currency, 650.0f);
    open(names::kCharacterSelection);
    press(btn::kShopNext);
    press(btn::kUnlock);
    GameObject& panel = named(screens::kNotEnoughPanel);
    ASSERT_TRUE(panel.activeSelf());
    // The price is 700, so with 650 coins 50 are missing. The comparison is exact, including the
    // line break and the space after it.
    EXPECT_EQ(named(screens::kNotEnoughText).getComponent<platform::Text>()->text,
              "You Have: 650\n You Need: 50");
    expectShownButtonsReachable(&panel);
    press(btn::kNotEnoughClose);
    EXPECT_FALSE(panel.activeSelf());
    // The truck stays unsold, whether the setting is absent or stored as 0.
    EXPECT_EQ(engine.settings().getInt(tanker::GameConstants::car1, 0), 0);
    EXPECT_TRUE(reachable(button(btn::kUnlock)));
}

TEST_F(MenuScenesTest, FreeRoamGoesFromTheModesThroughTheShopIntoPlay) {
    open(names::kModeSelection);
    press(btn::kFreeRoam);
    ASSERT_EQ(sceneName(), names::kCharacterSelection);
    frame();
    press(btn::kShopPlay);
    runFor(3.2);
    EXPECT_EQ(sceneName(), names::kGamePlay);
    // Free roam skips the level selection and sets mode 2, where the career button sets mode 1.
    EXPECT_EQ(tanker::GameConstants::activeMode, 2);
}

TEST_F(MenuScenesTest, TheShowroomChoosesBetweenItsTwoVehicles) {
    open(names::kVehicleSelection);
    frame();
    EXPECT_EQ(named(screens::kCarName).getComponent<platform::Text>()->text, "Luxury Saloon");
    press(btn::kVehicleNext);
    EXPECT_TRUE(named("SmallCar").activeSelf());
    EXPECT_FALSE(named("LargeCar").activeSelf());
    press(btn::kVehicleGo);
    // No wait is needed here: unlike the shop's play button, this one has changed the scene by the
    // end of the press.
    EXPECT_EQ(sceneName(), names::kLevelSelection);
    EXPECT_EQ(tanker::GameConstants::activeCharacter, 2);
}

}  // namespace
