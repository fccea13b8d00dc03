#pragma once
// A sound by name, kind and length; the backend makes its samples from the
// kind (and, for engines, the voice). The name is for logs and the journal only.

#include <cmath>
#include <string>

#include "platform/audio/engine_voice.h"
#include "platform/audio/sound_kind.h"

namespace platform {

class AudioClip {
public:
    AudioClip() = default;
    // A length that is negative or not finite counts as 0.
    AudioClip(std::string name, SoundKind kind, double lengthSeconds, EngineVoice voice = {})
        : name_(std::move(name)),
          kind_(kind),
          length_(std::isfinite(lengthSeconds) && lengthSeconds > 0.0 ? lengthSeconds : 0.0),
          voice_(voice) {}

    const std::string& name() const { return name_; }
    SoundKind kind() const { return kind_; }
    double length() const { return length_; }
    // Used by the engine kinds; the others ignore it.
    const EngineVoice& voice() const { return voice_; }
    bool empty() const { return name_.empty(); }

private:
    std::string name_;
    SoundKind kind_ = SoundKind::Beep;
    double length_ = 0.0;
    EngineVoice voice_;
};

}  // namespace platform
