#include "scenes/settings_panel_builder.h"

#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace tanker::menu_scenes {

namespace {

namespace b = scene_names::buttons;
namespace look = ui_kit::look;
using platform::Rect;

constexpr float kPairWidth = 300.0f;
constexpr float kRowHeight = 110.0f;

using Pair = platform::CheckedArray<platform::Ref<platform::GameObject>>;

void rowLabel(platform::GameObject& panel, float y, const char* text) {
    ui_kit::text(std::string(text) + "Label", Rect{60.0f, y, 300.0f, kRowHeight}, panel, text,
                 {look::bodySize + 4, look::text, platform::TextAnchor::MiddleLeft, true});
}

// Element 0 shown in one state, element 1 in the other; each press flips the state.
Pair toggle(platform::GameObject& panel, float y, Settings& s, const char* name0, const char* name1,
            const char* label0, const char* label1, void (Settings::*method)(bool)) {
    const Rect where{400.0f, y, kPairWidth * 2.0f, kRowHeight};
    platform::Button& first = ui_kit::button(name0, where, panel, label0, look::accept);
    ui_kit::onClick(first, s, method, false);
    platform::Button& second = ui_kit::button(name1, where, panel, label1, look::neutral);
    ui_kit::onClick(second, s, method, true);
    Pair p;
    p.push_back(first.gameObject());
    p.push_back(second.gameObject());
    return p;
}

// Element 0 when the scheme is not chosen (press to choose it), element 1 when it is.
Pair scheme(platform::GameObject& panel, int index, Settings& s, const char* name, const char* chosenName,
            const char* label) {
    const Rect where{400.0f + 260.0f * static_cast<float>(index), 470.0f, 240.0f, kRowHeight};
    platform::Button& pick = ui_kit::button(name, where, panel, label, look::neutral, look::bodySize);
    ui_kit::onClick(pick, s, &Settings::setControlType, index + 1);
    platform::Button& chosen = ui_kit::button(chosenName, where, panel, label, look::accept, look::bodySize);
    ui_kit::onClick(chosen, s, &Settings::setControlType, index + 1);
    Pair p;
    p.push_back(pick.gameObject());
    p.push_back(chosen.gameObject());
    return p;
}

void mainPanel(platform::GameObject& panel, Settings& s) {
    ui_kit::text("SettingsTitle", Rect{0.0f, 20.0f, 1200.0f, 100.0f}, panel, "SETTINGS",
                 {64, look::gold, platform::TextAnchor::MiddleCenter, true});
    rowLabel(panel, 170.0f, "Music");
    s.soundBtn = toggle(panel, 170.0f, s, b::kSoundOn, b::kSoundOff, "ON", "OFF", &Settings::toggleSound);
    rowLabel(panel, 320.0f, "Graphics");
    s.graphicsBtn =
        toggle(panel, 320.0f, s, b::kGraphicsLow, b::kGraphicsHigh, "LOW", "HIGH", &Settings::toggleShadows);
    rowLabel(panel, 470.0f, "Controls");
    s.LRBtn = scheme(panel, 0, s, b::kControlButtons, b::kControlButtonsChosen, "BUTTONS");
    s.steerBtn = scheme(panel, 1, s, b::kControlWheel, b::kControlWheelChosen, "WHEEL");
    s.tiltBtn = scheme(panel, 2, s, b::kControlTilt, b::kControlTiltChosen, "TILT");
    ui_kit::actionButton(b::kFreeCoins, Rect{60.0f, 640.0f, 480.0f, 120.0f}, panel, "FREE COINS", look::gold,
                         s, &Settings::toggleConfirmScreen, true);
    ui_kit::answersBack(ui_kit::actionButton(b::kCloseSettings, Rect{660.0f, 640.0f, 480.0f, 120.0f}, panel,
                                             "CLOSE", look::cancel, s, &Settings::toggleSettingsScreen,
                                             false));
}

void confirmPanel(platform::GameObject& panel, Settings& s) {
    ui_kit::text("ConfirmQuestion", Rect{40.0f, 40.0f, 720.0f, 160.0f}, panel,
                 "Watch a video and get 200 coins?",
                 {44, look::text, platform::TextAnchor::MiddleCenter, true});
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
    s.playerCurrency = ui_kit::text(scene_names::screens::kCoins, Rect{120.0f, 0.0f, 240.0f, 100.0f}, box,
                                    "0", {56, look::gold, platform::TextAnchor::MiddleRight, true});
}

}  // namespace

Settings& buildSettingsPanel(platform::Scene& scene, platform::GameObject& screen,
                             platform::GameObject& sun) {
    Settings& s = scene.createObject("SettingsManager").addComponent<Settings>();
    s.isGP = false;
    s.directionalLight = sun;
    coinDisplay(screen, s);
    ui_kit::actionButton(b::kOpenSettings, Rect{1560.0f, 930.0f, 320.0f, 110.0f}, screen, "SETTINGS",
                         look::neutral, s, &Settings::toggleSettingsScreen, true);

    platform::GameObject& layer = ui_kit::canvas(scene, "SettingsCanvas", 3);
    const ui_kit::Modal settings =
        ui_kit::modal(scene_names::screens::kSettingsPanel, Rect{360.0f, 140.0f, 1200.0f, 800.0f}, layer);
    mainPanel(*settings.box, s);
    const ui_kit::Modal confirm =
        ui_kit::modal(scene_names::screens::kConfirmPanel, Rect{560.0f, 290.0f, 800.0f, 500.0f}, layer);
    confirmPanel(*confirm.box, s);
    s.settingsPanel = *settings.shade;
    s.confirmPanel = *confirm.shade;
    return s;
}

}  // namespace tanker::menu_scenes
