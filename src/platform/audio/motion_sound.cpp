#include "platform/audio/motion_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/authoring_fault.h"
#include "platform/game_object.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace platform {

namespace {

// A jump further than this in one frame is a move by hand (a restart, a placement), not speed.
constexpr float kLongestStep = 20.0f;
// Below this volume a machine that is silent at rest stops its source.
constexpr float kSilent = 0.01f;

}  // namespace

void MotionSound::onStart() {
    if (!source) {
        AudioSource* own = gameObject().getComponent<AudioSource>();
        if (!own) throw AuthoringFault("needs an AudioSource");
        source = *own;
    }
    last_ = transform().position();
}

void MotionSound::onUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    const Vec3 here = transform().position();
    const float moved = glm::length(here - last_);
    last_ = here;
    const float measured = moved > kLongestStep ? 0.0f : moved / dt;
    speed_ += (measured - speed_) * (1.0f - std::exp(-response * dt));
    const float t = topSpeed > 0.0f ? std::clamp(speed_ / topSpeed, 0.0f, 1.0f) : 0.0f;
    AudioSource& s = source.get();
    s.setPitch(idlePitch + (topPitch - idlePitch) * t);
    const float volume = idleVolume + (topVolume - idleVolume) * t;
    s.setVolume(volume);
    if (volume > kSilent && !s.isPlaying() && !s.isPaused()) {
        s.setLoop(true);
        s.play();
    } else if (volume <= kSilent && s.isPlaying()) {
        s.stop();
    }
}

}  // namespace platform
