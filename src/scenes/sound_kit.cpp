/*
 * Creates the audio sources for music, clicks, vehicles, fires, water and machines, and wires them
 * to the components that drive them. Most go through placedSound, which makes a child object,
 * positions it and sets how far it carries. Sounds that depend on driving or movement are created
 * silent and handed to VehicleSounds, MotionSound or TrafficHorn; the siren and the fire start by
 * themselves. Callers supply the object and the few values that vary, such as speed, loudness or a
 * truck's voice.
 */
#include "scenes/sound_kit.h"

#include "game/world/traffic_horn.h"
#include "platform/audio/emitter_sound.h"
#include "platform/audio/motion_sound.h"
#include "platform/vehicle/vehicle_sounds.h"

namespace tanker::sound_kit {

namespace {

using platform::AudioClip;
using platform::SoundKind;
using platform::Vec3;

// A small petrol car: four cylinders, bright and smooth.
constexpr platform::EngineVoice kCarEngine{40.0f, 0.15f, 0.1f, 0.0f, 0.65f};

// Each pair is near, then far. Horns carry furthest at 300 metres; the beeper and the slosh, which
// use kCloseReach, are the most local at 80.
constexpr Reach kEngineReach{6.0f, 200.0f};
constexpr Reach kCarReach{4.0f, 120.0f};
constexpr Reach kHornReach{8.0f, 300.0f};
constexpr Reach kSirenReach{6.0f, 200.0f};
constexpr Reach kCloseReach{4.0f, 80.0f};

}  // namespace

// Loops and starts by itself. It is never placed in the world, so it has no position or reach to
// fade with.
platform::AudioSource& music(platform::GameObject& o, double seconds) {
    return o.addComponent<platform::AudioSource>(AudioClip("music", SoundKind::Music, seconds), true, true);
}

platform::AudioSource& click(platform::GameObject& o) {
    auto& s = o.addComponent<platform::AudioSource>(AudioClip("click", SoundKind::Click, 0.2));
    s.setIgnoreSystemPause(true);
    return s;
}

// The new object is a child of `parent`, so `at` is in the parent's own axes and the sound moves
// and turns with it. The source is returned so that the caller can still set volume or pitch, or
// hand it to a component.
platform::AudioSource& placedSound(platform::GameObject& parent, const std::string& name, Vec3 at,
                                   const AudioClip& clip, Reach reach, bool loop, bool playOnAwake) {
    auto& o = parent.scene().createObject(name, &parent);
    o.transform().setLocalPosition(at);
    auto& s = o.addComponent<platform::AudioSource>(clip, loop, playOnAwake);
    s.placeInWorld(reach.near, reach.far);
    return s;
}

// The values are matched to EngineVoice's fields by position, so their order here must follow the
// order in which that type declares them.
platform::EngineVoice engineVoice(const level_data::TruckSound& s) {
    return {s.firingHz, s.roughness, s.rumble, s.whine, s.brightness};
}

// None of these sources plays on awake; VehicleSounds is given each one and decides when it is
// heard. Lasting sounds loop, while the air brake and the slosh run once per start. Positions are
// in the truck's axes with +z forward: the engine is at 3.4, the beeper at the tail at -4.3.
void truckSounds(platform::GameObject& truck, const level_data::TruckSound& voice) {
    auto& sounds = truck.addComponent<platform::VehicleSounds>();
    sounds.note.gearTopSpeeds = voice.gearTopSpeeds;
    sounds.engineNote = placedSound(truck, "EngineSound", {0.0f, 0.3f, 3.4f},
                                    AudioClip("engine", SoundKind::Engine, 1.0, engineVoice(voice)),
                                    kEngineReach, true, false);
    // Same place, voice and reach as the engine note, so that the two blend into one engine;
    // change them together.
    sounds.engineLoad = placedSound(truck, "EngineLoadSound", {0.0f, 0.3f, 3.4f},
                                    AudioClip("engine load", SoundKind::EngineLoad, 1.0, engineVoice(voice)),
                                    kEngineReach, true, false);
    sounds.airBrake = placedSound(truck, "AirBrakeSound", {0.0f, -0.6f, -1.0f},
                                  AudioClip("air brake", SoundKind::AirBrake, 1.2), kCarReach, false, false);
    sounds.reverseBeeper =
        placedSound(truck, "ReverseBeeper", {0.0f, 0.4f, -4.3f},
                    AudioClip("reverse beeper", SoundKind::ReverseBeeper, 1.0), kCloseReach, true, false);
    sounds.tyreSqueal = placedSound(truck, "TyreSound", {0.0f, -1.0f, 0.0f},
                                    AudioClip("tyres", SoundKind::TyreSqueal, 1.0), kCarReach, true, false);
    auto& horn = placedSound(truck, "AirHornSound", {0.0f, 2.0f, 3.2f},
                             AudioClip("air horn", SoundKind::AirHorn, 1.0), kHornReach, true, false);
    horn.setPitch(voice.hornPitch);
    sounds.horn = horn;
    sounds.slosh = placedSound(truck, "SloshSound", {0.0f, 0.85f, -1.2f},
                               AudioClip("slosh", SoundKind::Slosh, 1.5), kCloseReach, false, false);
}

// Builds either a car or a tram from the same steps; the voice picks clips, names and ranges.
// `index` counts in fours: 0 to 3 give a patience of 6.5, 7.3, 8.1 and 8.9 seconds, and 4 starts
// again at 6.5.
void trafficCarSounds(platform::GameObject& car, float cruiseSpeed, int index, TrafficVoice voice) {
    const bool tram = voice == TrafficVoice::Tram;
    const AudioClip motor = tram ? AudioClip("tram motor", SoundKind::TramMotor, 1.0)
                                 : AudioClip("car engine", SoundKind::Engine, 1.0, kCarEngine);
    auto& engine = placedSound(car, tram ? "TramMotorSound" : "EngineSound", {0.0f, 0.0f, 1.4f}, motor,
                               kCarReach, true, false);
    auto& motion = car.addComponent<platform::MotionSound>();
    motion.source = engine;
    // The top lies a fifth above cruising speed, so a vehicle cruising at 10 has a top of 12 and
    // is not yet at the end of its range. Speeds of 1 or less take a fixed 12, which keeps the top
    // well away from zero.
    motion.topSpeed = cruiseSpeed > 1.0f ? cruiseSpeed * 1.2f : 12.0f;
    motion.idlePitch = tram ? 0.6f : 0.8f;
    motion.topPitch = tram ? 1.4f : 1.6f;
    motion.idleVolume = tram ? 0.15f : 0.35f;
    motion.topVolume = 0.8f;
    auto& horn = car.addComponent<TrafficHorn>();
    // Only the chosen branch runs, so the vehicle gets a single horn or bell object.
    horn.horn = tram ? placedSound(car, "TramBellSound", {0.0f, 1.5f, 0.0f},
                                   AudioClip("tram bell", SoundKind::TramBell, 1.2), kHornReach, false, false)
                     : placedSound(car, "CarHornSound", {0.0f, 0.2f, 1.8f},
                                   AudioClip("car horn", SoundKind::CarHorn, 0.5), kHornReach, false, false);
    // A car sets off five seconds after the truck has gone: only a truck that keeps it waiting longer hears
    // it.
    horn.patience = 6.5f + 0.8f * static_cast<float>(index % 4);
    horn.repeat = 7.0f;
}

// `roofHeight` is measured from the car's origin; the siren sits 0.1 above it and wails from the
// moment it is created.
void sirenSound(platform::GameObject& car, float roofHeight) {
    // Loud near, but it must not fill the whole town.
    placedSound(car, "SirenSound", {0.0f, roofHeight + 0.1f, 0.0f}, AudioClip("siren", SoundKind::Siren, 2.0),
                kSirenReach, true, true)
        .setVolume(0.6f);
}

// `loudness` is passed on as the volume without being limited here, so the caller must keep it
// within 0 to 1.
void fireSound(platform::GameObject& flames, float loudness) {
    auto& s = placedSound(flames, "FireSound", {0.0f, 0.0f, 0.0f}, AudioClip("fire", SoundKind::Fire, 2.0),
                          Reach{6.0f, 150.0f}, true, true);
    s.setVolume(loudness);
}

// Unlike the placed sounds, the source goes on the jet's own object, next to the EmitterSound that
// works with it.
void waterJetSound(platform::GameObject& jet) {
    auto& s = jet.addComponent<platform::AudioSource>(AudioClip("water jet", SoundKind::WaterJet, 2.0), true);
    s.placeInWorld(4.0f, 100.0f);
    jet.addComponent<platform::EmitterSound>();
}

void machineSound(platform::GameObject& part, float topSpeed) {
    auto& motion = part.addComponent<platform::MotionSound>();
    motion.source =
        placedSound(part, "MachineSound", {0.0f, 0.0f, 0.0f},
                    AudioClip("hydraulics", SoundKind::Machine, 2.0), Reach{5.0f, 120.0f}, true, false);
    motion.topSpeed = topSpeed;
    motion.idlePitch = 0.9f;
    motion.topPitch = 1.3f;
    // Zero idle volume makes the looping hydraulics inaudible while the part rests.
    motion.idleVolume = 0.0f;
    motion.topVolume = 0.9f;
}

}  // namespace tanker::sound_kit
