/*
 * Puts the panels of the gameplay scene and the ad area on one canvas and hands them to the
 * gameplay manager. Apart from the loading panel, they come from titled(), which gives a shade and
 * a box: text and buttons go in the box, and the shade goes into a manager field. A press calls a
 * manager method, except on NEXT, which carries its own code to load the scene again. The builders
 * run in turn while the scene is made, so a button may use a manager field that a later builder
 * fills, as long as it reads it on the press.
 */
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

// Centred on a 1920 by 1080 screen: 360 is left on either side of the width and 140 above and
// below the height.
constexpr Rect kPanel{360, 140, 1200, 800};
constexpr int kNativePlacement = 8;

// Button slots along the bottom of a panel, left to right, and a second row above them.
Rect slot(int i, int row = 0) {
    // Slots are 340 wide with a gap of 30. Slot 2 starts at 60 + 2 * 370 = 800 and ends at 1140,
    // which leaves the same margin of 60 on the right of the 1200-wide box. Row 1 lies at y 490,
    // 150 higher than row 0.
    return Rect{60.0f + i * 370.0f, 640.0f - row * 150.0f, 340.0f, 120.0f};
}

// A panel with the screen to itself; its contents go in the box, the shade is what shows and hides.
kit::Modal titled(const std::string& name, platform::GameObject& layer, const std::string& title) {
    const kit::Modal m = kit::modal(name, kPanel, layer);
    // The title object takes its name from the panel, so PausePanel gets a PausePanelTitle.
    kit::text(name + "Title", Rect{0, 40, 1200, 120}, *m.box, title, {kit::look::titleSize, kit::look::gold});
    return m;
}

// How the keys treat a panel's button: where the focus lands first, and which one the back key presses.
enum class Keys { None, First, Back, FirstAndBack };

struct ButtonSpec {
    const char* name;
    const char* label;
    platform::Colour colour;
    // Takes no arguments, so a button whose method needs one, such as toggleConfirmPanel(true), is
    // made with kit::actionButton directly.
    Op op;
    // Left out of a spec, this is zero, which is Keys::None.
    Keys keys{};
};

// FirstAndBack passes both tests and None neither. The same button is returned, so the call can
// wrap the one that makes it.
platform::Button& withKeys(platform::Button& b, Keys keys) {
    if (keys == Keys::First || keys == Keys::FirstAndBack) kit::focusFirst(b);
    if (keys == Keys::Back || keys == Keys::FirstAndBack) kit::answersBack(b);
    return b;
}

// The order of the specs is the order on screen, without gaps. A row holds three: a fourth would
// start at x 1170 and run far past the box's edge at 1200.
void buttons(platform::GameObject& panel, GamePlayManager& gpm, std::initializer_list<ButtonSpec> specs,
             int row = 0) {
    int i = 0;
    for (const ButtonSpec& s : specs) {
        withKeys(kit::actionButton(s.name, slot(i++, row), panel, s.label, s.colour, gpm, s.op), s.keys);
    }
}

// RESUME has both the first focus and the back key, so neither key leaves or restarts the level
// unless the focus is moved first.
void pausePanel(platform::GameObject& layer, GamePlayManager& gpm) {
    const kit::Modal p = titled(names::kPausePanel, layer, "PAUSED");
    buttons(*p.box, gpm,
            {{names::kPauseRestart, "RESTART", kit::look::neutral, &GamePlayManager::restartGameWithAd},
             {names::kResume, "RESUME", kit::look::accept, &GamePlayManager::resumeGame, Keys::FirstAndBack},
             {names::kPauseHome, "MENU", kit::look::cancel, &GamePlayManager::toMainMenuWithAd}});
    gpm.pausePanel = *p.shade;
}

void failurePanels(platform::GameObject& layer, GamePlayManager& gpm) {
    const kit::Modal fail = titled(names::kFailPanel, layer, "LEVEL FAILED");
    // Starts empty; the manager keeps the label so that the cause can be written into it later.
    gpm.failCauseText =
        kit::text(names::kFailCause, Rect{60, 220, 1080, 120}, *fail.box, "", {52, kit::look::text});
    // This panel leaves the middle slot free, which buttons() cannot do, so its two buttons are
    // placed by hand.
    withKeys(kit::actionButton(names::kFailRestart, slot(0), *fail.box, "RETRY", kit::look::accept, gpm,
                               &GamePlayManager::restartGame),
             Keys::First);
    // The last argument is handed to the method on a press: MENU asks for the confirmation with
    // true, and NO below puts it away with false. Back therefore opens the question here and does
    // not leave the level at once.
    withKeys(kit::actionButton(names::kFailHome, slot(2), *fail.box, "MENU", kit::look::cancel, gpm,
                               &GamePlayManager::toggleConfirmPanel, true),
             Keys::Back);
    gpm.levelFailPanel = *fail.shade;

    const kit::Modal confirm = titled(names::kFailConfirmPanel, layer, "LEAVE THE LEVEL?");
    kit::actionButton(names::kConfirmYes, slot(0), *confirm.box, "YES", kit::look::cancel, gpm,
                      &GamePlayManager::toMainMenu);
    // Focus and back both rest on NO, so leaving takes a deliberate move to YES.
    withKeys(kit::actionButton(names::kConfirmNo, slot(2), *confirm.box, "NO", kit::look::accept, gpm,
                               &GamePlayManager::toggleConfirmPanel, false),
             Keys::FirstAndBack);
    gpm.confirmPanel = *confirm.shade;
}

