/*
 * Lays out the settings modal, the free-coins confirm modal and the coin box, and ties them all to
 * one Settings component. buildSettingsPanel creates that component first, because the helpers
 * need it as the target of their buttons and as the holder of the labels they make. The rows come
 * from settings_rows::build, and the main modal's height follows from their number. Both modals
 * share one canvas, apart from the caller's screen, which gets only the coin box and the open
 * button.
 */
#include "scenes/settings_panel_builder.h"

#include "scenes/scene_names.h"
#include "scenes/settings_rows.h"
#include "scenes/ui_kit.h"

namespace tanker::menu_scenes {

namespace {

namespace b = scene_names::buttons;
namespace look = ui_kit::look;
using platform::Rect;

// The rows, then the two buttons below them.
constexpr float kButtonsTop = settings_rows::kTop + settings_rows::kStep * settings_rows::kRows + 20.0f;
// Centred on a height of 1080. With five rows starting at 140 and 110 apart, the buttons start at
// 140 + 550 + 20 = 710, so the box is 860 high and its top is at 540 - 430 = 110.
constexpr Rect kBox{360.0f, 1080.0f * 0.5f - (kButtonsTop + 150.0f) * 0.5f, 1200.0f, kButtonsTop + 150.0f};

void mainPanel(platform::GameObject& panel, Settings& s) {
    // Music on or off, the two volumes under it, graphics, the control schemes, then the buttons.
    ui_kit::text("SettingsTitle", Rect{0.0f, 20.0f, 1200.0f, 100.0f}, panel, "SETTINGS",
                 {64, look::gold, platform::TextAnchor::MiddleCenter, true});
    settings_rows::build(panel, s);
    ui_kit::actionButton(b::kFreeCoins, Rect{60.0f, kButtonsTop, 480.0f, 110.0f}, panel, "FREE COINS",
                         look::gold, s, &Settings::toggleConfirmScreen, true);
    ui_kit::answersBack(ui_kit::actionButton(b::kCloseSettings, Rect{660.0f, kButtonsTop, 480.0f, 110.0f},
                                             panel, "CLOSE", look::cancel, s, &Settings::toggleSettingsScreen,
                                             false));
}

void confirmPanel(platform::GameObject& panel, Settings& s) {
    ui_kit::text("ConfirmQuestion", Rect{40.0f, 40.0f, 720.0f, 160.0f}, panel,
                 "Watch a video and get 200 coins?",
                 {44, look::text, platform::TextAnchor::MiddleCenter, true});
    // Starts empty; s.rewardText is the handle through which the text can be set later.
    s.rewardText = ui_kit::text("RewardText", Rect{40.0f, 200.0f, 720.0f, 100.0f}, panel, "",
                                {32, look::gold, platform::TextAnchor::MiddleCenter, false});
    ui_kit::focusFirst(ui_kit::actionButton(b::kWatchVideo, Rect{40.0f, 330.0f, 340.0f, 130.0f}, panel,
                                            "WATCH", look::accept, s, &Settings::ShowPlexaRewarded));
    ui_kit::answersBack(ui_kit::actionButton(b::kCloseConfirm, Rect{420.0f, 330.0f, 340.0f, 130.0f}, panel,
                                             "CLOSE", look::cancel, s, &Settings::toggleConfirmScreen,
                                             false));
}

void coinDisplay(platform::GameObject& screen, Settings& s) {
    platform::GameObject& box =
        ui_kit::image("CoinsBox", Rect{1500.0f, 40.0f, 380.0f, 100.0f}, screen, look::panel, {}, false)
            .gameObject();
    ui_kit::text("CoinsIcon", Rect{20.0f, 0.0f, 100.0f, 100.0f}, box, "$",
                 {60, look::gold, platform::TextAnchor::MiddleCenter, true});
    // Reads "0" until something writes a balance through s.playerCurrency.
    s.playerCurrency = ui_kit::text(scene_names::screens::kCoins, Rect{120.0f, 0.0f, 240.0f, 100.0f}, box,
                                    "0", {56, look::gold, platform::TextAnchor::MiddleRight, true});
}

}  // namespace

Settings& buildSettingsPanel(platform::Scene& scene, platform::GameObject& screen,
                             platform::GameObject& sun) {
    // Has to exist before any button is made, since each one is bound to `s` as it is created.
    Settings& s = scene.createObject("SettingsManager").addComponent<Settings>();
    s.isGP = false;
    s.directionalLight = sun;
    coinDisplay(screen, s);
    ui_kit::actionButton(b::kOpenSettings, Rect{1560.0f, ui_kit::kBottomRowTop, 320.0f, 110.0f}, screen,
                         "SETTINGS", look::neutral, s, &Settings::toggleSettingsScreen, true);

    platform::GameObject& layer = ui_kit::canvas(scene, "SettingsCanvas", 3);
    const ui_kit::Modal settings = ui_kit::modal(scene_names::screens::kSettingsPanel, kBox, layer);
    mainPanel(*settings.box, s);
    const ui_kit::Modal confirm =
        ui_kit::modal(scene_names::screens::kConfirmPanel, Rect{560.0f, 290.0f, 800.0f, 500.0f}, layer);
    confirmPanel(*confirm.box, s);
    // The content went onto each modal's box, but Settings is given the shade, so that is the
    // object it holds as its panel.
    s.settingsPanel = *settings.shade;
    s.confirmPanel = *confirm.shade;
    return s;
}

}  // namespace tanker::menu_scenes
