/*
 * Drives a settings panel through clicks and direct calls, then checks what it saved, what it
 * shows and what it changed in the world. buildSettings creates the scene objects and wires the
 * buttons to the panel, and the fixture uses it for a menu scene and again for a gameplay scene,
 * where isGP is true. The choice of controls passes between the scenes in
 * GameConstants::activeControlType, while sound, shadows and coins pass through the saved
 * settings. Saved values, isGP and the ad setup have to be in place before open(), because the
 * panel acts on them when it starts.
 */
#include "game/state/settings.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/render/light.h"
#include "platform/render/post_process_layer.h"
#include "platform/render/post_process_volume.h"
#include "game/state/game_constants.h"
#include "support/menu_scene.h"

namespace {

using platform::MobileInputMode;
using platform::ShadowMode;
using tanker::GameConstants;
using tanker::Settings;

// Has to match the panel's message letter for letter, since the test compares the whole text.
const char* const kNoReward = "No Reward At the Moment Or No Internet!";

using Pair = std::array<platform::GameObject*, 2>;

// One settings panel and the world it switches.
struct SettingsObjects {
    // All pointers here refer to objects of the scene that buildSettings filled, so they must not
    // be followed once that scene has been left.
    Settings* panel = nullptr;
    platform::GameObject* settingsPanel = nullptr;
    platform::GameObject* confirmPanel = nullptr;
    platform::Light* light = nullptr;
    platform::GameObject* volume = nullptr;
    std::vector<platform::PostProcessLayer*> layers;
    // In tilt, steer and lr, element 1 marks the chosen scheme and element 0 the others. In sound
    // and graphics, element 0 goes with a saved 1 and element 1 with a saved 0.
    Pair tilt{}, steer{}, lr{}, graphics{}, sound{};

    platform::Button* openSettings = nullptr;
    platform::Button* closeSettings = nullptr;
    platform::Button* soundOff = nullptr;    // on sound[0]
    platform::Button* soundOn = nullptr;     // on sound[1]
    // The argument runs opposite to the button's name: false saves 0 and gives hard shadows in
    // play, true saves 1 and gives none.
    platform::Button* shadowsOn = nullptr;   // on graphics[0]: toggleShadows(false)
    platform::Button* shadowsOff = nullptr;  // on graphics[1]: toggleShadows(true)
    platform::Button* touchButtons = nullptr;
    platform::Button* steeringWheel = nullptr;
    platform::Button* tiltControl = nullptr;
    platform::Button* openConfirm = nullptr;
    platform::Button* watch = nullptr;
    platform::Button* closeConfirm = nullptr;

