#pragma once
// A running note on something that moves by other means than a truck's
// controller (a car on its path, a machine's arm): the pitch and volume of the
// object's looping source follow how fast the object moves. A machine that
// is silent at rest has an idle volume of 0; its source then plays only
// while it moves.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class MotionSound : public Component {
public:
    // The first AudioSource on the object when not set.
    Ref<AudioSource> source;
    // Metres a second at which pitch and volume reach their top.
    float topSpeed = 14.0f;
    float idlePitch = 0.8f;
    float topPitch = 1.5f;
    float idleVolume = 0.5f;
    float topVolume = 1.0f;
    // How fast the sound follows a change of speed, per second.
    float response = 4.0f;

    // Metres a second, smoothed, as of the last frame.
    float speed() const { return speed_; }

    void onStart() override;
    void onUpdate() override;

private:
    Vec3 last_{0.0f};
    float speed_ = 0.0f;
};

}  // namespace platform
