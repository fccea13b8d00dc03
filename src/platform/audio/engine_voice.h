#pragma once
// The character of an engine's note, so that each truck and each kind of car
// sounds like itself. The backend synthesises the loop from these numbers at
// the note's reference revs; playback pitch then moves it with the revs.

namespace platform {

struct EngineVoice {
    // Firing pulses a second at the reference revs (pitch 1): a six-cylinder diesel at 1000 rpm fires 50.
    float firingHz = 50.0f;
    // Share of rough noise in each firing pulse: an older engine is rougher.
    float roughness = 0.3f;
    // Weight of the slow uneven beat under the note that a big engine has.
    float rumble = 0.3f;
    // A turbocharger's whine over the note, 0 for none.
    float whine = 0.0f;
    // How bright the exhaust sounds, 0 dull .. 1 bright.
    float brightness = 0.4f;

    bool operator==(const EngineVoice&) const = default;
};

}  // namespace platform