    platform::Text* rewardText = nullptr;
    platform::Text* playerCurrency = nullptr;
};

// Into a scene that already has its bottom canvas and the music. The light has soft shadows,
// the volume is active and both cameras' layers are enabled, as the scene author leaves them.
SettingsObjects buildSettings(platform::GameObject& canvas, bool isGP) {
    using menu_testing::button;
    using menu_testing::buttonOn;
    using menu_testing::screenObject;
    using platform::Rect;
    // Taking the scene from the canvas lets the same function fill the menu scene or a gameplay
    // scene that is just being loaded.
    platform::Scene& scene = canvas.scene();
    SettingsObjects o;

    platform::GameObject& lightObject = scene.createObject("DirectionalLight");
    o.light = &lightObject.addComponent<platform::Light>(platform::LightType::Directional, ShadowMode::Soft);
    o.volume = &scene.createObject("PostProcessVolume");
    o.volume->addComponent<platform::PostProcessVolume>();
    for (const char* name : {"MainCamera", "MiniMapCamera"}) {
        o.layers.push_back(&scene.createObject(name).addComponent<platform::PostProcessLayer>());
    }

    o.panel = &scene.createObject("Settings").addComponent<Settings>();
    // The button callbacks copy this pointer. Capturing `o` by reference would leave them with a
    // dangling reference once the function returns.
    Settings* s = o.panel;
    // The two opening buttons sit on the canvas and not on the panels they open, so they can be
    // clicked while those panels are hidden.
    o.openSettings =
        &button("SettingsButton", Rect{1700, 20, 200, 100}, canvas, [s] { s->toggleSettingsScreen(true); });
    o.openConfirm =
        &button("FreeCoins", Rect{1700, 140, 200, 100}, canvas, [s] { s->toggleConfirmScreen(true); });
    o.playerCurrency = &menu_testing::label("Coins", Rect{20, 20, 300, 60}, canvas);

    o.settingsPanel = &menu_testing::panelObject("SettingsPanel", canvas);
    // Both elements get the same rectangle, as the started panel shows one of them at a time. A
    // click at that place therefore reaches whichever is active. The index ends the name, as in
    // Sound0 and Sound1.
    auto pair = [&](const char* name, float y) {
        Pair p{};
        for (int i = 0; i < 2; ++i) {
            p[i] = &screenObject(std::string(name) + std::to_string(i), Rect{100, y, 300, 100},
                                 *o.settingsPanel);
        }
        return p;
    };
    // The rows are 100 high and start 120 apart, so no pair covers the next one.
    o.sound = pair("Sound", 20);
    o.graphics = pair("Graphics", 140);
    o.lr = pair("LR", 260);
    o.steer = pair("Steer", 380);
    o.tilt = pair("Tilt", 500);
    o.soundOff = &buttonOn(*o.sound[0], [s] { s->toggleSound(false); });
    o.soundOn = &buttonOn(*o.sound[1], [s] { s->toggleSound(true); });
    o.shadowsOn = &buttonOn(*o.graphics[0], [s] { s->toggleShadows(false); });
    o.shadowsOff = &buttonOn(*o.graphics[1], [s] { s->toggleShadows(true); });
    // Only element 0 of a control pair gets a button, because element 1 marks a scheme that is
    // already chosen.
    o.touchButtons = &buttonOn(*o.lr[0], [s] { s->setControlType(1); });
    o.steeringWheel = &buttonOn(*o.steer[0], [s] { s->setControlType(2); });
    o.tiltControl = &buttonOn(*o.tilt[0], [s] { s->setControlType(3); });
    o.closeSettings = &button("CloseSettings", Rect{1000, 20, 150, 100}, *o.settingsPanel,
                              [s] { s->toggleSettingsScreen(false); });

    platform::GameObject& confirmLayer = menu_testing::addCanvas(scene, "ConfirmCanvas", 10);
    o.confirmPanel = &menu_testing::panelObject("ConfirmPanel", confirmLayer);
    o.watch = &button("Watch", Rect{100, 600, 300, 100}, *o.confirmPanel, [s] { s->ShowPlexaRewarded(); });
    o.closeConfirm = &button("NoThanks", Rect{700, 600, 300, 100}, *o.confirmPanel,
                             [s] { s->toggleConfirmScreen(false); });
    o.rewardText = &menu_testing::label("RewardText", Rect{100, 100, 1000, 100}, *o.confirmPanel);

    // The fields are filled after the component exists but before the scene starts, which is when
    // the panel first uses them. A test may still change isGP between this call and open().
    s->isGP = isGP;
    s->settingsPanel = *o.settingsPanel;
    s->confirmPanel = *o.confirmPanel;
    s->directionalLight = lightObject;
    // The order must be kept: index 0 and 1 in the panel's lists are index 0 and 1 of the pairs,
    // and expectShows relies on that.
    for (auto* g : o.tilt) s->tiltBtn.push_back(*g);
    for (auto* g : o.steer) s->steerBtn.push_back(*g);
    for (auto* g : o.lr) s->LRBtn.push_back(*g);
    for (auto* g : o.graphics) s->graphicsBtn.push_back(*g);
    for (auto* g : o.sound) s->soundBtn.push_back(*g);
    s->PPV = *o.volume;
    for (auto* l : o.layers) s->PPL.push_back(*l);
    s->rewardText = *o.rewardText;
    s->playerCurrency = *o.playerCurrency;
    return o;
}

// Element `shown` of the pair is active and the other is not.
void expectShows(const Pair& p, int shown, const char* what) {
    // Reads each object's own flag, so a pair can be checked while the settings panel around it is
    // hidden. Both halves are checked, so a pair with both elements on or both off fails too.
    EXPECT_EQ(p[0]->activeSelf(), shown == 0) << what;
    EXPECT_EQ(p[1]->activeSelf(), shown == 1) << what;
}

// The constructor builds the menu panel without starting it, which leaves each test free to
// prepare saved values, the world and the ads first. The gameplay panel comes into being only when
// a test loads that scene.
class SettingsTest : public menu_testing::MenuScene {
protected:
    SettingsTest() {
        s = buildSettings(*canvas, false);
        // The callback runs when GamePlay is loaded and fills gp then. Registering the same name
        // again lets a test put its own world in place.
        engine.registerScene("GamePlay", [this](platform::Scene& scene) {
            menu_testing::addMusic(scene);
            gp = buildSettings(menu_testing::addCanvas(scene), true);
        });
    }

