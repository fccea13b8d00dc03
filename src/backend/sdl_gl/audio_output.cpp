/*
 * Mirrors the engine's audio sources into OpenAL by polling them. Each sync places the listener,
 * brings one voice per playing or paused source up to date, then drops the voices whose source was
 * not seen. A changed play count tells a voice to start afresh, and a changed music cue starts a
 * crossfade between two OpenAL sources. Speeds for the Doppler shift are measured from positions
 * between syncs. The helpers rely on the device's context having been made current before they are
 * called.
 */
#include "backend/sdl_gl/audio_output.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/render/camera.h"
#include "platform/transform.h"

namespace platform::sdl_gl {

namespace {

// A jump further than this in one frame is a placement (a restart, a cut-scene camera), not a speed.
constexpr float kLongestStep = 30.0f;
// How long the measured speed of a source or the listener takes to settle, seconds: physics moves the
// truck in fixed steps, so a single frame's move is uneven and would make the Doppler shift warble.
constexpr float kSpeedSettle = 0.12f;
constexpr float kHalfPi = 1.57079632679f;

// The share of the far distance over which a placed sound fades out to nothing.
constexpr float kFadeShare = 0.25f;

// The engine's space has +z forward and +x right; OpenAL's has -z forward: z turns round.
void alVector(ALenum param, ALuint source, Vec3 v) {
    alSource3f(source, param, v.x, v.y, -v.z);
}

// Moves the smoothed speed part of the way to the newly measured one. The part depends on dt, so
// settling takes equally long at any frame rate: at 1/60 s it is about 0.13, so a source that
// starts moving at 10 units per second reads 1.3 after the first frame. Without a last position
// the speed is zero, and a frame of no length keeps the old speed.
Vec3 measuredVelocity(Vec3 now, Vec3 last, bool known, Vec3 smoothed, float dt) {
    if (!known || dt <= 0.0f) return known ? smoothed : Vec3{0.0f};
    const Vec3 step = now - last;
    if (glm::length(step) > kLongestStep) return Vec3{0.0f};
    return smoothed + (step / dt - smoothed) * (1.0f - std::exp(-dt / kSpeedSettle));
}

ALuint newSource(ALuint buffer) {
    ALuint id = 0;
    alGenSources(1, &id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
    return id;
}

// An id of 0 means no source. Clearing it here makes a second call harmless and lets callers test
// the id.
void deleteSource(ALuint& id) {
    if (!id) return;
    alSourceStop(id);
    alDeleteSources(1, &id);
    id = 0;
}

ALint stateOf(ALuint id) {
    ALint state = AL_INITIAL;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}

// Holds or runs an OpenAL source; a source that has played to its end stays stopped.
void runOrHold(ALuint id, bool held, bool& started) {
    const ALint state = stateOf(id);
    if (held) {
        if (state == AL_PLAYING) alSourcePause(id);
        return;
    }
    // `started` tells a source not yet played from one that has run out. A voice made while held
    // stays unstarted and begins from its start on the first sync that lets it run.
    if (!started) {
        alSourcePlay(id);
        started = true;
    } else if (state == AL_PAUSED) {
        alSourcePlay(id);
    }
}

// Fixed to the listener with no roll-off, so distance does not change the volume. Position and
// velocity are cleared too, since the same OpenAL source may have been placed in the world on an
// earlier frame.
void unplaced(ALuint id) {
    alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(id, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSourcef(id, AL_ROLLOFF_FACTOR, 0.0f);
}

}  // namespace

AudioOutput::AudioOutput(Mode mode) {
    if (mode == Mode::Off) return;
    device_ = std::make_unique<AlDevice>(mode == Mode::Speakers ? AlDevice::Kind::Speakers
                                                                : AlDevice::Kind::Loopback);
    problem_ = device_->problem();
    if (!device_->open()) return;
    // Made only once the device is open, because its buffers need a current context.
    bank_ = std::make_unique<SoundBank>();
}

AudioOutput::~AudioOutput() {
    if (!deviceOpen()) return;
    device_->makeCurrent();
    // Sources go before the bank that supplies their buffers: OpenAL refuses to delete a buffer
    // still attached to a source. Both need the context, so they go while the device is still
    // open.
    for (auto& [key, v] : voices_) drop(v);
    voices_.clear();
    bank_.reset();
}

void AudioOutput::setSuspended(bool on) {
    suspended_ = on;
    if (!deviceOpen()) return;
    device_->setPaused(on);
    device_->makeCurrent();
    // The gain is cut as well because not every device can be paused. syncListener() sets the same
    // gain again from `suspended_`.
    alListenerf(AL_GAIN, on ? 0.0f : 1.0f);
}

std::vector<float> AudioOutput::render(int frames) {
    if (!deviceOpen() || device_->kind() != AlDevice::Kind::Loopback || frames <= 0) return {};
    // Two floats per stereo frame: 480 frames, or 10 ms at 48 kHz, give 960 values.
    std::vector<float> out(static_cast<std::size_t>(2 * frames));
    device_->makeCurrent();
    device_->render(out.data(), frames);
    return out;
}

void AudioOutput::drop(Voice& v) {
    deleteSource(v.al);
    deleteSource(v.fading);
}

// The list is gathered anew only when the scene load count changes, which spares a walk over all
// objects on each sync. Destroyed cameras drop out through their Ref, and priority and enabled
// state are read each time, so switching between gathered cameras needs no new walk.
const Camera* AudioOutput::listenerCamera(Engine& engine) {
    if (camerasOfScene_ != engine.sceneLoadCount()) {
        camerasOfScene_ = engine.sceneLoadCount();
        cameras_.clear();
        const auto gather = [&](GameObject& o) {
            for (Camera* c : o.getComponents<Camera>()) cameras_.emplace_back(*c);
        };
        engine.activeScene().forEachObject(gather);
        engine.persistentScene().forEachObject(gather);
    }
    // As the renderer chooses: the highest priority (one that is not a number lowest), the later on a tie.
    const auto rank = [](const Camera& c) {
        return std::isnan(c.priority) ? -std::numeric_limits<float>::infinity() : c.priority;
    };
    const Camera* best = nullptr;
    for (const Ref<Camera>& ref : cameras_) {
        const Camera* c = ref.rawIfAlive();
        if (c && c->isActiveAndEnabled() && (!best || rank(*c) >= rank(*best))) best = c;
    }
    // A camera made after the scene started is found the long way.
    return best ? best : activeCamera(engine);
}

void AudioOutput::syncListener(Engine& engine, float dt) {
    Vec3 position{0.0f}, forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f};
    if (const Camera* camera = listenerCamera(engine)) {
        const Transform& t = camera->transform();
        position = t.position();
        forward = t.forward();
        up = t.up();
    }
    listenerVelocity_ = measuredVelocity(position, listenerLast_, listenerPlaced_, listenerVelocity_, dt);
    const Vec3 smoothed = listenerVelocity_;
    // Stored only after the speed has been measured against the old value. place() then reads it
    // as the current position, which is why the listener is synced before the voices.
    listenerLast_ = position;
    listenerPlaced_ = true;
    alListener3f(AL_POSITION, position.x, position.y, -position.z);
    alListener3f(AL_VELOCITY, smoothed.x, smoothed.y, -smoothed.z);
    const ALfloat orientation[] = {forward.x, forward.y, -forward.z, up.x, up.y, -up.z};
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, suspended_ ? 0.0f : 1.0f);
}

// Returns a factor from 0 to 1 for the caller to multiply into the gain; unplaced sounds get 1.
float AudioOutput::place(Voice& v, ALuint id, float dt) {
    const AudioSource& s = v.source.get();
    if (!s.spatial()) {
        unplaced(id);
        return 1.0f;
    }
    const Vec3 now = s.transform().position();
    v.velocity = measuredVelocity(now, v.last, v.placed, v.velocity, dt);
    v.last = now;
    v.placed = true;
    alSourcei(id, AL_SOURCE_RELATIVE, AL_FALSE);
    alVector(AL_POSITION, id, now);
    alVector(AL_VELOCITY, id, v.velocity);
    alSourcef(id, AL_REFERENCE_DISTANCE, s.nearDistance());
    alSourcef(id, AL_MAX_DISTANCE, s.farDistance());
    alSourcef(id, AL_ROLLOFF_FACTOR, 1.0f);
    // OpenAL holds the volume steady past the far distance; the town's sounds end there instead.
    const float far = s.farDistance();
    const float distance = glm::length(now - listenerLast_);
    // With a far distance of 100 the fade covers the last 25 units: full at 75 or nearer, 0.4 at
    // 90 and nothing from 100 on.
    return std::clamp((far - distance) / (kFadeShare * far), 0.0f, 1.0f);
}

void AudioOutput::syncVoice(Voice& v, AudioSystem& audio, float dt) {
    const AudioSource& s = v.source.get();
    // Comparing counts rather than a playing flag also catches a play() on a source that was still
    // sounding.
    if (s.playCount() != v.playCount) {
        // Each play() is a fresh start from the beginning.
        deleteSource(v.al);
        v.al = newSource(bank_->bufferOf(s.clip()));
        v.playCount = s.playCount();
        v.started = false;
        // The source may have been moved since its last play, so the old position must not be read
        // as speed.
        v.placed = false;
        v.velocity = Vec3{0.0f};
    }
    const float reach = place(v, v.al, dt);
    const float gain = s.mute() ? 0.0f : s.volume() * audio.volumeOf(busOf(s.clip().kind())) * reach;
    alSourcef(v.al, AL_GAIN, gain);
    alSourcef(v.al, AL_PITCH, std::clamp(s.pitch(), 0.01f, 3.0f));
    alSourcei(v.al, AL_LOOPING, s.loop() ? AL_TRUE : AL_FALSE);
    // A pitch of zero or less means standing still, but OpenAL is given at least 0.01, so the
    // voice is held instead.
    const bool held = s.isPaused() || (audio.paused() && !s.ignoreSystemPause()) || s.pitch() <= 0.0f;
    runOrHold(v.al, held, v.started);
}

void AudioOutput::syncMusic(Voice& v, AudioSystem& audio, float dt) {
    const AudioSource& s = v.source.get();
    const MusicCue cue = audio.musicCue();
    if (s.playCount() != v.playCount) {
        // A new play() comes in at full blend with no fade, so both the current and the fading
        // source go.
        drop(v);
        v.al = newSource(bank_->musicOf(cue));
        v.cue = cue;
        v.blend = 1.0f;
        v.playCount = s.playCount();
        v.started = false;
    } else if (cue != v.cue) {
        // The new piece comes in from its start while the old one fades where it is.
        deleteSource(v.fading);
        // At most two pieces sound at once. The current source moves over with its own cue and
        // started flag, so it keeps its place and its own pause rule while it fades.
        v.fading = v.al;
        v.fadingCue = v.cue;
        v.fadingStarted = v.started;
        v.al = newSource(bank_->musicOf(cue));
        v.cue = cue;
        v.blend = 0.0f;
        v.started = false;
    }
    v.blend = std::min(1.0f, v.blend + (dt > 0.0f ? dt / kCrossfade : 0.0f));
    if (v.blend >= 1.0f) deleteSource(v.fading);

    const float base = s.mute() ? 0.0f : s.volume() * audio.volumeOf(SoundBus::Music);
    // Asked per cue, because during a crossfade one piece may play through a pause while the other
    // must be held.
    const auto held = [&](MusicCue c) {
        return s.isPaused() || (audio.paused() && !s.ignoreSystemPause() && !playsThroughPause(c)) ||
               s.pitch() <= 0.0f;
    };
    // Equal power across the crossfade, so the music does not dip in the middle.
    const std::pair<ALuint, float> parts[] = {{v.al, std::sin(v.blend * kHalfPi)},
                                              {v.fading, std::cos(v.blend * kHalfPi)}};
    // At a blend of 0.5 both shares are 0.707, whose squares add up to 1. Once the blend reaches 1
    // the old source is gone and its id of 0 is skipped.
    for (const auto& [id, share] : parts) {
        if (!id) continue;
        alSourcef(id, AL_GAIN, base * share);
        alSourcef(id, AL_PITCH, std::clamp(s.pitch(), 0.01f, 3.0f));
        alSourcei(id, AL_LOOPING, AL_TRUE);
        unplaced(id);
    }
    runOrHold(v.al, held(v.cue), v.started);
    if (v.fading) runOrHold(v.fading, held(v.fadingCue), v.fadingStarted);
}

void AudioOutput::sync(Engine& engine) {
    if (!deviceOpen()) return;
    device_->makeCurrent();
    AudioSystem& audio = engine.service<AudioSystem>();
    // Unscaled time, so a music change still fades through while game time is slowed or stopped.
    const float dt = engine.time().unscaledDeltaTime();
    syncListener(engine, dt);
    std::set<const AudioSource*> live;
    for (AudioSource* source : audio.sources()) {
        // A paused source keeps its voice, and with it the position to resume from; a stopped one
        // loses it below.
        if (!source->isPlaying() && !source->isPaused()) continue;
        if (source->clip().empty()) continue;
        Voice& v = voices_[source];
        // Voices are keyed by address, and a new source can land where a destroyed one was. The
        // Ref tells them apart, and an entry just made by the lookup is filled in here too.
        if (v.source.rawIfAlive() != source) {
            drop(v);
            v = Voice{};
            v.source = Ref<AudioSource>(*source);
        }
        live.insert(source);
        if (source->clip().kind() == SoundKind::Music) {
            syncMusic(v, audio, dt);
        } else {
            syncVoice(v, audio, dt);
        }
    }
    for (auto it = voices_.begin(); it != voices_.end();) {
        // The key is only compared, never followed, since its source may already be destroyed.
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        drop(it->second);
        it = voices_.erase(it);
    }
}

double AudioOutput::playbackSeconds(const AudioSource& source) {
    auto it = voices_.find(&source);
    if (!deviceOpen() || it == voices_.end() || !it->second.al) return -1.0;
    device_->makeCurrent();
    const ALint state = stateOf(it->second.al);
    // A source not yet started or already run out has no position to report.
    if (state != AL_PLAYING && state != AL_PAUSED) return -1.0;
    ALfloat seconds = 0.0f;
    alGetSourcef(it->second.al, AL_SEC_OFFSET, &seconds);
    return seconds;
}

// Reports the louder piece: below a blend of 0.5 that is still the outgoing one. Without a music
// voice the answer is Menus.
MusicCue AudioOutput::musicHeard() const {
    for (const auto& [key, v] : voices_) {
        if (v.source && v.source->clip().kind() == SoundKind::Music)
            return v.fading && v.blend < 0.5f ? v.fadingCue : v.cue;
    }
    return MusicCue::Menus;
}

}  // namespace platform::sdl_gl
