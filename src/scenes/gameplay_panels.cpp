#include "scenes/gameplay_panels.h"

#include <string>

#include "game/gameplay/game_play_manager.h"
#include "platform/ads/native_ad_view.h"
#include "platform/engine.h"
#include "platform/ui/screen_rect.h"
#include "scenes/gameplay_names.h"
#include "scenes/ui_kit.h"

namespace tanker {
namespace {

namespace kit = ui_kit;
namespace names = gameplay_names;
using platform::Rect;
using Op = void (GamePlayManager::*)();

constexpr Rect kPanel{360, 140, 1200, 800};
constexpr int kNativePlacement = 8;

// Button slots along the bottom of a panel, left to right, and a second row above them.
Rect slot(int i, int row = 0) {
    return Rect{60.0f + i * 370.0f, 640.0f - row * 150.0f, 340.0f, 120.0f};
}

platform::GameObject& titled(const std::string& name, platform::GameObject& layer, const std::string& title) {
    auto& p = kit::panel(name, kPanel, layer);
    kit::text(name + "Title", Rect{0, 40, 1200, 120}, p, title, {kit::look::titleSize, kit::look::gold});
    return p;
}

struct ButtonSpec {
    const char* name;
    const char* label;
    platform::Colour colour;
    Op op;
};

void buttons(platform::GameObject& panel, GamePlayManager& gpm, std::initializer_list<ButtonSpec> specs,
             int row = 0) {
    int i = 0;
    for (const ButtonSpec& s : specs) {
        kit::actionButton(s.name, slot(i++, row), panel, s.label, s.colour, gpm, s.op);
    }
}

void pausePanel(platform::GameObject& layer, GamePlayManager& gpm) {
    auto& p = titled(names::kPausePanel, layer, "PAUSED");
    buttons(p, gpm,
            {{names::kPauseRestart, "RESTART", kit::look::neutral, &GamePlayManager::restartGameWithAd},
             {names::kResume, "RESUME", kit::look::accept, &GamePlayManager::resumeGame},
             {names::kPauseHome, "MENU", kit::look::cancel, &GamePlayManager::toMainMenuWithAd}});
    gpm.pausePanel = p;
}

void failurePanels(platform::GameObject& layer, GamePlayManager& gpm) {
    auto& fail = titled(names::kFailPanel, layer, "LEVEL FAILED");
    kit::actionButton(names::kFailRestart, slot(0), fail, "RETRY", kit::look::accept, gpm,
                      &GamePlayManager::restartGame);
    kit::actionButton(names::kFailHome, slot(2), fail, "MENU", kit::look::cancel, gpm,
                      &GamePlayManager::toggleConfirmPanel, true);
    gpm.levelFailPanel = fail;

    auto& confirm = titled(names::kFailConfirmPanel, layer, "LEAVE THE LEVEL?");
    kit::actionButton(names::kConfirmYes, slot(0), confirm, "YES", kit::look::cancel, gpm,
                      &GamePlayManager::toMainMenu);
    kit::actionButton(names::kConfirmNo, slot(2), confirm, "NO", kit::look::accept, gpm,
                      &GamePlayManager::toggleConfirmPanel, false);
    gpm.confirmPanel = confirm;
}

// The level number has moved on by the time this panel shows: playing the scene again plays the next.
void nextButton(platform::GameObject& panel, GamePlayManager& gpm) {
    auto& next = kit::button(names::kNext, slot(1), panel, "NEXT", kit::look::accept);
    platform::Ref<GamePlayManager> ref(gpm);
    next.onClick.addListener([ref] {
        GamePlayManager& m = ref.get();
        m.loadingPanel->setActive(true);
        m.engine().time().setTimeScale(1.0f);
        m.engine().loadScene(m.engine().activeScene().name());
    });
    gpm.nextBtn = next.gameObject();
}

void completionPanel(platform::GameObject& layer, GamePlayManager& gpm) {
    auto& p = titled(names::kCompletePanel, layer, "LEVEL COMPLETE");
    gpm.currencyText = kit::text(names::kRewardLine, Rect{0, 200, 1200, 100}, p, "", {56, kit::look::text});
    nextButton(p, gpm);
    kit::actionButton(names::kCompleteRestart, slot(0), p, "REPLAY", kit::look::neutral, gpm,
                      &GamePlayManager::restartGame);
    kit::actionButton(names::kCompleteHome, slot(2), p, "MENU", kit::look::cancel, gpm,
                      &GamePlayManager::toMainMenu);
    buttons(p, gpm,
            {{names::kCompleteLevels, "LEVELS", kit::look::button, &GamePlayManager::gotoLevelSelection},
             {names::kCompleteGarage, "GARAGE", kit::look::button, &GamePlayManager::toVehicleSelection}},
            1);
    kit::actionButton(names::kCompleteClose, Rect{1080, 20, 100, 100}, p, "X", kit::look::cancel, gpm,
                      &GamePlayManager::toggleComplatePanel, false);
    gpm.levelCompletePanel = p;
}

// Over the completion panel: it opens on top of it.
void smallPanels(platform::GameObject& layer, GamePlayManager& gpm) {
    auto& rate = titled(names::kRatePanel, layer, "ENJOYING THE GAME?");
    kit::actionButton(names::kRate, slot(0), rate, "RATE US", kit::look::accept, gpm,
                      &GamePlayManager::RateUs);
    kit::actionButton(names::kRateLater, slot(2), rate, "LATER", kit::look::neutral, gpm,
                      &GamePlayManager::toggleRatePanel, false);
    gpm.rateUsPanel = rate;

    auto& unlock = titled(names::kUnlockPanel, layer, "NEW TRUCK UNLOCKED");
    kit::actionButton(names::kUnlockClose, slot(1), unlock, "OK", kit::look::accept, gpm,
                      &GamePlayManager::toggleUnlockPanel, false);
    gpm.unlockPanel = unlock;

    auto& fuel = titled(names::kFuelDialog, layer, "FUEL STATION");
    kit::text("FuelPrices", Rect{0, 220, 1200, 200}, fuel, "Half tank: 50 coins\nFull tank: 100 coins");
    buttons(fuel, gpm,
            {{names::kHalfTank, "HALF TANK", kit::look::button, &GamePlayManager::halfTank},
             {names::kFullTank, "FULL TANK", kit::look::accept, &GamePlayManager::fullTank},
             {names::kFuelClose, "NO THANKS", kit::look::cancel, &GamePlayManager::fuelDialogOff}});
    gpm.fuelDialog = fuel;

    auto& loading = kit::panel(names::kLoadingPanel, kit::kFullScreen, layer, false, kit::look::shade);
    kit::text("LoadingText", Rect{0, 480, 1920, 120}, loading, "LOADING...", {kit::look::titleSize});
    gpm.loadingPanel = loading;
}

// Beside the panels, not on one: whichever panel is up, the ad shows in this area.
void nativeAdArea(platform::GameObject& layer, GamePlayManager& gpm) {
    auto& area = kit::screenObject("NativeAd", Rect{1580, 140, 320, 400}, layer);
    area.addComponent<platform::NativeAdView>(kNativePlacement).setEnabled(false);
    gpm.nativeAd = area;
}

}  // namespace

void buildGamePlayPanels(platform::Scene& scene, GamePlayManager& gpm) {
    auto& layer = kit::canvas(scene, "PanelCanvas", 10);
    pausePanel(layer, gpm);
    failurePanels(layer, gpm);
    completionPanel(layer, gpm);
    smallPanels(layer, gpm);
    nativeAdArea(layer, gpm);
}

}  // namespace tanker
