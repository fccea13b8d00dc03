#pragma once
// A held-up car loses patience: once its Traffic on the same object has been
// held for `patience` seconds of game time, it sounds its horn, and again
// every `repeat` seconds for as long as it stays held.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace tanker {

class Traffic;

class TrafficHorn : public platform::Component {
public:
    platform::Ref<platform::AudioSource> horn;
    float patience = 6.5f;
    float repeat = 7.0f;

    // Times the horn has sounded.
    int honks() const { return honks_; }

    void onStart() override;
    void onUpdate() override;

private:
    platform::Ref<Traffic> traffic_;
    float held_ = 0.0f;
    float nextHonk_ = -1.0f;
    int honks_ = 0;
};

}  // namespace tanker
