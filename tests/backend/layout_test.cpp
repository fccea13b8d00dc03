// Every screen of the game, as a player reaches it, at window shapes from
// 800x600 to 2560x1440 (4:3, 16:9 and 21:9): nothing collides, nothing runs out
// of its place, nothing sits in the banner's strip while the banner shows,
// nothing lies under the notice of where a screenshot went, and what is under a
// panel is dimmed. The driving screen's groups keep to the window's edges and
// corners at every shape, as far from them as in a 16:9 window. With
// TANKER_WINDOW_TEST_SHOTS set to a folder every screen is also written there
// at every size, for a person to look at.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "backend/sdl_gl/window_runner.h"
#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "game/state/settings.h"
#include "game_window.h"
#include "layout_check.h"
#include "platform/minimap/mini_map.h"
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

// The edges of the window a group keeps to.
enum Edges { kLeft = 1, kRight = 2, kTop = 4, kBottom = 8 };
struct Kept {
    std::string name;
    int edges;
};
// What on the driving screen keeps to an edge or a corner: the readings and the skip button top left, the
// countdown and the speed at the top, the mini-map, its distance and the side buttons top right.
const std::vector<Kept> kDrivingCorners = {{g::kCash, kLeft | kTop},
                                           {"FuelGroup", kLeft | kTop},
                                           {g::kHits, kLeft | kTop},
                                           {g::kSkipLevel, kLeft | kTop},
                                           {"TimeMain", kTop},
                                           {g::kSpeedometer, kTop},
                                           {"MiniMapFrame", kRight | kTop},
                                           {"CheckpointDistanceBacking", kRight | kTop},
                                           {g::kPause, kRight | kTop},
                                           {g::kResetCar, kRight | kTop},
                                           {g::kChangeControls, kRight | kTop}};
// The on-screen steering and pedals, named for the test: the areas on the left and on the right half.
const char* const kSteering = "the on-screen steering";
const char* const kPedals = "the on-screen pedals";
// Nothing comes nearer the window's edge than this, in canvas pixels.
constexpr float kSafeMargin = 20.0f;

std::vector<Kept> with(std::vector<Kept> list, const std::vector<Kept>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}

