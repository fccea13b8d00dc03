#include "backend/sdl_gl/sound_bank.h"

#include "backend/sdl_gl/sound_synth.h"

namespace platform::sdl_gl {

SoundMixer::Samples SoundBank::samplesOf(const AudioClip& clip) {
    if (clip.empty()) return nullptr;
    auto it = clips_.find(clip.name());
    if (it != clips_.end()) return it->second;
    auto samples = std::make_shared<const std::vector<float>>(
        SoundSynth::make(SoundSynth::kindOf(clip.name()), clip.length()));
    clips_.emplace(clip.name(), samples);
    return samples;
}

}  // namespace platform::sdl_gl
