#pragma once
// The synthesised samples of each clip, made the first time the clip plays and
// kept for the run.

#include <map>
#include <string>

#include "backend/sdl_gl/sound_mixer.h"
#include "platform/audio/audio_clip.h"

namespace platform::sdl_gl {

class SoundBank {
public:
    SoundMixer::Samples samplesOf(const AudioClip& clip);
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, SoundMixer::Samples> clips_;
};

}  // namespace platform::sdl_gl