// The level number has moved on by the time this panel shows: playing the scene again plays the next.
void nextButton(platform::GameObject& panel, GamePlayManager& gpm) {
    auto& next = kit::focusFirst(kit::button(names::kNext, slot(1), panel, "NEXT", kit::look::accept));
    // The listener outlives this call, so it keeps its own copy of the reference to the manager.
    // It looks up loadingPanel on the press: smallPanels fills that field after this button is
    // made.
    platform::Ref<GamePlayManager> ref(gpm);
    next.onClick.addListener([ref] {
        GamePlayManager& m = ref.get();
        m.loadingPanel->setActive(true);
        // The time scale belongs to the engine and not to the scene, so it is put back to normal
        // before the load.
        m.engine().time().setTimeScale(1.0f);
        m.engine().loadScene(m.engine().activeScene().name());
    });
    gpm.nextBtn = next.gameObject();
}

// The bottom row is filled from three places: REPLAY in slot 0, NEXT in slot 1 with the first
// focus, MENU in slot 2 with the back key. LEVELS and GARAGE go in row 1, above the first two. A
// new button must avoid those slots.
void completionPanel(platform::GameObject& layer, GamePlayManager& gpm) {
    const kit::Modal m = titled(names::kCompletePanel, layer, "LEVEL COMPLETE");
    platform::GameObject& p = *m.box;
    gpm.currencyText = kit::text(names::kRewardLine, Rect{0, 200, 1200, 100}, p, "", {56, kit::look::text});
    nextButton(p, gpm);
    kit::actionButton(names::kCompleteRestart, slot(0), p, "REPLAY", kit::look::neutral, gpm,
                      &GamePlayManager::restartGame);
    kit::answersBack(kit::actionButton(names::kCompleteHome, slot(2), p, "MENU", kit::look::cancel, gpm,
                                       &GamePlayManager::toMainMenu));
    buttons(p, gpm,
            {{names::kCompleteLevels, "LEVELS", kit::look::button, &GamePlayManager::gotoLevelSelection},
             {names::kCompleteGarage, "GARAGE", kit::look::button, &GamePlayManager::toVehicleSelection}},
            1);
    // Sits in the top right corner, outside the slots, and has neither the focus nor the back key:
    // back goes to the menu and does not close the panel.
    kit::actionButton(names::kCompleteClose, Rect{1080, 20, 100, 100}, p, "X", kit::look::cancel, gpm,
                      &GamePlayManager::toggleComplatePanel, false);
    gpm.levelCompletePanel = *m.shade;
}

// Over the completion panel: it opens on top of it.
void smallPanels(platform::GameObject& layer, GamePlayManager& gpm) {
    const kit::Modal rate = titled(names::kRatePanel, layer, "ENJOYING THE GAME?");
    withKeys(kit::actionButton(names::kRate, slot(0), *rate.box, "RATE US", kit::look::accept, gpm,
                               &GamePlayManager::RateUs),
             Keys::First);
    withKeys(kit::actionButton(names::kRateLater, slot(2), *rate.box, "LATER", kit::look::neutral, gpm,
                               &GamePlayManager::toggleRatePanel, false),
             Keys::Back);
    gpm.rateUsPanel = *rate.shade;

    const kit::Modal unlock = titled(names::kUnlockPanel, layer, "NEW TRUCK UNLOCKED");
    withKeys(kit::actionButton(names::kUnlockClose, slot(1), *unlock.box, "OK", kit::look::accept, gpm,
                               &GamePlayManager::toggleUnlockPanel, false),
             Keys::FirstAndBack);
    gpm.unlockPanel = *unlock.shade;

    const kit::Modal fuel = titled(names::kFuelDialog, layer, "FUEL STATION");
    // These prices are only text. The two methods below are given no amount, so a change here does
    // not alter what they charge.
    kit::text("FuelPrices", Rect{0, 220, 1200, 200}, *fuel.box, "Half tank: 50 coins\nFull tank: 100 coins");
    buttons(
        *fuel.box, gpm,
        {{names::kHalfTank, "HALF TANK", kit::look::button, &GamePlayManager::halfTank},
         {names::kFullTank, "FULL TANK", kit::look::accept, &GamePlayManager::fullTank, Keys::First},
         {names::kFuelClose, "NO THANKS", kit::look::cancel, &GamePlayManager::fuelDialogOff, Keys::Back}});
    gpm.fuelDialog = *fuel.shade;

    // Has no box and no buttons, so the panel itself goes to the manager instead of a shade.
    auto& loading = kit::panel(names::kLoadingPanel, kit::kFullScreen, layer, false, kit::look::shade);
    kit::text("LoadingText", Rect{0, 480, 1920, 120}, loading, "LOADING...", {kit::look::titleSize});
    gpm.loadingPanel = loading;
}

// Beside the panels, not on one: whichever panel is up, the ad shows in this area.
void nativeAdArea(platform::GameObject& layer, GamePlayManager& gpm) {
    // Starts at x 1580, 20 to the right of the panels' edge at 360 + 1200 = 1560, and level with
    // their top, so the two do not overlap.
    auto& area = kit::screenObject("NativeAd", Rect{1580, 140, 320, 400}, layer);
    // The view is switched off, not its object, and the object is what the manager gets.
    area.addComponent<platform::NativeAdView>(kNativePlacement).setEnabled(false);
    gpm.nativeAd = area;
}

}  // namespace

void buildGamePlayPanels(platform::Scene& scene, GamePlayManager& gpm) {
    // The 10 lies between the objective dialog's canvas at 5 and the screen fade's at 20.
    auto& layer = kit::canvas(scene, "PanelCanvas", 10);
    pausePanel(layer, gpm);
    failurePanels(layer, gpm);
    completionPanel(layer, gpm);
    smallPanels(layer, gpm);
    nativeAdArea(layer, gpm);
}

}  // namespace tanker
