#include "scenes/menu_scenes.h"

#include <string>

#include "game/menus/level_selection.h"
#include "game/menus/main_menu.h"
#include "game/menus/mode_selection.h"
#include "game/menus/privacy_policy.h"
#include "game/menus/vehicle_selection.h"
#include "game/state/game_constants.h"
#include "platform/engine.h"
#include "scenes/menu_kit.h"
#include "scenes/scene_names.h"
#include "scenes/settings_panel_builder.h"
#include "scenes/shop_scene_builder.h"
#include "scenes/ui_kit.h"

namespace tanker::menu_scenes {

namespace {

namespace b = scene_names::buttons;
namespace screens = scene_names::screens;
namespace look = ui_kit::look;
using platform::Rect;

constexpr const char* kPrivacyLink = "https://tankerworks.example/privacy";
// Where a dialog sits: the middle of the screen.
constexpr Rect kDialog{560.0f, 290.0f, 800.0f, 500.0f};
// The bottom row stays clear of the banner's strip below it.
constexpr Rect kBottomLeft{40.0f, ui_kit::kBottomRowTop, 320.0f, 110.0f};
constexpr Rect kBottomSecond{400.0f, ui_kit::kBottomRowTop, 320.0f, 110.0f};
// The main menu's truck faces the camera three-quarters on.
constexpr float kTruckHeading = 80.0f;

// Where the camera stands and what it looks at.
struct View {
    platform::Vec3 position;
    platform::Vec3 lookAt;
};
// The display disc in the middle of the picture.
const View kCentred{{6.0f, 3.5f, 9.0f}, {0.0f, 1.2f, 0.0f}};
// The disc on the right, beside the buttons of a screen laid out on the left.
const View kMenuView{{7.5f, 4.2f, 11.0f}, {4.2f, 1.2f, -2.6f}};
const View kLevelsView{{10.0f, 5.2f, 14.5f}, {8.6f, 1.0f, -6.0f}};
// The garage's truck right of the middle, between its arrows, with the stats panel on the left.
const View kGarageView{{8.0f, 4.4f, 12.0f}, {1.45f, 1.0f, -1.0f}};

// Camera, sun, music and click sound, in the order every menu needs them (music first: the
// settings panel looks it up at start).
struct MenuBasics {
    platform::GameObject* sun = nullptr;
    platform::AudioSource* click = nullptr;
};

MenuBasics basics(platform::Scene& scene, platform::Colour ground, const View& view = kCentred) {
    menu_kit::prepare(scene);
    menu_kit::music(scene);
    MenuBasics m;
    m.click = &menu_kit::clickSound(scene);
    menu_kit::camera(scene, view.position, view.lookAt);
    m.sun = &menu_kit::sun(scene);
    menu_kit::stage(scene, ground);
    return m;
}

// ---- main menu --------------------------------------------------------------------

// A column on the left, leaving the right half to the chosen truck.
void homeButtons(platform::GameObject& screen, MainMenu& menu) {
    ui_kit::focusFirst(ui_kit::actionButton(b::kPlay, Rect{40.0f, 200.0f, 680.0f, 160.0f}, screen, "PLAY",
                                            look::accept, menu, &MainMenu::toModeSelection));
    ui_kit::actionButton(b::kLevels, Rect{40.0f, 390.0f, 680.0f, 110.0f}, screen, "LEVELS", look::button,
                         menu, &MainMenu::toLevelSelection);
    ui_kit::actionButton(b::kShop, Rect{40.0f, 520.0f, 680.0f, 110.0f}, screen, "GARAGE", look::button, menu,
                         &MainMenu::toCharacterSelection);
    ui_kit::actionButton(b::kShowroom, Rect{40.0f, 650.0f, 680.0f, 110.0f}, screen, "SHOWROOM", look::button,
                         menu, &MainMenu::toVehicleSelection);
    ui_kit::actionButton(b::kRateUs, kBottomLeft, screen, "RATE US", look::neutral, menu, &MainMenu::RateUs);
    ui_kit::actionButton(b::kMoreApps, kBottomSecond, screen, "MORE GAMES", look::neutral, menu,
                         &MainMenu::MoreApps);
}

// The back key again, while it is up, asks again (the menu answers it), so neither button answers it.
platform::GameObject& exitPrompt(platform::Scene& scene, MainMenu& menu) {
    platform::GameObject& layer = ui_kit::canvas(scene, "ExitCanvas", 5);
    const ui_kit::Modal prompt = ui_kit::modal(screens::kExitPanel, kDialog, layer);
    platform::GameObject& panel = *prompt.box;
    ui_kit::text("ExitQuestion", Rect{40.0f, 60.0f, 720.0f, 200.0f}, panel, "Do you want to quit the game?",
                 {52, look::text, platform::TextAnchor::MiddleCenter, true});
    ui_kit::actionButton(b::kExitYes, Rect{40.0f, 330.0f, 340.0f, 130.0f}, panel, "YES", look::cancel, menu,
                         &MainMenu::YesExit);
    ui_kit::focusFirst(ui_kit::actionButton(b::kExitNo, Rect{420.0f, 330.0f, 340.0f, 130.0f}, panel, "NO",
                                            look::accept, menu, &MainMenu::NoResumePlay));
    return *prompt.shade;
}

// Shown as the scene opens; the component hides it once consent is stored or given.
void consentPanel(platform::Scene& scene) {
    platform::GameObject& layer = ui_kit::canvas(scene, "ConsentCanvas", 10);
    PrivacyPolicy& policy = layer.addComponent<PrivacyPolicy>();
    platform::GameObject& shade =
        ui_kit::panel(screens::kPrivacyPanel, ui_kit::kFullScreen, layer, true, look::shade);
    platform::GameObject& box =
        ui_kit::image("PrivacyBox", Rect{360.0f, 190.0f, 1200.0f, 700.0f}, shade, look::dialog).gameObject();
    ui_kit::text("PrivacyTitle", Rect{0.0f, 30.0f, 1200.0f, 100.0f}, box, "YOUR PRIVACY",
                 {64, look::gold, platform::TextAnchor::MiddleCenter, true});
    ui_kit::text("PrivacyBody", Rect{60.0f, 150.0f, 1080.0f, 260.0f}, box,
                 "We use ads to keep this game free. Accept to allow personalised ads, or decline to see "
                 "general ones. You can read our privacy policy at any time.",
                 {40, look::text, platform::TextAnchor::MiddleCenter, false});
    ui_kit::actionButton(b::kPolicyLink, Rect{360.0f, 420.0f, 480.0f, 90.0f}, box, "PRIVACY POLICY",
                         look::neutral, policy, &PrivacyPolicy::visitWebsite);
    ui_kit::actionButton(b::kDeclinePolicy, Rect{80.0f, 550.0f, 480.0f, 120.0f}, box, "DECLINE", look::cancel,
                         policy, &PrivacyPolicy::declinePolicy);
    ui_kit::focusFirst(ui_kit::actionButton(b::kAcceptPolicy, Rect{640.0f, 550.0f, 480.0f, 120.0f}, box,
                                            "ACCEPT", look::accept, policy, &PrivacyPolicy::acceptPolicy));
    policy.privacyPanel = shade;
    policy.privacyLink = kPrivacyLink;
}

// ---- level selection --------------------------------------------------------------

constexpr int kLevels = 8;

// Four by two on the left, leaving the right to the chosen vehicle.
Rect levelCell(int index) {
    const float x = 40.0f + 310.0f * static_cast<float>(index % 4);
    const float y = 210.0f + 310.0f * static_cast<float>(index / 4);
    return {x, y, 280.0f, 270.0f};
}

// Where a card says whether its level is locked or done, under the level's name.
constexpr Rect kBadge{20.0f, 150.0f, 240.0f, 90.0f};

// The lock lets the pointer through, so a press on a locked level reaches the button and the
// component answers it with the locked panel.
platform::GameObject& levelButton(platform::GameObject& screen, LevelSelection& levels, int n,
                                  bool completed) {
    const Rect cell = levelCell(n - 1);
    platform::Button& btn = ui_kit::button(b::levelButton(n), cell, screen, "", look::button);
    ui_kit::onClick(btn, levels, &LevelSelection::selectLevel, n);
    ui_kit::text(b::levelButton(n) + "Name", Rect{0.0f, 30.0f, cell.width, 90.0f}, btn.gameObject(),
                 "LEVEL " + std::to_string(n),
                 {look::buttonSize, look::text, platform::TextAnchor::MiddleCenter, true});
    platform::GameObject& lock = ui_kit::image(screens::levelLock(n), kBadge, btn.gameObject(),
                                               platform::Colour{0.0f, 0.0f, 0.0f, 0.65f}, {}, false)
                                     .gameObject();
    ui_kit::text(screens::levelLock(n) + "Text", Rect{0.0f, 0.0f, kBadge.width, kBadge.height}, lock,
                 "LOCKED", {36, look::gold, platform::TextAnchor::MiddleCenter, true});
    // Done is decided as the screen is built: the saved progress does not change while it is up.
    if (completed) {
        platform::GameObject& done =
            ui_kit::image(screens::levelDone(n), kBadge, btn.gameObject(), look::accept, {}, false)
                .gameObject();
        ui_kit::text(screens::levelDone(n) + "Text", Rect{0.0f, 0.0f, kBadge.width, kBadge.height}, done,
                     "\u2713 DONE", {36, look::text, platform::TextAnchor::MiddleCenter, true});
    }
    return lock;
}

platform::GameObject& lockedPanel(platform::Scene& scene) {
    platform::GameObject& layer = ui_kit::canvas(scene, "LockedCanvas", 5);
    const ui_kit::Modal locked = ui_kit::modal(screens::kLockedPanel, kDialog, layer);
    ui_kit::text("LockedMessage", Rect{40.0f, 40.0f, 720.0f, 260.0f}, *locked.box,
                 "This level is locked.\nComplete the level before it first!",
                 {48, look::text, platform::TextAnchor::MiddleCenter, true});
    platform::Button& ok =
        ui_kit::button(b::kLockedClose, Rect{230.0f, 340.0f, 340.0f, 120.0f}, *locked.box, "OK");
    ui_kit::hideOnClick(ui_kit::answersBack(ok), *locked.shade);
    return *locked.shade;
}

}  // namespace

void buildMainMenuScene(platform::Scene& scene, const std::vector<level_data::TruckData>& trucks) {
    const MenuBasics m = basics(scene, {0.3f, 0.42f, 0.25f, 1.0f}, kMenuView);
    menu_kit::chosenTruck(scene, trucks, kTruckHeading);
    platform::GameObject& screen = ui_kit::canvas(scene, "MenuCanvas", 0);
    menu_kit::title(screen, "TANKER");
    MainMenu& menu = scene.createObject("MainMenu").addComponent<MainMenu>();
    menu.btnSound = *m.click;
    homeButtons(screen, menu);
    buildSettingsPanel(scene, screen, *m.sun);
    menu.exitPanel = exitPrompt(scene, menu);
    consentPanel(scene);
}

void buildModeSelectionScene(platform::Scene& scene) {
    const MenuBasics m = basics(scene, {0.35f, 0.35f, 0.38f, 1.0f});
    platform::GameObject& screen = ui_kit::canvas(scene, "ModeCanvas", 0);
    menu_kit::title(screen, "SELECT MODE");
    ModeSelection& mode = scene.createObject("ModeSelection").addComponent<ModeSelection>();
    mode.btnSound = *m.click;
    mode.loading = menu_kit::loadingScreen(scene);
    ui_kit::focusFirst(ui_kit::actionButton(b::kCareer, Rect{300.0f, 360.0f, 600.0f, 320.0f}, screen,
                                            "CAREER", look::accept, mode, &ModeSelection::toLevelSelection));
    ui_kit::actionButton(b::kFreeRoam, Rect{1020.0f, 360.0f, 600.0f, 320.0f}, screen, "FREE ROAM",
                         look::button, mode, &ModeSelection::toVehicleSelection);
    ui_kit::answersBack(ui_kit::actionButton(b::kModeBack, kBottomLeft, screen, "BACK", look::neutral, mode,
                                             &ModeSelection::toMainMenu));
}

void buildLevelSelectionScene(platform::Scene& scene) {
    const MenuBasics m = basics(scene, {0.35f, 0.35f, 0.38f, 1.0f}, kLevelsView);
    menu_kit::chosenVehicle(scene);
    platform::GameObject& screen = ui_kit::canvas(scene, "LevelCanvas", 0);
    menu_kit::title(screen, "SELECT LEVEL");
    LevelSelection& levels = scene.createObject("LevelSelection").addComponent<LevelSelection>();
    levels.btnSound = *m.click;
    // A level is done once the next one is unlocked (finishing a level unlocks the next).
    const int unlocked = scene.engine().settings().getInt(GameConstants::unlockedLevels, 1);
    for (int n = 1; n <= kLevels; ++n) levels.locks.push_back(levelButton(screen, levels, n, n < unlocked));
    ui_kit::answersBack(ui_kit::actionButton(b::kLevelBack, kBottomLeft, screen, "BACK", look::neutral,
                                             levels, &LevelSelection::toModeSelection));
    ui_kit::actionButton(b::kLevelHome, kBottomSecond, screen, "HOME", look::neutral, levels,
                         &LevelSelection::toMainMenu);
    levels.lockedPanel = lockedPanel(scene);
    levels.loading = menu_kit::loadingScreen(scene);
}

void buildCharacterSelectionScene(platform::Scene& scene, const std::vector<level_data::TruckData>& trucks) {
    const MenuBasics m = basics(scene, {0.35f, 0.35f, 0.38f, 1.0f}, kGarageView);
    buildShop(scene, *m.click, trucks);
}

void buildVehicleSelectionScene(platform::Scene& scene) {
    const MenuBasics m = basics(scene, {0.35f, 0.35f, 0.38f, 1.0f});
    platform::GameObject& screen = ui_kit::canvas(scene, "VehicleCanvas", 0);
    menu_kit::title(screen, "SHOWROOM");
    platform::GameObject& holder = scene.createObject("VehicleSelection");
    VehicleSelection& chooser = holder.addComponent<VehicleSelection>();
    chooser.btnSound = *m.click;
    const menu_kit::ShowroomPair pair = menu_kit::showroomPair(scene);
    chooser.largeCar = *pair.large;
    chooser.smallCar = *pair.small;
    chooser.carName = ui_kit::text(screens::kCarName, Rect{560.0f, 190.0f, 800.0f, 110.0f}, screen, "",
                                   {64, look::text, platform::TextAnchor::MiddleCenter, true});
    ui_kit::actionButton(b::kVehiclePrev, Rect{40.0f, 440.0f, 180.0f, 200.0f}, screen, "<", look::button,
                         chooser, &VehicleSelection::prevCar);
    ui_kit::actionButton(b::kVehicleNext, Rect{1700.0f, 440.0f, 180.0f, 200.0f}, screen, ">", look::button,
                         chooser, &VehicleSelection::nextCar);
    ui_kit::answersBack(ui_kit::actionButton(b::kVehicleBack, kBottomLeft, screen, "BACK", look::neutral,
                                             chooser, &VehicleSelection::toMainMenu));
    ui_kit::focusFirst(ui_kit::actionButton(b::kVehicleGo, Rect{1460.0f, 830.0f, 420.0f, 130.0f}, screen,
                                            "GO", look::accept, chooser,
                                            &VehicleSelection::toLevelSelection));
}

}  // namespace tanker::menu_scenes
