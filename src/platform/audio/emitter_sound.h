#pragma once
// The sound of a particle emitter's stream (the water jet): the object's
// looping source plays while the ParticleEmitter on the same object emits,
// and stops when it stops.

#include "platform/component.h"
#include "platform/ref.h"

namespace platform {

class AudioSource;
class ParticleEmitter;

class EmitterSound : public Component {
public:
    void onStart() override;
    void onUpdate() override;

private:
    Ref<AudioSource> source_;
    Ref<ParticleEmitter> emitter_;
};

}  // namespace platform
