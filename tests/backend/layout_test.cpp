// Every screen of the game, as a player reaches it, at window shapes from
// 800x600 to 2560x1440 (4:3, 16:9 and 21:9): nothing collides, nothing runs out
// of its place, nothing sits in the banner's strip while the banner shows,
// and what is under a panel is dimmed. With TANKER_WINDOW_TEST_SHOTS set to a
// folder every screen is also written there at every size, for a person to
// look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "backend/sdl_gl/window_runner.h"
#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "game/state/settings.h"
#include "game_window.h"
#include "layout_check.h"
#include "platform/physics/rigidbody.h"
#include "platform/settings_store.h"
#include "scenes/shipped_gameplay.h"
#include "scenes/truck_factory.h"

namespace {

namespace b = tanker::scene_names::buttons;
namespace screens = tanker::scene_names::screens;
namespace n = tanker::scene_names;
namespace g = tanker::gameplay_names;
using window_testing::GameWindow;

struct Size {
    int width, height;
};
// 4:3, 16:9 and 21:9, from the smallest window the game supports to a large desktop.
const Size kSizes[] = {{800, 600},   {1024, 768},  {1280, 720}, {1920, 1080},
                       {2560, 1440}, {2560, 1080}, {1720, 720}};

class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }

    // The screen as it stands, at every size: no collisions; and the screens a player should see.
    void check(const std::string& screen, const std::vector<std::string>& mustShow = {}) {
        SDL_Window* window = game.session().window().window();
        for (const Size& s : kSizes) {
            SDL_SetWindowSize(window, s.width, s.height);
            game.session().pollEvents();
            int w = 0, h = 0;
            game.session().window().size(w, h);
            ASSERT_EQ(w, s.width) << "the window takes the size asked for";
            layout_testing::LayoutCheck layout(game.engine(), game.session().fonts(), w, h,
                                               &game.session().input());
            for (const std::string& p : layout.problems()) {
                ADD_FAILURE() << screen << " at " << w << "x" << h << ": " << p;
            }
            const std::vector<std::string> live = layout.liveNames();
            for (const std::string& name : mustShow) {
                EXPECT_NE(std::find(live.begin(), live.end(), name), live.end())
                    << screen << " at " << w << "x" << h << ": '" << name << "' is not to be seen";
            }
            if (std::getenv("TANKER_WINDOW_TEST_SHOTS")) {
                game.session().render();
                game.capture(screen + "-" + std::to_string(w) + "x" + std::to_string(h));
            }
        }
        SDL_SetWindowSize(window, 1280, 720);
        game.session().pollEvents();
    }
    void press(const std::string& name) {
        ASSERT_TRUE(game.press(name)) << name << " in " << game.sceneName();
    }
    tanker::Settings& settings() {
        auto* s = game.engine().findObjectOfType<tanker::Settings>();
        if (!s) throw std::runtime_error("no settings panel in " + game.sceneName());
        return *s;
    }
    // The banner is up a moment after the consent is answered.
    void waitForBanner() {
        ASSERT_TRUE(
            game.waitFor([&] { return game.engine().service<platform::AdService>().bannerVisible(); }, 200));
    }
    // Stands the truck still on the road by the crane, as a player stops there.
    void standAtTheCrane() {
        const auto& map = scene_testing::world().map;
        const scene_testing::RoadPoint road = scene_testing::nearestRoadPoint(map, map.crane.position);
        auto* truck = game.truck();
        ASSERT_NE(truck, nullptr);
        truck->gameObject().requireComponent<platform::Rigidbody>().setKinematic(true);
        truck->transform().setPosition(road.at + platform::Vec3{0.0f, tanker::kTruckRideHeight, 0.0f});
        truck->transform().setRotation(platform::lookRotation(road.along));
        game.frames(3);
    }
    void intoPlay() {
        ASSERT_TRUE(game.waitForScene(n::kGamePlay, 900));
        ASSERT_TRUE(game.runFor(3.0));
        game.closeAds();
    }
    // A finger on the road: the on-screen controls come up as a touch player's would.
    void touchTheRoad() {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.fingerId = 5;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.45f;
        game.session().input().handle(e);
        e.type = SDL_FINGERUP;
        game.session().input().handle(e);
        game.frames(2);
    }

    GameWindow game;
};

