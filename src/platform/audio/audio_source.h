#pragma once
// A sound player on an object. Playback runs on real time: a clip that does
// not loop stops once its length has played, whatever the time scale; the
// global pause of the AudioSystem freezes it where it is.
//
// A spatial source is heard from its object's place in the world by the
// listener (the camera that renders): quieter with distance, to the left or
// right, higher as it comes nearer and lower as it goes. Any other source
// (the interface, the music) is heard as it is, in both ears.

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/component.h"

namespace platform {

class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClip clip, bool loop = false, bool playOnAwake = false)
        : clip_(std::move(clip)), loop_(loop), playOnAwake_(playOnAwake) {}

    const AudioClip& clip() const { return clip_; }
    void setClip(AudioClip clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }
    // Plays each time the source becomes enabled and active.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool on) { playOnAwake_ = on; }
    bool mute() const { return mute_; }
    void setMute(bool on) { mute_ = on; }
    float volume() const { return volume_; }
    // Clamped to 0..1; a value that is not a number changes nothing.
    void setVolume(float v);
    float pitch() const { return pitch_; }
    // Playback speed, clamped to 0..3; a value that is not a number changes nothing.
    void setPitch(float p);
    // Keeps playing through the global pause (a click sound on a pause panel).
    bool ignoreSystemPause() const { return ignoreSystemPause_; }
    void setIgnoreSystemPause(bool on) { ignoreSystemPause_ = on; }

    // Placed in the world (see above).
    bool spatial() const { return spatial_; }
    void setSpatial(bool on) { spatial_ = on; }
    // Full volume up to `near` metres; the volume halves each time the distance doubles beyond it, and
    // over the last quarter of the way to `far` it fades out: past `far` it is not heard at all. Both
    // finite with 0 < near <= far; others change nothing.
    float nearDistance() const { return near_; }
    float farDistance() const { return far_; }
    void setDistances(float nearMetres, float farMetres);
    // A spatial source in one step.
    void placeInWorld(float nearMetres, float farMetres) {
        setSpatial(true);
        setDistances(nearMetres, farMetres);
    }

    // From the start. An inactive or disabled source cannot play: a log line says so.
    void play();
    void stop();
    void pause();
    void unPause();
    // Started and neither stopped, finished nor paused by pause(). The global pause does not change it.
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // Seconds into the clip.
    double time() const { return position_; }
    // Heard now: playing, not muted, volume above 0 and not held by the global pause.
    bool audible() const;
    // How often play() started it.
    int playCount() const { return playCount_; }

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    // Real seconds of playback, from the audio system.
    void advance(double seconds);

    AudioClip clip_;
    bool loop_ = false;
    bool playOnAwake_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool ignoreSystemPause_ = false;
    bool spatial_ = false;
    float near_ = 5.0f;
    float far_ = 250.0f;
    State state_ = State::Stopped;
    double position_ = 0.0;
    int playCount_ = 0;
    std::uint64_t startFrame_ = 0;
};

}  // namespace platform