    // Everything the panel should find at its start must be set before this call; the frame lets
    // that start take effect before the checks.
    void open() {
        start();
        frame();
    }
    // Into the gameplay scene's panel, up to the end of its first frame.
    void toGamePlay() {
        // Two frames are needed: one to carry out the requested scene change and one for the new
        // scene's own first frame.
        engine.loadScene("GamePlay");
        frame();
        frame();
    }
    // Asks about the menu's panel only. More than one registration would mean more than one payout
    // for a single video.
    int registrations() { return ads().rewardedCompletion().registrationCount(*s.panel, "testReward"); }
    // The default of -1 tells a missing key from a saved balance of zero.
    float coins() { return settings().getFloat(GameConstants::currency, -1.0f); }
    // Plays the offered video to its end: the payout comes with the frame after the click.
    void watchVideo() {
        // Watch lies on the confirm panel, so that has to be opened first. The caller must have
        // waited for the registration, and the video needs a duration of 0 to end within the one
        // frame run here. A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(click(*s.openConfirm));
        ASSERT_TRUE(click(*s.watch));
        ASSERT_TRUE(ads().rewardedShowing());
        frame();
    }
    // Loading takes 0.5 s, well inside the 2 s the panel waits before it registers, so a video is
    // ready by then. A duration of 0 ends it in the frame after it is shown.
    static platform::AdServiceConfig quickVideos() {
        platform::AdServiceConfig c;
        c.rewardedLoadDelay = 0.5;
        c.rewardedVideoDuration = 0.0;
        return c;
    }

