#pragma once
// Sound on SDL's audio device: once a frame the audio sources of the mixer
// model are handed to the mixer as voices with their clip, volume, pitch,
// mute, loop and the global pause. An engine clip on a truck whose pitch the
// game leaves at 1 follows the truck's revs. Without a device (none there, or muted)
// nothing is heard and the game runs the same.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <string>

#include "backend/sdl_gl/sound_bank.h"
#include "backend/sdl_gl/sound_mixer.h"

namespace platform {
class AudioSource;
class Engine;
}  // namespace platform

namespace platform::sdl_gl {

class AudioOutput {
public:
    // `open` false keeps the device closed (muted run). A device that cannot open leaves `problem()` set.
    explicit AudioOutput(bool open);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    void sync(Engine& engine);
    // Silence while the window is in the background.
    void setSuspended(bool on);
    bool deviceOpen() const { return device_ != 0; }
    const std::string& problem() const { return problem_; }
    SoundMixer& mixer() { return mixer_; }

private:
    static void callback(void* self, Uint8* stream, int bytes);
    static float pitchOf(const AudioSource& source);

    SoundMixer mixer_;
    SoundBank bank_;
    SDL_AudioDeviceID device_ = 0;
    std::string problem_;
    // The voice of each playing source and the play count it started at.
    struct Tracked {
        int playCount = 0;
        std::uint64_t id = 0;
    };
    std::map<const void*, Tracked> voices_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform::sdl_gl