TEST_F(LayoutTest, TheMenusAtEveryShape) {
    game.open(1280, 720, [](platform::SettingsStore& s) {
        s.setInt(tanker::GameConstants::unlockedLevels, 4);
        s.setFloat(tanker::GameConstants::currency, 650.0f);
        s.setInt(tanker::GameConstants::car2, 1);
    });
    game.frames(3);
    check("consent", {b::kAcceptPolicy, b::kDeclinePolicy, b::kPolicyLink});
    press(b::kAcceptPolicy);
    waitForBanner();
    check("home", {b::kPlay, b::kLevels, b::kShop, b::kShowroom, b::kRateUs, b::kMoreApps, b::kOpenSettings,
                   screens::kCoins});
    press(b::kOpenSettings);
    check("settings",
          {b::kSoundOn, b::kGraphicsLow, b::kControlButtonsChosen, b::kFreeCoins, b::kCloseSettings});
    press(b::kGraphicsLow);
    press(b::kControlTilt);
    press(b::kSoundOn);
    check("settings changed", {b::kSoundOff, b::kGraphicsHigh, b::kControlTiltChosen});
    press(b::kFreeCoins);
    settings().rewardText->text = "No Reward At the Moment Or No Internet!";
    check("reward offer", {b::kWatchVideo, b::kCloseConfirm, "RewardText"});
    press(b::kCloseConfirm);
    press(b::kCloseSettings);
    settings().toggleConfirmScreen(false);
    game.engine().input().tapKey(platform::Key::Escape);
    game.frames(2);
    game.closeAds();
    check("exit prompt", {b::kExitYes, b::kExitNo});
    press(b::kExitNo);

    press(b::kLevels);
    ASSERT_TRUE(game.waitForScene(n::kLevelSelection));
    game.frames(2);
    game.closeAds();
    check("levels", {b::levelButton(1), b::levelButton(8), b::kLevelBack, b::kLevelHome});
    press(b::levelButton(6));
    check("level locked", {b::kLockedClose});
    press(b::kLockedClose);
    press(b::levelButton(1));
    ASSERT_TRUE(game.waitForScene(n::kCharacterSelection));
    game.frames(2);
    check("garage truck 1", {b::kShopPlay, b::kShopNext, b::kShopPrev, b::kShopBack, b::kShopHome});
    press(b::kShopNext);
    check("garage truck 2", {b::kUnlock, screens::kPrice});
    press(b::kUnlock);
    check("garage not enough coins", {b::kNotEnoughClose, screens::kNotEnoughText});
    press(b::kNotEnoughClose);
    press(b::kShopNext);
    check("garage truck 3, owned", {b::kShopPlay});
    press(b::kShopNext);
    check("garage truck 4", {b::kUnlock});
    press(b::kShopBack);
    ASSERT_TRUE(game.waitForScene(n::kModeSelection));
    game.frames(2);
    check("modes", {b::kCareer, b::kFreeRoam, b::kModeBack});
    press(b::kModeBack);
    ASSERT_TRUE(game.waitForScene(n::kMainMenu));
    game.frames(2);
    press(b::kShowroom);
    ASSERT_TRUE(game.waitForScene(n::kVehicleSelection));
    game.frames(2);
    game.closeAds();
    check("showroom", {b::kVehicleNext, b::kVehiclePrev, b::kVehicleGo, b::kVehicleBack, screens::kCarName});
}

TEST_F(LayoutTest, ALevelAtEveryShape) {
    game.open(1280, 720,
              [](platform::SettingsStore& s) { s.setInt(tanker::GameConstants::unlockedLevels, 2); });
    ASSERT_TRUE(game.intoLevel(2));
    check("mission dialog", {g::kDialogClose, g::kDialogText});
    press(g::kDialogClose);
    game.frames(2);
    game.closeAds();
    check("driving by keys", {g::kPause, g::kResetCar, g::kFuelGauge, g::kCountdown});
    touchTheRoad();
    ASSERT_TRUE(game.session().input().controls().visible());
    check("driving by touch", {g::kPause});
    standAtTheCrane();
    ASSERT_TRUE(game.shown(g::kHarbourPanel));
    check("at the crane", {g::kCraneSliders[0], g::kForkSlider, g::kDrillToggle});
    game.named(g::kSpray).setActive(true);
    check("a fire in reach", {g::kSpray});
    game.named(g::kSpray).setActive(false);

    press(g::kPause);
    check("paused", {g::kResume, g::kPauseRestart, g::kPauseHome, "PauseSettingsButton"});
    press("PauseSettingsButton");
    check("paused settings", {b::kSoundOn, b::kCloseSettings});
    press(b::kCloseSettings);
    press(g::kResume);
    game.frames(2);

    game.manager()->fuelDialog->setActive(true);
    check("fuel station", {g::kHalfTank, g::kFullTank, g::kFuelClose});
    game.manager()->fuelDialogOff();

    game.manager()->failLevel(tanker::FailureCause::CargoBox);
    game.frames(2);
    game.closeAds();
    check("level failed", {g::kFailRestart, g::kFailHome, g::kFailCause});
    press(g::kFailHome);
    check("leave the level?", {g::kConfirmYes, g::kConfirmNo});
}

TEST_F(LayoutTest, TheEndOfALevelAtEveryShape) {
    game.open(1280, 720);
    ASSERT_TRUE(game.drivingLevel(1));
    game.manager()->LevelComplete();
    game.frames(2);
    game.closeAds();
    check("level complete", {g::kNext, g::kCompleteRestart, g::kCompleteHome, g::kCompleteLevels,
                             g::kCompleteGarage, g::kRewardLine});
    game.manager()->rateUsPanel->setActive(true);
    check("rate us", {g::kRate, g::kRateLater});
    game.manager()->rateUsPanel->setActive(false);
    game.manager()->unlockPanel->setActive(true);
    check("truck unlocked", {g::kUnlockClose});
}

TEST_F(LayoutTest, FreeRoamAtEveryShape) {
    game.open(1280, 720);
    game.frames(2);
    press(b::kAcceptPolicy);
    press(b::kPlay);
    ASSERT_TRUE(game.waitForScene(n::kModeSelection));
    game.frames(2);
    game.closeAds();
    press(b::kFreeRoam);
    ASSERT_TRUE(game.waitForScene(n::kCharacterSelection));
    game.frames(2);
    press(b::kShopPlay);
    intoPlay();
    press(g::kDialogClose);
    game.frames(2);
    game.closeAds();
    check("free roam", {g::kPause, g::kFuelGauge});
}

}  // namespace