    SettingsObjects s;
    // Its pointers stay null until GamePlay has been loaded.
    SettingsObjects gp;
};

// ---- first start ----------------------------------------------------------------------

TEST_F(SettingsTest, FirstStartInAMenuSavesBothKeysAndTouchesNoWorld) {
    // Tilt differs from the touch buttons that the panel highlights at first, so finding Tilt
    // unchanged at the end proves that a menu leaves the vehicles alone.
    vehicleSettings().setMobileInputMode(MobileInputMode::Tilt);
    open();

    // With -1 as the default, the check fails if the key was never written, even though 1 is also
    // the starting choice.
    EXPECT_EQ(settings().getInt(GameConstants::isSoundActive, -1), 1);
    EXPECT_EQ(settings().getInt(GameConstants::isShadowActive, -1), 1);
    EXPECT_FALSE(musicSource->mute());
    expectShows(s.sound, 0, "sound");
    expectShows(s.graphics, 0, "graphics");
    expectShows(s.lr, 1, "touch buttons chosen");
    expectShows(s.steer, 0, "steering");
    expectShows(s.tilt, 0, "tilt");

    EXPECT_EQ(s.light->shadows, ShadowMode::Soft);
    EXPECT_TRUE(s.volume->activeSelf());
    for (auto* l : s.layers) EXPECT_TRUE(l->enabled());
    EXPECT_EQ(vehicleSettings().mobileInputMode(), MobileInputMode::Tilt);
}

TEST_F(SettingsTest, FirstStartInTheGameplaySceneTurnsShadowsAndPostProcessingOff) {
    // Setting isGP before the start turns the menu's own panel into a gameplay one, so no second
    // scene is needed.
    s.panel->isGP = true;
    vehicleSettings().setMobileInputMode(MobileInputMode::Tilt);
    initialiseAds();
    open();
    // Three seconds is longer than the 2 s after which a menu panel would register for the reward,
    // so a count of zero means it never asked.
    runFor(3.0);

    EXPECT_EQ(settings().getInt(GameConstants::isSoundActive, -1), 1);
    EXPECT_EQ(settings().getInt(GameConstants::isShadowActive, -1), 1);
    EXPECT_FALSE(musicSource->mute());
    EXPECT_EQ(s.light->shadows, ShadowMode::None);
    EXPECT_FALSE(s.volume->activeSelf());
    for (auto* l : s.layers) EXPECT_FALSE(l->enabled());
    EXPECT_EQ(vehicleSettings().mobileInputMode(), MobileInputMode::TouchButtons);
    // The gameplay scene has its own reward; this panel offers none there.
    EXPECT_EQ(ads().countOf("loadRewarded"), 0);
    EXPECT_EQ(registrations(), 0);
}

TEST_F(SettingsTest, SavedChoicesAreAppliedAtStart) {
    settings().setInt(GameConstants::isSoundActive, 0);
    settings().setInt(GameConstants::isShadowActive, 0);
    s.panel->isGP = true;
    // The volume and layers are switched off first; otherwise finding them on would not show that
    // the panel did it.
    s.volume->setActive(false);
    for (auto* l : s.layers) l->setEnabled(false);
    open();

    EXPECT_TRUE(musicSource->mute());
    expectShows(s.sound, 1, "sound");
    // The light was built with soft shadows, so Hard shows that the panel sets a mode of its own
    // and does not just keep what it found.
    EXPECT_EQ(s.light->shadows, ShadowMode::Hard);
    EXPECT_TRUE(s.volume->activeSelf());
    for (auto* l : s.layers) EXPECT_TRUE(l->enabled());
    expectShows(s.graphics, 1, "graphics");
    EXPECT_EQ(settings().getInt(GameConstants::isSoundActive, -1), 0);
    EXPECT_EQ(settings().getInt(GameConstants::isShadowActive, -1), 0);
}

TEST_F(SettingsTest, WithoutTheMusicObjectTheStartStopsWithOneError) {
    // An inactive music object counts as missing when the panel looks for it.
    music->setActive(false);
    open();

    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logMentions("Settings"));
    EXPECT_TRUE(logMentions("Music"));
    // Neither key exists, which shows that the start ends at the music, before either default is
    // saved.
    EXPECT_FALSE(settings().hasKey(GameConstants::isSoundActive));
    EXPECT_FALSE(settings().hasKey(GameConstants::isShadowActive));
}

// ---- sound and shadows ---------------------------------------------------------------

TEST_F(SettingsTest, SoundButtonsMuteAndUnmuteTheMusicAndSaveTheChoice) {
    open();
    ASSERT_TRUE(click(*s.openSettings));

    ASSERT_TRUE(click(*s.soundOff));
    EXPECT_TRUE(musicSource->mute());
    EXPECT_FALSE(musicSource->audible());
    EXPECT_EQ(settings().getInt(GameConstants::isSoundActive, -1), 0);
    expectShows(s.sound, 1, "muted");

    // This click lands on sound[1], which took the place of sound[0] when the music was muted.
    ASSERT_TRUE(click(*s.soundOn));
    EXPECT_FALSE(musicSource->mute());
    EXPECT_TRUE(musicSource->audible());
    EXPECT_EQ(settings().getInt(GameConstants::isSoundActive, -1), 1);
    expectShows(s.sound, 0, "playing");
}

TEST_F(SettingsTest, ShadowsOnInAMenuTouchesNoLightAndReachesTheNextGameplayScene) {
    open();
    ASSERT_TRUE(click(*s.openSettings));
    ASSERT_TRUE(click(*s.shadowsOn));

    EXPECT_EQ(settings().getInt(GameConstants::isShadowActive, -1), 0);
    expectShows(s.graphics, 1, "graphics");
    // In a menu the click changes the saved value and the buttons; the light keeps the mode it was
    // built with.
    EXPECT_EQ(s.light->shadows, ShadowMode::Soft);

    // Replaces the fixture's GamePlay with one whose volume and layers start switched off, so that
    // finding them on must be the work of the new panel.
    engine.registerScene("GamePlay", [this](platform::Scene& scene) {
        menu_testing::addMusic(scene);
        gp = buildSettings(menu_testing::addCanvas(scene), true);
        gp.volume->setActive(false);
        for (auto* l : gp.layers) l->setEnabled(false);
    });
    toGamePlay();
    EXPECT_EQ(gp.light->shadows, ShadowMode::Hard);
    EXPECT_TRUE(gp.volume->activeSelf());
    for (auto* l : gp.layers) EXPECT_TRUE(l->enabled());
    expectShows(gp.graphics, 1, "graphics in play");
}

