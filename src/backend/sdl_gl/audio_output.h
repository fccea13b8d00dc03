#pragma once
// Sound through OpenAL Soft. Once a frame the audio sources of the mixer
// model become OpenAL sources: clip, volume (with the settings' music or
// effects volume), pitch, mute, loop and the global pause. A spatial source
// sits at its object's place and moves with it (its speed gives the Doppler
// shift); the listener is the camera that renders. Every other source plays
// as it is, in both ears. A music source plays the piece of the music cue and
// crossfades to the next piece when the cue changes; the win and failure
// pieces are not held by the global pause.
//
// Without a device (none there, or a muted run) nothing is heard and the game
// runs the same. The loopback kind mixes only when render() asks, for tests
// and recordings.

#include <AL/al.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/sdl_gl/al_device.h"
#include "backend/sdl_gl/sound_bank.h"
#include "platform/audio/music_cue.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {
class AudioSource;
class AudioSystem;
class Camera;
class Engine;
}  // namespace platform

namespace platform::sdl_gl {

class AudioOutput {
public:
    enum class Mode { Off, Speakers, Loopback };

    // Seconds a change of music cue takes to cross over.
    static constexpr float kCrossfade = 1.5f;

    explicit AudioOutput(Mode mode);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Once a frame, after the engine's step.
    void sync(Engine& engine);
    // Silence while the window is in the background.
    void setSuspended(bool on);
    bool deviceOpen() const { return device_ && device_->open(); }
    // Why there is no sound, or empty.
    const std::string& problem() const { return problem_; }
    // Loopback: the next `frames` stereo frames, left and right interleaved; empty for the other modes.
    std::vector<float> render(int frames);

    // For tests: OpenAL sources alive, and the playback place (seconds into its clip) of a source's
    // voice; negative when it has none or it is not playing.
    std::size_t voiceCount() const { return voices_.size(); }
    double playbackSeconds(const AudioSource& source);
    // The music piece heard loudest now.
    MusicCue musicHeard() const;

private:
    struct Voice {
        Ref<AudioSource> source;
        int playCount = -1;
        ALuint al = 0;
        // Started by us; a clip that has run to its end in OpenAL is not started again until played again.
        bool started = false;
        Vec3 last{0.0f};
        Vec3 velocity{0.0f};
        bool placed = false;
        // Music: the piece playing and the one it crossfades from.
        MusicCue cue = MusicCue::Menus;
        ALuint fading = 0;
        MusicCue fadingCue = MusicCue::Menus;
        bool fadingStarted = false;
        float blend = 1.0f;
    };

    void syncListener(Engine& engine, float dt);
    // The camera that renders, from the scene's cameras gathered once per scene: finding it afresh
    // walks every object, which would be most of what sound costs a frame.
    const Camera* listenerCamera(Engine& engine);
    void syncVoice(Voice& v, AudioSystem& audio, float dt);
    void syncMusic(Voice& v, AudioSystem& audio, float dt);
    // Places a voice's OpenAL source; the share of its volume left by its far distance.
    float place(Voice& v, ALuint al, float dt);
    static void drop(Voice& v);

    std::unique_ptr<AlDevice> device_;
    std::unique_ptr<SoundBank> bank_;
    std::string problem_;
    std::map<const AudioSource*, Voice> voices_;
    Vec3 listenerLast_{0.0f};
    Vec3 listenerVelocity_{0.0f};
    bool listenerPlaced_ = false;
    bool suspended_ = false;
    std::vector<Ref<Camera>> cameras_;
    std::uint64_t camerasOfScene_ = 0;
};

}  // namespace platform::sdl_gl
