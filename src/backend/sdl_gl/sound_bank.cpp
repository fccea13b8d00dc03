/*
 * Turns synthesised samples into OpenAL buffers and keeps them for reuse, by clip key or by music
 * cue. The constructor starts the synthesis on worker threads, which hand their results back
 * through futures. bufferOf and musicOf collect those samples, waiting if a worker is still busy,
 * and upload them on the calling thread. Engine notes are synthesised during the call itself.
 */
#include "backend/sdl_gl/sound_bank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "backend/sdl_gl/sound_synth.h"

namespace platform::sdl_gl {

namespace {

bool isEngine(SoundKind kind) {
    return kind == SoundKind::Engine || kind == SoundKind::EngineLoad;
}

}  // namespace

SoundBank::SoundBank() {
    for (int c = 0; c < kMusicCueCount; ++c)
        musicMaking_[static_cast<std::size_t>(c)] =
            std::async(std::launch::async, [c] { return SoundSynth::music(static_cast<MusicCue>(c)); });
    // One worker makes this whole set, so the first request for a kind in it waits for them all.
    kindsMaking_ = std::async(std::launch::async, [] {
        Kinds made;
        for (int k = 0; k < kSoundKindCount; ++k) {
            const auto kind = static_cast<SoundKind>(k);
            if (kind != SoundKind::Music && !isEngine(kind)) made.emplace(k, SoundSynth::make(kind));
        }
        return made;
    });
}

// Sources must have let go of the buffers by now, as OpenAL refuses to delete one in use. The
// futures from std::async then wait for workers still running.
SoundBank::~SoundBank() {
    for (auto& [key, id] : clips_) alDeleteBuffers(1, &id);
    for (ALuint& id : music_) {
        if (id) alDeleteBuffers(1, &id);
    }
}

ALuint SoundBank::upload(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    // Sixteen bits are plenty for what is heard, and every OpenAL takes them.
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float v) {
        // NaN and infinities become silence before lround, which has no defined result for them.
        // 1.0 maps to 32767 and -1.0 to -32767.
        const float kept = std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f;
        return static_cast<std::int16_t>(std::lround(kept * 32767.0f));
    });
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
                 SoundSynth::kRate);
    return id;
}

namespace {

// Keys must order: a voice number that is not a number counts as 0.
float keyed(float v) {
    // NaN compares false both ways, so the map could take such a key for another voice's.
    return std::isnan(v) ? 0.0f : v;
}

}  // namespace

ALuint SoundBank::bufferOf(const AudioClip& clip) {
    if (clip.empty()) return 0;
    if (clip.kind() == SoundKind::Music) return musicOf(MusicCue::Menus);
    const EngineVoice& v = clip.voice();
    const bool engine = isEngine(clip.kind());
    // Only engines differ by voice; every other kind has one sound.
    const Key key = engine ? Key{static_cast<int>(clip.kind()),
                                 keyed(v.firingHz),
                                 keyed(v.roughness),
                                 keyed(v.rumble),
                                 keyed(v.whine),
                                 keyed(v.brightness)}
                           : Key{static_cast<int>(clip.kind()), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    auto it = clips_.find(key);
    if (it != clips_.end()) return it->second;
    // get() empties the future, so this runs once and kinds_ keeps the samples. Engines skip it
    // and never wait for the worker.
    if (!engine && kindsMaking_.valid()) kinds_ = kindsMaking_.get();
    const auto made = kinds_.find(static_cast<int>(clip.kind()));
    const ALuint id = upload(made != kinds_.end() ? made->second : SoundSynth::make(clip));
    clips_.emplace(key, id);
    return id;
}

ALuint SoundBank::musicOf(MusicCue cue) {
    const auto c = static_cast<std::size_t>(cue);
    ALuint& id = music_[c];
    // The cue's future is spent by the first get(); if the upload gave 0, a later call synthesises
    // the piece again.
    if (!id) id = upload(musicMaking_[c].valid() ? musicMaking_[c].get() : SoundSynth::music(cue));
    return id;
}

std::size_t SoundBank::size() const {
    return clips_.size() + static_cast<std::size_t>(std::count_if(music_.begin(), music_.end(),
                                                                  [](ALuint id) { return id != 0; }));
}

}  // namespace platform::sdl_gl
