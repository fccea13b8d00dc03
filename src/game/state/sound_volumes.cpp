/*
 * Volumes flow two ways: at start from the settings to the audio system and the sliders, and on a
 * slider's move to the audio system and the settings. Nothing here flushes the store.
 */
#include "game/state/sound_volumes.h"

#include <algorithm>
#include <cmath>

#include "game/state/game_constants.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace tanker {

float SoundVolumes::savedVolume(float stored) {
    // Finiteness is tested first because clamp would pass NaN through. 1.7 becomes 1 and -0.2
    // becomes 0, but infinity gives the full-volume fallback.
    return std::isfinite(stored) ? std::clamp(stored, 0.0f, 1.0f) : 1.0f;
}

void SoundVolumes::onStart() {
    platform::AudioSystem& audio = engine().service<platform::AudioSystem>();
    const float music = savedVolume(engine().settings().getFloat(GameConstants::musicVolume, 1.0f));
    const float effects = savedVolume(engine().settings().getFloat(GameConstants::effectsVolume, 1.0f));
    audio.setMusicVolume(music);
    audio.setEffectsVolume(effects);
    // Either slider may be absent. Setting it without notifying keeps the handlers from running
    // and saving during start.
    if (musicSlider) musicSlider->setValueWithoutNotify(music);
    if (effectsSlider) effectsSlider->setValueWithoutNotify(effects);
}

void SoundVolumes::setMusicVolume(float v) {
    // NaN would survive the clamp and be saved; an infinity is simply clamped to an end.
    if (std::isnan(v)) return;
    const float kept = std::clamp(v, 0.0f, 1.0f);
    engine().service<platform::AudioSystem>().setMusicVolume(kept);
    engine().settings().setFloat(GameConstants::musicVolume, kept);
}

void SoundVolumes::setEffectsVolume(float v) {
    if (std::isnan(v)) return;
    const float kept = std::clamp(v, 0.0f, 1.0f);
    engine().service<platform::AudioSystem>().setEffectsVolume(kept);
    engine().settings().setFloat(GameConstants::effectsVolume, kept);
}

}  // namespace tanker
