#pragma once
// A sound player on an object. Playback runs on real time: a clip that does
// not loop stops once its length has played, whatever the time scale; the
// global pause of the AudioSystem freezes it where it is.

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
    State state_ = State::Stopped;
    double position_ = 0.0;
    int playCount_ = 0;
    std::uint64_t startFrame_ = 0;
};

}  // namespace platform
