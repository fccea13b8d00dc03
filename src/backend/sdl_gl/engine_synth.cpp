// The engine notes: firing pulses through the exhaust, one second at the
// reference revs, a whole number of pulses so the loop joins cleanly.

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/sound_synth.h"
#include "backend/sdl_gl/synth_tools.h"

namespace platform::sdl_gl {

using namespace synth;

std::vector<float> SoundSynth::engine(const EngineVoice& voice, bool working) {
    const auto fire = [](float v, float lo, float hi, float fallback) {
        return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
    };
    // An even number of pulses a second, so that the uneven beat of every other pulse also comes round.
    const float firing = 2.0f * std::round(fire(voice.firingHz, 10.0f, 200.0f, 50.0f) * 0.5f);
    const float roughness = fire(voice.roughness, 0.0f, 1.0f, 0.3f);
    const float rumble = fire(voice.rumble, 0.0f, 1.0f, 0.3f);
    const float whine = fire(voice.whine, 0.0f, 1.0f, 0.0f);
    const float brightness = fire(voice.brightness, 0.0f, 1.0f, 0.4f);

    std::vector<float> out = buffer(1.05);
    Noise noise(working ? 0x2545F491u : 0x9E3779B9u);
    // A working engine's pulses are sharper and its exhaust brighter and rougher.
    const float decay = working ? 16.0f : 8.0f;
    LowPass first(0.03f + 0.15f * brightness + (working ? 0.08f : 0.0f));
    LowPass second(0.05f + 0.2f * brightness + (working ? 0.1f : 0.0f));
    const float grit = roughness * (working ? 0.7f : 0.35f);
    // Working, the firing pulses carry the sound; idling, the round note under them does.
    const float punch = working ? 1.8f : 1.0f;
    const float round = working ? 0.1f : 0.3f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRateF;
        const float beats = t * firing;
        const float phase = beats - std::floor(beats);
        const auto pulseIndex = static_cast<long>(std::floor(beats));
        // The slow uneven beat: every other pulse a little weaker.
        const float strength = 1.0f - rumble * 0.5f * static_cast<float>(pulseIndex % 2);
        const float pulse = std::exp(-phase * decay);
        const float raw = (pulse - 1.0f / decay) * strength * punch + noise.next() * grit * pulse +
                          std::sin(kTau * firing * t) * round +
                          std::sin(kTau * firing * 0.5f * t) * rumble * 0.25f;
        float v = second(first(raw)) * (3.0f + 2.0f * brightness);
        v += std::sin(kTau * firing * 17.0f * t) * whine * 0.06f;
        out[i] = v;
    }
    joinLoop(out, kRate);
    normalise(out, working ? 0.55f : 0.5f);
    return out;
}

}  // namespace platform::sdl_gl
