/*
 * Resamples the voices to the output rate and sums them into both stereo channels. set and
 * keepOnly change the voice map while mix advances positions and gains, so one mutex guards it;
 * mix holds the lock for its whole block, and the other calls wait meanwhile.
 */
#include "backend/sdl_gl/sound_mixer.h"

#include <algorithm>
#include <cmath>

#include "backend/sdl_gl/sound_synth.h"

namespace platform::sdl_gl {

void SoundMixer::set(std::uint64_t id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    // Another start value or sample set replaces the voice, resetting position, gain and the
    // finished flag. Otherwise only the settings change, so a finished voice stays finished.
    if (it == voices_.end() || it->second.settings.start != settings.start ||
        it->second.settings.samples != settings.samples) {
        Voice v;
        v.settings = settings;
        voices_[id] = v;
        return;
    }
    it->second.settings = settings;
}

void SoundMixer::keepOnly(const std::set<std::uint64_t>& keep) {
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        it = keep.count(it->first) ? std::next(it) : voices_.erase(it);
    }
}

std::size_t SoundMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

double SoundMixer::position(std::uint64_t id) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.finished) return -1.0;
    return it->second.position / SoundSynth::kRate;
}

void SoundMixer::mix(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    const double rateRatio = static_cast<double>(SoundSynth::kRate) / static_cast<double>(outputRate_);
    // About 5 ms to reach a new volume.
    const float ease = 1.0f - std::exp(-1.0f / (0.005f * static_cast<float>(outputRate_)));
    for (auto& [id, v] : voices_) {
        const VoiceSettings& s = v.settings;
        // A held voice is skipped whole, which freezes its position and its gain.
        if (v.finished || !s.samples || s.samples->empty() || s.held) continue;
        const std::vector<float>& data = *s.samples;
        const auto size = static_cast<double>(data.size());
        // A non-finite pitch plays at normal speed, whereas a non-finite volume fades to silence.
        const float pitch = std::isfinite(s.pitch) ? std::clamp(s.pitch, 0.0f, 3.0f) : 1.0f;
        const float target = std::isfinite(s.volume) ? std::clamp(s.volume, 0.0f, 1.0f) : 0.0f;
        const double step = rateRatio * pitch;
        for (int f = 0; f < frames; ++f) {
            if (v.position >= size) {
                if (!s.loop) {
                    v.finished = true;
                    break;
                }
                // fmod rather than one subtraction, since a step may be longer than a very short
                // clip.
                v.position = std::fmod(v.position, size);
            }
            const auto i = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(i));
            const float a = data[i];
            // After the last sample a loop blends towards its first one, a single shot towards
            // silence.
            const float b = i + 1 < data.size() ? data[i + 1] : (s.loop ? data[0] : 0.0f);
            // At 48000 Hz ease is about 1/240, so 240 frames cover some 63% of the change.
            v.gain += (target - v.gain) * ease;
            const float sample = (a + (b - a) * frac) * v.gain;
            out[2 * f] += sample;
            out[2 * f + 1] += sample;
            v.position += step;
        }
    }
    // Many voices at once bend softly instead of clipping hard.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::tanh(out[i]);
}

}  // namespace platform::sdl_gl
