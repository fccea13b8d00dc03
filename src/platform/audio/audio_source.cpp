/*
 * Keeps one sound's playback state and position, and registers the source with the AudioSystem
 * while it is enabled. Playing starts from 0, advance then moves the position on, and a clip that
 * does not loop stops itself at its end. Disabling also stops the sound, so the position is lost.
 */
#include "platform/audio/audio_source.h"

#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

void AudioSource::setVolume(float v) {
    // NaN would fail both comparisons below and be stored unclamped.
    if (std::isnan(v)) return;
    volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

void AudioSource::setPitch(float p) {
    if (std::isnan(p)) return;
    pitch_ = p < 0.0f ? 0.0f : (p > 3.0f ? 3.0f : p);
}

void AudioSource::setDistances(float nearMetres, float farMetres) {
    if (!std::isfinite(nearMetres) || !std::isfinite(farMetres) || nearMetres <= 0.0f ||
        farMetres < nearMetres)
        return;
    near_ = nearMetres;
    far_ = farMetres;
}

void AudioSource::play() {
    if (!isActiveAndEnabled()) {
        log().info("AudioSource on '" + gameObject().name() +
                   "' cannot play while it is not active and enabled");
        return;
    }
    AudioSystem& system = engine().service<AudioSystem>();
    system.add(*this);
    // A source already playing or paused restarts too, and counts as another play.
    state_ = State::Playing;
    position_ = 0.0;
    ++playCount_;
    startFrame_ = engine().time().frameCount();
    system.recordPlay(*this);
}

void AudioSource::stop() {
    state_ = State::Stopped;
    position_ = 0.0;
}

void AudioSource::pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::unPause() {
    // Only a paused source resumes; a stopped one needs play().
    if (state_ == State::Paused) state_ = State::Playing;
}

bool AudioSource::audible() const {
    if (state_ != State::Playing || mute_ || volume_ <= 0.0f) return false;
    const AudioSystem* system = engine().findService<AudioSystem>();
    return ignoreSystemPause_ || !system || !system->paused();
}

void AudioSource::advance(double seconds) {
    if (state_ != State::Playing) return;
    // At pitch 2, half a real second moves the clip on by one second; at pitch 0 it stands still.
    position_ += seconds * pitch_;
    const double length = clip_.length();
    if (loop_) {
        // The remainder carries the overshoot into the next round: 2.3 in a clip of 2 seconds
        // becomes 0.3. A length of 0 is kept out because fmod would return NaN.
        position_ = length > 0.0 ? std::fmod(position_, length) : 0.0;
    } else if (position_ >= length) {
        stop();
    }
}

void AudioSource::onEnable() {
    engine().service<AudioSystem>().add(*this);
    if (playOnAwake_) play();
}

void AudioSource::onDisable() {
    stop();
    if (AudioSystem* system = engine().findService<AudioSystem>()) system->remove(*this);
}

void AudioSource::onDestroy() {
    if (AudioSystem* system = engine().findService<AudioSystem>()) system->remove(*this);
}

}  // namespace platform
