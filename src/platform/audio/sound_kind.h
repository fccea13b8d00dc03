#pragma once
// What a clip is, chosen where the clip is made (a scene builder or a data
// file): the backend makes the sound of that kind, and the kind says which
// volume of the settings it answers to. Nothing reads meaning from a clip's name.

namespace platform {

enum class SoundKind {
    // The interface and the music.
    Music,
    Click,
    Success,
    Failure,
    Coin,
    Beep,
    // Engines: a running note with the clip's EngineVoice; the load layer is the same engine working hard.
    Engine,
    EngineLoad,
    TramMotor,
    Machine,
    // Horns.
    AirHorn,
    CarHorn,
    TramBell,
    // The truck's own noises.
    AirBrake,
    ReverseBeeper,
    TyreSqueal,
    Slosh,
    // The town.
    Siren,
    Fire,
    WaterJet,
    Crash,
    Pour,
};

inline constexpr int kSoundKindCount = static_cast<int>(SoundKind::Pour) + 1;

// The two volumes of the settings: the music, and every other sound.
enum class SoundBus { Music, Effects };

SoundBus busOf(SoundKind kind);
// A short fixed word for logs and test output.
const char* nameOf(SoundKind kind);

}  // namespace platform
