#include "scenes/settings_rows.h"

#include <string>

#include "game/state/sound_volumes.h"
#include "scenes/scene_names.h"
#include "scenes/ui_kit.h"

namespace tanker::settings_rows {

namespace {

namespace b = scene_names::buttons;
namespace look = ui_kit::look;
using platform::Rect;
using Pair = platform::CheckedArray<platform::Ref<platform::GameObject>>;

constexpr float kSwitchLeft = 420.0f;
constexpr float kSchemeWidth = 230.0f;
constexpr float kSchemeGap = 20.0f;

void name(platform::GameObject& box, int row, const char* text) {
    ui_kit::text(std::string(text) + "Label", nameRect(row), box, text,
                 {look::bodySize + 4, look::text, platform::TextAnchor::MiddleLeft, true});
}

// One switch: element 0 and element 1 in one place, each pressing `method` with what its press asks for.
struct Side {
    const char* name;
    bool on;  // the state this element shows
    bool press;
};
Pair onOff(platform::GameObject& box, int row, Settings& s, void (Settings::*method)(bool), Side first,
           Side second) {
    Pair p;
    for (const Side& side : {first, second}) {
        platform::Button& button = ui_kit::button(side.name, switchRect(row), box, side.on ? "ON" : "OFF",
                                                  side.on ? look::accept : look::neutral);
        ui_kit::onClick(button, s, method, side.press);
        p.push_back(button.gameObject());
    }
    return p;
}

// Element 0 while the scheme is not chosen (press to choose it), element 1 while it is.
Pair scheme(platform::GameObject& box, int index, Settings& s, const char* pickName, const char* chosenName,
            const std::string& label) {
    const Rect r = switchRect(kControlsRow);
    const Rect where{r.x + (kSchemeWidth + kSchemeGap) * static_cast<float>(index), r.y, kSchemeWidth,
                     r.height};
    platform::Button& pick = ui_kit::button(pickName, where, box, label, look::neutral, look::bodySize);
    ui_kit::onClick(pick, s, &Settings::setControlType, index + 1);
    platform::Button& chosen =
        ui_kit::button(chosenName, where, box, "\u2713 " + label, look::accept, look::bodySize);
    ui_kit::onClick(chosen, s, &Settings::setControlType, index + 1);
    Pair p;
    p.push_back(pick.gameObject());
    p.push_back(chosen.gameObject());
    return p;
}

// A volume slider across the switch's place, 0..1, handled by `volumes` through `set`.
platform::Slider& volume(platform::GameObject& box, int row, const char* sliderName, SoundVolumes& volumes,
                         void (SoundVolumes::*set)(float)) {
    const Rect r = switchRect(row);
    // A little narrower than the row, so that its handle at full volume stays inside the panel.
    platform::Slider& slider =
        ui_kit::slider(sliderName, Rect{r.x, r.y + r.height * 0.25f, r.width - 40.0f, r.height * 0.5f}, box,
                       0.0f, 1.0f, 1.0f, look::button);
    platform::Ref<SoundVolumes> ref(volumes);
    slider.onValueChanged.addListener([ref, set](float v) { (ref.get().*set)(v); });
    return slider;
}

}  // namespace

Rect nameRect(int index) {
    return {60.0f, kTop + kStep * static_cast<float>(index), 340.0f, kHeight};
}

Rect switchRect(int index) {
    return {kSwitchLeft, kTop + kStep * static_cast<float>(index), 3.0f * kSchemeWidth + 2.0f * kSchemeGap,
            kHeight};
}

void build(platform::GameObject& box, Settings& s) {
    // Music: element 0 shows while it plays (pressing mutes), element 1 while muted.
    name(box, kMusicRow, "Music");
    s.soundBtn = onOff(box, kMusicRow, s, &Settings::toggleSound, {b::kSoundOn, true, false},
                       {b::kSoundOff, false, true});
    // Shadows: element 0 shows while they are off (pressing turns them on), element 1 while on.
    name(box, kShadowsRow, "Shadows");
    s.graphicsBtn = onOff(box, kShadowsRow, s, &Settings::toggleShadows, {b::kGraphicsLow, false, false},
                          {b::kGraphicsHigh, true, true});
    name(box, kControlsRow, "Controls");
    s.LRBtn = scheme(box, 0, s, b::kControlButtons, b::kControlButtonsChosen, "BUTTONS");
    s.steerBtn = scheme(box, 1, s, b::kControlWheel, b::kControlWheelChosen, "WHEEL");
    s.tiltBtn = scheme(box, 2, s, b::kControlTilt, b::kControlTiltChosen, "TILT");
    // The volumes, saved beside the music switch, which still mutes the music on top of its volume.
    auto& volumes = s.gameObject().addComponent<SoundVolumes>();
    name(box, kMusicVolumeRow, "Music volume");
    volumes.musicSlider = volume(box, kMusicVolumeRow, scene_names::sliders::kMusicVolume, volumes,
                                 &SoundVolumes::setMusicVolume);
    name(box, kEffectsVolumeRow, "Effects volume");
    volumes.effectsSlider = volume(box, kEffectsVolumeRow, scene_names::sliders::kEffectsVolume, volumes,
                                   &SoundVolumes::setEffectsVolume);
}

}  // namespace tanker::settings_rows
