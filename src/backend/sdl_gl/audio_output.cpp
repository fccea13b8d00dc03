#include "backend/sdl_gl/audio_output.h"

#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "backend/sdl_gl/sound_synth.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform::sdl_gl {

namespace {

// The desktop sound servers, and ALSA where there is a card. Other drivers (JACK, sndio, ...) only
// when SDL_AUDIODRIVER names them: on a machine without them they fill the terminal with complaints.
bool worthTrying(const char* driver) {
    const std::string name = driver ? driver : "";
    if (const char* wanted = std::getenv("SDL_AUDIODRIVER"); wanted && *wanted) return name == wanted;
    if (name == "pipewire" || name == "pulseaudio") return true;
    if (name != "alsa") return false;
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    return std::getline(cards, first) && first.find("no soundcards") == std::string::npos;
}

}  // namespace

AudioOutput::AudioOutput(bool open) : mixer_(SoundSynth::kRate) {
    if (!open) return;
    SDL_AudioSpec want{};
    want.freq = SoundSynth::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    // The drivers in SDL's order of preference, each tried until one gives a device.
    std::string tried;
    for (int i = 0; i < SDL_GetNumAudioDrivers() && device_ == 0; ++i) {
        const char* driver = SDL_GetAudioDriver(i);
        if (!worthTrying(driver)) continue;
        if (SDL_AudioInit(driver) != 0) continue;
        SDL_AudioSpec have{};
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            tried += std::string(tried.empty() ? "" : "; ") + driver + ": " + SDL_GetError();
            SDL_AudioQuit();
        }
    }
    if (device_ == 0) {
        problem_ = "no sound: " + (tried.empty() ? std::string("no sound device") : tried);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_AudioQuit();
    }
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    static_cast<AudioOutput*>(self)->mixer_.mix(out, bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioOutput::setSuspended(bool on) {
    if (device_) SDL_PauseAudioDevice(device_, on ? 1 : 0);
}

float AudioOutput::pitchOf(const AudioSource& source) {
    // An engine sound on a truck follows the truck's revs, unless the game pitches it itself.
    if (source.pitch() == 1.0f && SoundSynth::kindOf(source.clip().name()) == SoundSynth::Kind::Engine) {
        if (const auto* truck = source.gameObject().getComponentInParent<VehicleController>()) {
            if (truck->enabled()) return truck->enginePitch();
        }
    }
    return source.pitch();
}

void AudioOutput::sync(Engine& engine) {
    AudioSystem& audio = engine.service<AudioSystem>();
    std::set<std::uint64_t> live;
    std::map<const void*, Tracked> seen;
    for (AudioSource* source : audio.sources()) {
        if (!source->isPlaying() && !source->isPaused()) continue;
        SoundMixer::Samples samples = bank_.samplesOf(source->clip());
        if (!samples) continue;
        const void* key = source;
        // Each play() is a fresh start: a new play count gets a new voice.
        auto it = voices_.find(key);
        const bool same = it != voices_.end() && it->second.playCount == source->playCount();
        const std::uint64_t id = same ? it->second.id : nextId_++;
        seen[key] = Tracked{source->playCount(), id};
        SoundMixer::VoiceSettings v;
        v.samples = std::move(samples);
        v.volume = source->mute() ? 0.0f : source->volume();
        v.pitch = pitchOf(*source);
        v.loop = source->loop();
        v.held = source->isPaused() || (audio.paused() && !source->ignoreSystemPause());
        v.start = id;
        mixer_.set(id, v);
        live.insert(id);
    }
    voices_ = std::move(seen);
    mixer_.keepOnly(live);
}

}  // namespace platform::sdl_gl
