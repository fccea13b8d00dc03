/*
 * Each frame compares whether the emitter emits with the state of the source, and acts only when
 * the two disagree. A source paused midway stays paused while the emitter runs, but is stopped
 * once it ends.
 */
#include "platform/audio/emitter_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/game_object.h"
#include "platform/physics/particle_emitter.h"

namespace platform {

void EmitterSound::onStart() {
    source_ = gameObject().requireComponent<AudioSource>();
    emitter_ = gameObject().requireComponent<ParticleEmitter>();
}

void EmitterSound::onUpdate() {
    AudioSource& source = source_.get();
    const bool on = emitter_->emitting();
    if (on && !source.isPlaying() && !source.isPaused()) {
        source.setLoop(true);
        source.play();
    } else if (!on && (source.isPlaying() || source.isPaused())) {
        source.stop();
    }
}

}  // namespace platform
