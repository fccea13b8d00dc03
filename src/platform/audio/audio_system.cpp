/*
 * Keeps the engine's audio sources in the order they were enabled and moves the playing ones on
 * once a frame. AudioSource reaches the private add, remove and recordPlay as a friend. The list
 * holds Refs, so a source that dies without being removed leaves a dead entry behind, which the
 * next remove() or sources() sweeps out. The per-frame call arrives through the engine's module
 * list, which the constructor joins and the destructor leaves.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    engine_.addModule(*this);
}

AudioSystem::~AudioSystem() {
    engine_.removeModule(*this);
}

namespace {

void volumeIn(float v, float& out) {
    // std::clamp would hand a NaN through, so it is stopped first; 1.7 is stored as 1 and -0.2 as
    // 0.
    if (!std::isnan(v)) out = std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void AudioSystem::setMusicVolume(float v) {
    volumeIn(v, musicVolume_);
}

void AudioSystem::setEffectsVolume(float v) {
    volumeIn(v, effectsVolume_);
}

void AudioSystem::add(AudioSource& source) {
    // A source listed twice would be advanced twice a frame and run at double speed.
    const bool known = std::any_of(sources_.begin(), sources_.end(),
                                   [&](const Ref<AudioSource>& r) { return r.rawIfAlive() == &source; });
    if (!known) sources_.emplace_back(source);
}

void AudioSystem::remove(AudioSource& source) {
    std::erase_if(sources_,
                  [&](const Ref<AudioSource>& r) { return !r.alive() || r.rawIfAlive() == &source; });
}

std::vector<AudioSource*> AudioSystem::sources() {
    std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r.alive(); });
    std::vector<AudioSource*> out;
    for (const auto& r : sources_) {
        if (r->isActiveAndEnabled()) out.push_back(r.rawIfAlive());
    }
    return out;
}

std::vector<AudioSource*> AudioSystem::playingSources() {
    std::vector<AudioSource*> out;
    for (AudioSource* s : sources()) {
        if (s->isPlaying()) out.push_back(s);
    }
    return out;
}

void AudioSystem::recordPlay(const AudioSource& source) {
    // The entry holds strings of its own, so it outlives the source it tells of.
    plays_.push_back({source.gameObject().name(), source.clip().name(), engine_.time().frameCount()});
    while (plays_.size() > kJournalLength) plays_.pop_front();
}

std::size_t AudioSystem::playsOf(std::string_view objectName) const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const Play& p) { return p.object == objectName; }));
}

void AudioSystem::afterLateUpdate() {
    // Unscaled time keeps sound at its own pace when the time scale slows or stops the game.
    const double dt = engine_.time().unscaledDeltaTime();
    const std::uint64_t frame = engine_.time().frameCount();
    // Straight over the list, without the copies sources() makes: this runs every frame.
    for (const Ref<AudioSource>& r : sources_) {
        AudioSource* s = r.rawIfAlive();
        if (!s || !s->isPlaying() || !s->isActiveAndEnabled()) continue;
        if (paused_ && !s->ignoreSystemPause()) continue;
        if (s->startFrame_ == frame) continue;
        s->advance(dt);
    }
}

}  // namespace platform
