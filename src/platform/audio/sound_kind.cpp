/*
 * Maps a sound kind to the volume it answers to and to its printable word; both functions depend
 * on the enum value alone.
 */
#include "platform/audio/sound_kind.h"

namespace platform {

// A kind added to the enum falls to the effects bus unless it is given a case of its own here.
SoundBus busOf(SoundKind kind) {
    return kind == SoundKind::Music ? SoundBus::Music : SoundBus::Effects;
}

const char* nameOf(SoundKind kind) {
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // out a new kind that has no word yet.
    switch (kind) {
        case SoundKind::Music:
            return "music";
        case SoundKind::Click:
            return "click";
        case SoundKind::Success:
            return "success";
        case SoundKind::Failure:
            return "failure";
        case SoundKind::Coin:
            return "coin";
        case SoundKind::Beep:
            return "beep";
        case SoundKind::Engine:
            return "engine";
        case SoundKind::EngineLoad:
            return "engine load";
        case SoundKind::TramMotor:
            return "tram motor";
        case SoundKind::Machine:
            return "machine";
        case SoundKind::AirHorn:
            return "air horn";
        case SoundKind::CarHorn:
            return "car horn";
        case SoundKind::TramBell:
            return "tram bell";
        case SoundKind::AirBrake:
            return "air brake";
        case SoundKind::ReverseBeeper:
            return "reverse beeper";
        case SoundKind::TyreSqueal:
            return "tyre squeal";
        case SoundKind::Slosh:
            return "slosh";
        case SoundKind::Siren:
            return "siren";
        case SoundKind::Fire:
            return "fire";
        case SoundKind::WaterJet:
            return "water jet";
        case SoundKind::Crash:
            return "crash";
        case SoundKind::Pour:
            return "pour";
    }
    // Reached only by a value without a case, such as an integer cast from outside the enum; the
    // caller still gets a printable string, not null.
    return "?";
}

}  // namespace platform
