/*
 * Builds the driving scene's sun, its music and its settings panel. buildGamePlaySettings makes
 * the Settings component first, since both panels bind their buttons to it and store their shades
 * in it. It then hands the component what it works on: the caller's light, camera layer and coin
 * text, and a post-processing volume made on the spot. The pause panel must already stand by then,
 * because the button that opens the settings is added to its box.
 */
#include "scenes/gameplay_settings.h"

#include "game/gameplay/game_play_manager.h"
#include "game/state/settings.h"
#include "game/world/bg_sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/render/light.h"
#include "platform/render/post_process_volume.h"
#include "scenes/scene_names.h"
#include "scenes/settings_rows.h"
#include "scenes/sound_kit.h"
#include "scenes/ui_kit.h"

namespace tanker {
namespace {

namespace kit = ui_kit;
namespace buttons = scene_names::buttons;
using platform::Rect;

// The rows, the message line, then the close button.
constexpr float kMessageTop = settings_rows::kTop + settings_rows::kStep * settings_rows::kRows;
// The message is 80 tall, so a step of 90 leaves 10 between it and the button.
constexpr float kCloseTop = kMessageTop + 90.0f;
// The button is 110 tall, which leaves 30 below it in the box. The top edge is 540 minus half the
// height, so the box stays centred on a 1920 by 1080 canvas however many rows there are, with 360
// free on either side.
constexpr Rect kBox{360.0f, 540.0f - (kCloseTop + 140.0f) * 0.5f, 1200.0f, kCloseTop + 140.0f};

void settingsPanel(platform::GameObject& layer, Settings& s) {
    const kit::Modal m = kit::modal(scene_names::screens::kSettingsPanel, kBox, layer);
    platform::GameObject& p = *m.box;
    kit::text("SettingsTitle", Rect{0, 20, 1200, 110}, p, "SETTINGS",
              {kit::look::titleSize, kit::look::gold});
    settings_rows::build(p, s);
    s.rewardText = kit::text("SettingsMessage", Rect{60, kMessageTop, 1080, 80}, p, "", {30});
    kit::answersBack(kit::actionButton(buttons::kCloseSettings, Rect{430, kCloseTop, 340, 110}, p, "CLOSE",
                                       kit::look::cancel, s, &Settings::toggleSettingsScreen, false));
    // Settings is given the shade, while the title, rows and button were placed on the box.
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
    sound_kit::music(music, 150.0);
    music.addComponent<BgSoundController>();
}

// All three pointers in `targets` must be set, as each is dereferenced here.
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