TEST_F(SettingsTest, ShadowsOffInTheGameplaySceneDisablesEveryLayer) {
    // A saved 0 makes the start switch everything on and show graphics[1], the element that
    // carries the button clicked below. With the default of 1 that button would be hidden and the
    // world already off.
    settings().setInt(GameConstants::isShadowActive, 0);
    s.panel->isGP = true;
    open();
    ASSERT_TRUE(click(*s.openSettings));
    ASSERT_TRUE(click(*s.shadowsOff));

    EXPECT_EQ(s.light->shadows, ShadowMode::None);
    EXPECT_FALSE(s.volume->activeSelf());
    for (auto* l : s.layers) EXPECT_FALSE(l->enabled());
    EXPECT_EQ(settings().getInt(GameConstants::isShadowActive, -1), 1);
    expectShows(s.graphics, 0, "graphics");
}

// ---- control scheme ---------------------------------------------------------------------

struct ControlCase {
    // Passed to setControlType: 1, 2 and 3 pick touch buttons, steering wheel and tilt, and the
    // other values in the table fall back to touch buttons.
    int value;
    MobileInputMode mode;
    // The pair that shows its element 1: 0 touch buttons, 1 steering wheel, 2 tilt.
    int chosen;
};

// One panel runs through the rows in order, so the order matters: 5 follows 3, and the fallback
// must therefore really move the mode and the highlight away from tilt.
const ControlCase kControlCases[] = {
    {1, MobileInputMode::TouchButtons, 0}, {2, MobileInputMode::SteeringWheel, 1},
    {3, MobileInputMode::Tilt, 2},         {5, MobileInputMode::TouchButtons, 0},
    {0, MobileInputMode::TouchButtons, 0}, {-1, MobileInputMode::TouchButtons, 0},
};

// Checks that exactly one scheme is highlighted. With chosen 1, for example, steer must show
// element 1 while lr and tilt show element 0.
void expectChosen(const SettingsObjects& o, int chosen) {
    expectShows(o.lr, chosen == 0 ? 1 : 0, "touch buttons");
    expectShows(o.steer, chosen == 1 ? 1 : 0, "steering wheel");
    expectShows(o.tilt, chosen == 2 ? 1 : 0, "tilt");
}

TEST_F(SettingsTest, ControlTypeInTheGameplaySceneSetsTheInputModeAndHighlightsOnePair) {
    s.panel->isGP = true;
    open();
    for (const ControlCase& c : kControlCases) {
        SCOPED_TRACE(c.value);
        s.panel->setControlType(c.value);
        // The number is stored as given, even when it is unknown: after 5 the choice reads 5
        // although the mode is TouchButtons.
        EXPECT_EQ(GameConstants::activeControlType, c.value);
        EXPECT_EQ(vehicleSettings().mobileInputMode(), c.mode);
        expectChosen(s, c.chosen);
    }
}

TEST_F(SettingsTest, ControlTypeInAMenuChangesOnlyTheButtonsAndTheChoice) {
    open();
    // Set after the start so that it is the value each row must leave untouched, including the
    // rows that would select another mode in play.
    vehicleSettings().setMobileInputMode(MobileInputMode::Tilt);
    for (const ControlCase& c : kControlCases) {
        SCOPED_TRACE(c.value);
        s.panel->setControlType(c.value);
        EXPECT_EQ(GameConstants::activeControlType, c.value);
        EXPECT_EQ(vehicleSettings().mobileInputMode(), MobileInputMode::Tilt);
        expectChosen(s, c.chosen);
    }
}

