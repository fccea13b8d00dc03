#pragma once
// The sounds the scene builders put into the world: every clip is made here
// with its kind, and every sound that belongs to a place is placed there, on
// a child object named after what it is.

#include <string>

#include "level_data/truck_data.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/engine_voice.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/scene.h"

namespace tanker::sound_kit {

// How far each kind of sound carries: full volume within `near` metres, quieter beyond, no quieter past
// `far`.
struct Reach {
    float near = 5.0f;
    float far = 250.0f;
};

// The music of a scene (kept across scene changes by the scene's BgSoundController).
platform::AudioSource& music(platform::GameObject& o, double seconds);
// A button click, heard through the pause.
platform::AudioSource& click(platform::GameObject& o);

// A looping or one-shot sound on a new child `name` of `parent` at a local position.
platform::AudioSource& placedSound(platform::GameObject& parent, const std::string& name, platform::Vec3 at,
                                   const platform::AudioClip& clip, Reach reach, bool loop, bool playOnAwake);

// The engine's note a truck's sound describes.
platform::EngineVoice engineVoice(const level_data::TruckSound& sound);

// The truck's engine, brakes, beeper, tyres, horn and load, with the VehicleSounds that plays them; its
// voice comes from the truck file.
void truckSounds(platform::GameObject& truck, const level_data::TruckSound& voice);
// What a vehicle of the traffic sounds like: a car's engine and horn, or a tram's motor and bell.
enum class TrafficVoice { Car, Tram };

// A traffic vehicle's engine that follows its speed, and the horn it sounds when held up. `index`
// staggers the cars' patience so that a queue does not honk as one.
void trafficCarSounds(platform::GameObject& car, float cruiseSpeed, int index, TrafficVoice voice);
// A siren wailing from a car's roof.
void sirenSound(platform::GameObject& car, float roofHeight);
// The crackle of one stage of a fire; `loudness` 0..1, bigger flames louder.
void fireSound(platform::GameObject& flames, float loudness);
// The rush of a water jet while its emitter sprays.
void waterJetSound(platform::GameObject& jet);
// A machine's hydraulics, heard while the part moves; `topSpeed` in m/s of the part.
void machineSound(platform::GameObject& part, float topSpeed);

}  // namespace tanker::sound_kit
