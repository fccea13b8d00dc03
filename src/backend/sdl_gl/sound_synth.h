#pragma once
// The game's sounds, made when first needed instead of loaded: each clip's
// kind (and an engine's voice) is synthesised as mono float samples at 48 kHz.
// Loops (music, engines, horns held down, sirens, fire, water, beeper, tyres)
// join up without a click at their ends.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/engine_voice.h"
#include "platform/audio/music_cue.h"
#include "platform/audio/sound_kind.h"

namespace platform::sdl_gl {

class SoundSynth {
public:
    static constexpr int kRate = 48000;

    // The sound of a clip: its kind, its voice for the engine kinds. Music is the cue's piece (see music()).
    static std::vector<float> make(const AudioClip& clip);
    static std::vector<float> make(SoundKind kind, const EngineVoice& voice = {});

    // The piece of each music cue; a whole number of bars, so it repeats cleanly.
    static std::vector<float> music(MusicCue cue);
    // An engine note at the reference revs, one second long; `working` is the same engine under load.
    static std::vector<float> engine(const EngineVoice& voice, bool working);

    // Pieces, public for the tests.
    static std::vector<float> click();
    static std::vector<float> tramMotor();
    static std::vector<float> machine();
    static std::vector<float> airHorn();
    static std::vector<float> carHorn();
    static std::vector<float> tramBell();
    static std::vector<float> airBrake();
    static std::vector<float> reverseBeeper();
    static std::vector<float> tyreSqueal();
    static std::vector<float> slosh();
    static std::vector<float> water();
    static std::vector<float> siren();
    static std::vector<float> fire();
    static std::vector<float> jingle(bool rising);
    static std::vector<float> crash();
    static std::vector<float> pour();
    static std::vector<float> coin();
    static std::vector<float> beep();
};

}  // namespace platform::sdl_gl