TEST_F(SettingsTest, SteeringChosenInAMenuReachesTheVehiclesWhenPlayStarts) {
    open();
    ASSERT_TRUE(click(*s.openSettings));
    ASSERT_TRUE(click(*s.steeringWheel));
    EXPECT_EQ(GameConstants::activeControlType, 2);
    expectChosen(s, 1);
    // The click has changed the choice and the buttons only; the vehicles still have the mode they
    // had before it.
    EXPECT_EQ(vehicleSettings().mobileInputMode(), MobileInputMode::TouchButtons);

    toGamePlay();
    // The new panel was never clicked. It takes the 2 left in activeControlType when it starts and
    // passes it on to the vehicles.
    EXPECT_EQ(vehicleSettings().mobileInputMode(), MobileInputMode::SteeringWheel);
    expectChosen(gp, 1);
}

TEST_F(SettingsTest, AnUnknownSchemeFromAMenuStartsPlayOnTouchButtons) {
    open();
    s.panel->setControlType(5);
    // Tilt is set so that TouchButtons after the load can come only from the gameplay panel's
    // fallback.
    vehicleSettings().setMobileInputMode(MobileInputMode::Tilt);

    toGamePlay();
    // The fallback does not rewrite the stored choice, which is still 5.
    EXPECT_EQ(GameConstants::activeControlType, 5);
    EXPECT_EQ(vehicleSettings().mobileInputMode(), MobileInputMode::TouchButtons);
    expectChosen(gp, 0);
}

// ---- panels and coins ------------------------------------------------------------------

TEST_F(SettingsTest, PanelButtonsShowAndHideTheirPanels) {
    open();
    ASSERT_TRUE(click(*s.openSettings));
    EXPECT_TRUE(s.settingsPanel->activeSelf());
    // Each closing button is part of the panel it hides, so it can be clicked only between opening
    // and closing.
    ASSERT_TRUE(click(*s.closeSettings));
    EXPECT_FALSE(s.settingsPanel->activeSelf());

    ASSERT_TRUE(click(*s.openConfirm));
    EXPECT_TRUE(s.confirmPanel->activeSelf());
    ASSERT_TRUE(click(*s.closeConfirm));
    EXPECT_FALSE(s.confirmPanel->activeSelf());
}

TEST_F(SettingsTest, CoinDisplayFollowsTheSavedCoinsRoundedHalfToEven) {
    struct Case {
        float saved;
        const char* shown;
    };
    // Halves are exact in a float, so these are true ties: 234.5 goes down to 234 and 235.5 up to
    // 236, where rounding halves up would give 235 for the first. 99.49 is simply nearest to 99,
    // and a balance that is not a number shows as 0.
    const Case cases[] = {{234.5f, "234"}, {235.5f, "236"}, {436.5f, "436"}, {437.5f, "438"},
                          {0.0f, "0"},     {99.49f, "99"},  {-2.5f, "-2"},   {std::nanf(""), "0"}};
    open();
    EXPECT_EQ(s.playerCurrency->text, "0") << "no coins saved";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        settings().setFloat(GameConstants::currency, c.saved);
        // The text follows a frame, not the write itself.
        frame();
        EXPECT_EQ(s.playerCurrency->text, c.shown);
    }
}

// ---- the rewarded video of the menus -----------------------------------------------------

TEST_F(SettingsTest, TwoVideosInOneVisitPayTwoHundredEach) {
    settings().setFloat(GameConstants::currency, 100.0f);
    // The ads must be ready before the panel starts, since it asks for its first video then.
    initialiseAds(true, quickVideos());
    open();
    runFor(1.9);
    EXPECT_EQ(registrations(), 0) << "registered 2 s after the load request";
    // Brings the wait to about 2.1 s, just past the 2 s delay.
    runFor(0.2);
    ASSERT_EQ(registrations(), 1);

    watchVideo();
    EXPECT_EQ(coins(), 300.0f);
    EXPECT_FALSE(s.confirmPanel->activeSelf());
    EXPECT_EQ(registrations(), 0) << "withdrawn until the next load's delay is over";
    EXPECT_EQ(s.playerCurrency->text, "300");

    // The payout led to a new load request, so the same 2 s delay runs again before the second
    // video can pay. The balance then goes from 300 to 500.
    runFor(2.1);
    ASSERT_EQ(registrations(), 1);
    watchVideo();
    EXPECT_EQ(coins(), 500.0f);
    EXPECT_EQ(ads().countOf("rewardedCompleted"), 2);
}

