#include "scenes/gameplay_settings.h"

#include "game/gameplay/game_play_manager.h"
#include "game/state/settings.h"
#include "game/world/bg_sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/render/light.h"
#include "platform/render/post_process_volume.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace tanker {
namespace {

namespace kit = ui_kit;
namespace buttons = scene_names::buttons;
using platform::Rect;

struct PairSpec {
    const char* offName;
    const char* onName;
    const char* label;
    void (Settings::*intOp)(int);
    void (Settings::*boolOp)(bool);
    int offArg;
    int onArg;
};

// Element 0 and element 1 of one button pair, in the same place; the settings show one of them.
void buttonPair(platform::GameObject& panel, Settings& s, const PairSpec& spec, Rect rect,
                platform::CheckedArray<platform::Ref<platform::GameObject>>& field) {
    const char* names[] = {spec.offName, spec.onName};
    const int args[] = {spec.offArg, spec.onArg};
    const platform::Colour colours[] = {kit::look::neutral, kit::look::accept};
    for (int i = 0; i < 2; ++i) {
        auto& b = kit::button(names[i], rect, panel, spec.label, colours[i]);
        if (spec.intOp) kit::onClick(b, s, spec.intOp, args[i]);
        if (spec.boolOp) kit::onClick(b, s, spec.boolOp, args[i] != 0);
        field.push_back(b.gameObject());
    }
}

void settingsPanel(platform::GameObject& layer, Settings& s) {
    const kit::Modal m = kit::modal(scene_names::screens::kSettingsPanel, Rect{360, 140, 1200, 800}, layer);
    platform::GameObject& p = *m.box;
    kit::text("SettingsTitle", Rect{0, 30, 1200, 110}, p, "SETTINGS",
              {kit::look::titleSize, kit::look::gold});
    // Sound: element 0 shows while the music plays and mutes it.
    buttonPair(p, s, {buttons::kSoundOn, buttons::kSoundOff, "MUSIC", nullptr, &Settings::toggleSound, 0, 1},
               Rect{100, 180, 460, 110}, s.soundBtn);
    // Graphics: element 0 shows with shadows off and turns them on.
    buttonPair(
        p, s,
        {buttons::kGraphicsLow, buttons::kGraphicsHigh, "SHADOWS", nullptr, &Settings::toggleShadows, 0, 1},
        Rect{640, 180, 460, 110}, s.graphicsBtn);
    buttonPair(p, s,
               {buttons::kControlButtons, buttons::kControlButtonsChosen, "BUTTONS",
                &Settings::setControlType, nullptr, 1, 1},
               Rect{60, 360, 340, 110}, s.LRBtn);
    buttonPair(p, s,
               {buttons::kControlWheel, buttons::kControlWheelChosen, "WHEEL", &Settings::setControlType,
                nullptr, 2, 2},
               Rect{430, 360, 340, 110}, s.steerBtn);
    buttonPair(p, s,
               {buttons::kControlTilt, buttons::kControlTiltChosen, "TILT", &Settings::setControlType,
                nullptr, 3, 3},
               Rect{800, 360, 340, 110}, s.tiltBtn);
    s.rewardText = kit::text("SettingsMessage", Rect{0, 500, 1200, 80}, p, "", {30});
    kit::answersBack(kit::actionButton(buttons::kCloseSettings, Rect{430, 640, 340, 110}, p, "CLOSE",
                                       kit::look::cancel, s, &Settings::toggleSettingsScreen, false));
    s.settingsPanel = *m.shade;
}

// The gameplay panel offers no coin video; the panel exists for the settings' own bookkeeping.
void confirmPanel(platform::GameObject& layer, Settings& s) {
    const kit::Modal m = kit::modal(scene_names::screens::kConfirmPanel, Rect{560, 340, 800, 400}, layer);
    kit::answersBack(kit::actionButton(buttons::kCloseConfirm, Rect{230, 250, 340, 110}, *m.box, "CLOSE",
                                       kit::look::cancel, s, &Settings::toggleConfirmScreen, false));
    s.confirmPanel = *m.shade;
}

}  // namespace

platform::GameObject& buildSunLight(platform::Scene& scene) {
    auto& sun = scene.createObject("DirectionalLight");
    sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    auto& light =
        sun.addComponent<platform::Light>(platform::LightType::Directional, platform::ShadowMode::Soft);
    light.intensity = 1.1f;
    return sun;
}

void buildMusic(platform::Scene& scene) {
    auto& music = scene.createObject("Music");
    music.setTag("Music");
    music.addComponent<platform::AudioSource>(platform::AudioClip("music_gameplay", 150.0), true, true);
    music.addComponent<BgSoundController>();
}

void buildGamePlaySettings(platform::Scene& scene, GamePlayManager& gpm, const SettingsTargets& targets) {
    auto& holder = scene.createObject("Settings");
    auto& s = holder.addComponent<Settings>();
    s.isGP = true;
    auto& layer = kit::canvas(scene, "SettingsCanvas", 12);
    settingsPanel(layer, s);
    confirmPanel(layer, s);
    s.directionalLight = *targets.light;
    auto& volume = scene.createObject("PostProcessVolume");
    auto& ppv = volume.addComponent<platform::PostProcessVolume>();
    ppv.bloom.enabled = true;
    ppv.vignette.enabled = true;
    s.PPV = volume;
    s.PPL.push_back(*targets.cameraLayer);
    s.playerCurrency = *targets.coins;
    // While paused is the time to change settings.
    kit::actionButton("PauseSettingsButton", Rect{430, 490, 340, 120}, kit::modalBox(gpm.pausePanel.get()),
                      "SETTINGS", kit::look::button, s, &Settings::toggleSettingsScreen, true);
}

}  // namespace tanker
