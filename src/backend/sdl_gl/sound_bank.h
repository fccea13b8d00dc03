#pragma once
// The synthesised samples of each kind of clip (and each engine voice), kept
// as OpenAL buffers for the run; the music's pieces likewise, one per cue.
// The music and every kind but the engines are made on worker threads as
// soon as the bank exists, so that no frame waits a tenth of a second for a
// piece the first time a cut-scene or a failure needs it; an engine's note
// depends on its truck and is made the first time it plays. Used with the
// context of its device current.

#include <AL/al.h>

#include <array>
#include <future>
#include <map>
#include <tuple>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_cue.h"

namespace platform::sdl_gl {

class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // 0 for an empty clip.
    ALuint bufferOf(const AudioClip& clip);
    ALuint musicOf(MusicCue cue);
    // Buffers made so far.
    std::size_t size() const;

private:
    using Key = std::tuple<int, float, float, float, float, float>;
    static ALuint upload(const std::vector<float>& samples);

    using Kinds = std::map<int, std::vector<float>>;

    std::map<Key, ALuint> clips_;
    std::array<ALuint, kMusicCueCount> music_{};
    std::array<std::future<std::vector<float>>, kMusicCueCount> musicMaking_;
    std::future<Kinds> kindsMaking_;
    Kinds kinds_;
};

}  // namespace platform::sdl_gl