TEST_F(SettingsTest, RepeatedLoadRequestsStillRegisterOnceSoOneVideoPaysOnce) {
    settings().setFloat(GameConstants::currency, 100.0f);
    initialiseAds(true, quickVideos());
    open();
    // With the request made at the start and the direct listener call after the loop, the panel
    // gets five chances to register. It must still end up with one registration, so the balance
    // becomes 300 and not a multiple of 200 more.
    for (int i = 0; i < 3; ++i) {
        s.panel->loadRewardedVideo();
        frames(10);
    }
    s.panel->loadRewardListener();
    runFor(2.5);
    ASSERT_EQ(registrations(), 1);

    watchVideo();
    EXPECT_EQ(coins(), 300.0f);
}

TEST_F(SettingsTest, ThePayoutIsInStorageAtOnce) {
    // A separate engine whose saved data can be read back from storage; the fixture's own scene is
    // never started here.
    menu_testing::DiskEngine disk;
    disk.engine.beginScene("Settings");
    platform::Scene& scene = disk.engine.activeScene();
    menu_testing::addMusic(scene);
    SettingsObjects d = buildSettings(menu_testing::addCanvas(scene), false);
    disk.ads().setConfig(quickVideos());
    disk.ads().initialize(true);
    disk.engine.settings().setFloat(GameConstants::currency, 100.0f);
    disk.engine.startBuiltScene();
    disk.runner.runUntilGameTime(2.5);
    // The 100 coins are so far only in memory. Without this check, the later value could have been
    // stored by something other than the payout.
    ASSERT_FALSE(disk.readBack()->hasKey(GameConstants::currency));

    ASSERT_TRUE(disk.click(*d.openConfirm));
    ASSERT_TRUE(disk.click(*d.watch));
    disk.runner.runFrame();

    EXPECT_EQ(disk.readBack()->getFloat(GameConstants::currency, -1.0f), 300.0f);
}

TEST_F(SettingsTest, NoVideoWritesTheMessageAndRequestsNothing) {
    platform::AdServiceConfig noFill = quickVideos();
    // No video ever arrives, however long the test waits.
    noFill.rewardedFill = false;
    settings().setFloat(GameConstants::currency, 100.0f);
    initialiseAds(true, noFill);
    open();
    runFor(2.5);
    ASSERT_TRUE(click(*s.openConfirm));
    // Drops the entries from the start and the load, leaving only the calls that the click makes.
    ads().clearJournal();

    ASSERT_TRUE(click(*s.watch));
    EXPECT_EQ(s.rewardText->text, kNoReward);
    // The whole journal is compared, so a show call or a new load request would fail the test.
    EXPECT_EQ(ads().journalKinds(), std::vector<std::string>{"isRewardedAvailable"});
    frames(5);
    EXPECT_EQ(coins(), 100.0f);
}

TEST_F(SettingsTest, AVideoFinishedAfterTheMenuWasLeftPaysNothing) {
    platform::AdServiceConfig longVideo = quickVideos();
    // Long enough for the video to be still running when the scene changes; finishRewarded() then
    // ends it by hand.
    longVideo.rewardedVideoDuration = 30.0;
    settings().setFloat(GameConstants::currency, 100.0f);
    initialiseAds(true, longVideo);
    open();
    runFor(2.5);
    ASSERT_TRUE(click(*s.openConfirm));
    ASSERT_TRUE(click(*s.watch));
    ASSERT_TRUE(ads().rewardedShowing());

    engine.loadScene("ModeSelection");
    frame();
    ads().finishRewarded();
    frames(2);

    EXPECT_EQ(ads().countOf("rewardedCompleted"), 1);
    EXPECT_EQ(coins(), 100.0f);
    // Counts the registrations of all owners, because registrations() would follow s.panel into a
    // scene that has been left.
    EXPECT_EQ(ads().rewardedCompletion().registrationCount(), 0);
}

TEST_F(SettingsTest, ARewardOnCoinsThatAreNotANumberStartsFromNone) {
    settings().setFloat(GameConstants::currency, std::numeric_limits<float>::quiet_NaN());
    initialiseAds(true, quickVideos());
    open();
    runFor(2.5);
    watchVideo();
    // Adding 200 to NaN would give NaN again, so the payout has to count such a balance as 0.
    EXPECT_EQ(coins(), 200.0f);
}

}  // namespace