class LayoutTest : public testing::Test {
protected:
    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }

    // The screen as it stands, at every size: no collisions; the screens a player should see; and the
    // groups that keep to the window's edges as far from them as at 16:9.
    void check(const std::string& screen, const std::vector<std::string>& mustShow = {},
               const std::vector<Kept>& kept = {}) {
        SDL_Window* window = game.session().window().window();
        std::map<std::string, std::vector<Gaps>> gaps;
        std::vector<std::string> sizes;
        for (const Size& s : kSizes) {
            SDL_SetWindowSize(window, s.width, s.height);
            game.session().pollEvents();
            int w = 0, h = 0;
            game.session().window().size(w, h);
            ASSERT_EQ(w, s.width) << "the window takes the size asked for";
            sizes.push_back(std::to_string(w) + "x" + std::to_string(h));
            for (const Kept& k : kept) gaps[k.name].push_back(gapsOf(k.name, w, h));
            checkMiniMapFollowsItsFrame(screen, w, h);
            layout_testing::LayoutCheck layout(game.engine(), game.session().fonts(), w, h,
                                               &game.session().input(),
                                               noticeShown_ ? &game.session().message() : nullptr);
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
        checkKept(screen, kept, gaps, sizes);
    }

    // How far a group lies from the window's four edges, in canvas pixels.
    struct Gaps {
        float left, right, top, bottom;
    };
    platform::Rect keptRect(const std::string& name) {
        if (name != kSteering && name != kPedals) {
            return game.named(name).requireComponent<platform::ScreenRect>().worldRect();
        }
        // The bounds of the on-screen controls on that side of the middle.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const platform::Rect& r : game.session().input().controls().shownAreas()) {
            if ((r.center().x < 960.0f) != (name == kSteering)) continue;
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.width);
            y1 = std::max(y1, r.y + r.height);
        }
        return x0 <= x1 ? platform::Rect{x0, y0, x1 - x0, y1 - y0} : platform::Rect{};
    }
    Gaps gapsOf(const std::string& name, int w, int h) {
        const platform::Rect r = keptRect(name);
        const platform::Rect win = platform::CanvasViewport(w, h).windowInCanvas();
        return {r.x - win.x, win.x + win.width - r.x - r.width, r.y - win.y,
                win.y + win.height - r.y - r.height};
    }
    // Every edge a group keeps to is as far from it at every size as in the 16:9 window, and never nearer
    // than the safe margin.
    void checkKept(const std::string& screen, const std::vector<Kept>& kept,
                   std::map<std::string, std::vector<Gaps>>& gaps, const std::vector<std::string>& sizes) {
        const auto wide = std::find(sizes.begin(), sizes.end(), "1920x1080");
        ASSERT_NE(wide, sizes.end());
        const std::size_t reference = static_cast<std::size_t>(wide - sizes.begin());
        const struct {
            int edge;
            const char* name;
            float Gaps::*gap;
        } edges[] = {{kLeft, "left", &Gaps::left},
                     {kRight, "right", &Gaps::right},
                     {kTop, "top", &Gaps::top},
                     {kBottom, "bottom", &Gaps::bottom}};
        for (const Kept& k : kept) {
            const std::vector<Gaps>& g = gaps[k.name];
            for (std::size_t i = 0; i < g.size(); ++i) {
                for (const auto& e : edges) {
                    if (!(k.edges & e.edge)) continue;
                    EXPECT_NEAR(g[i].*e.gap, g[reference].*e.gap, 1.0f)
                        << screen << " at " << sizes[i] << ": '" << k.name << "' is not as near the window's "
                        << e.name << " edge as at 16:9";
                    EXPECT_GE(g[i].*e.gap, kSafeMargin)
                        << screen << " at " << sizes[i] << ": '" << k.name
                        << "' is within the safe margin of the " << e.name << " edge";
                }
            }
        }
    }
    // The mini-map draws where its frame is, wherever the window's shape puts the frame.
    void checkMiniMapFollowsItsFrame(const std::string& screen, int w, int h) {
        for (platform::MiniMap* map : game.engine().findObjectsOfType<platform::MiniMap>()) {
            const auto* frame = map->gameObject().getComponent<platform::ScreenRect>();
            if (!frame) continue;
            const platform::Rect a = map->shownRect(), b = frame->worldRect();
            EXPECT_TRUE(std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f && a.width == b.width &&
                        a.height == b.height)
                << screen << " at " << w << "x" << h << ": the mini-map draws at "
                << layout_testing::describe(a) << ", its frame is at " << layout_testing::describe(b);
        }
    }
    // F12's notice of where the picture went, as a player sees it for a few seconds: on the driving screen
    // it covers nothing. (Over a menu it may lie over the title for those seconds.)
    void sayWhereAShotWent() {
        ASSERT_TRUE(game.session().saveScreenshot().has_value());
        ASSERT_FALSE(game.session().message().showing().empty());
        noticeShown_ = true;
    }
    // A screenshot folder as deep as one in a player's home.
    static void screenshotsAtHome(platform::sdl_gl::WindowOptions& o, const std::filesystem::path& data) {
        o.screenshotFolder = data / "home" / "a-player" / ".local" / "share" / "tanker" / "screenshots";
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
    bool noticeShown_ = false;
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
    game.open(
        1280, 720, [](platform::SettingsStore& s) { s.setInt(tanker::GameConstants::unlockedLevels, 2); },
        [&](platform::sdl_gl::WindowOptions& o) { screenshotsAtHome(o, game.dataFolder()); });
    ASSERT_TRUE(game.intoLevel(2));
    check("mission dialog", {g::kDialogClose, g::kDialogText});
    press(g::kDialogClose);
    game.frames(2);
    game.closeAds();
    sayWhereAShotWent();
    check("driving by keys", {g::kPause, g::kResetCar, g::kFuelGauge, g::kCountdown}, kDrivingCorners);
    touchTheRoad();
    ASSERT_TRUE(game.session().input().controls().visible());
    sayWhereAShotWent();
    check("driving by touch", {g::kPause},
          with(kDrivingCorners, {{kSteering, kLeft | kBottom}, {kPedals, kRight | kBottom}}));
    standAtTheCrane();
    ASSERT_TRUE(game.shown(g::kHarbourPanel));
    sayWhereAShotWent();
    check("at the crane", {g::kCraneSliders[0], g::kForkSlider, g::kDrillToggle},
          with(kDrivingCorners, {{g::kHarbourPanel, kBottom}}));
    game.named(g::kSpray).setActive(true);
    sayWhereAShotWent();
    check("a fire in reach", {g::kSpray},
          with(kDrivingCorners, {{g::kSpray, kRight | kBottom}, {g::kHarbourPanel, kBottom}}));
    game.named(g::kSpray).setActive(false);
    game.named(g::kStuckHint).setActive(true);
    sayWhereAShotWent();
    check("stuck", {"StuckHintText"}, with(kDrivingCorners, {{g::kStuckHint, kTop}}));
    game.named(g::kStuckHint).setActive(false);
    noticeShown_ = false;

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
    check("free roam", {g::kPause, g::kFuelGauge},
          {{g::kCash, kLeft | kTop},
           {"FuelGroup", kLeft | kTop},
           {"TimeMain", kTop},
           {g::kPause, kRight | kTop}});
}

}  // namespace
