/*
 * Keeps the cause of a failure beside the GameConstants::isLevelFail flag and turns it into text.
 * Raising sets both, but LevelFailure::clear resets only the cause, so the flag has to be lowered
 * separately.
 */
#include "game/state/level_failure.h"

#include "game/state/game_constants.h"

namespace tanker {

FailureCause LevelFailure::raised_ = FailureCause::None;

void LevelFailure::raise(FailureCause cause) {
    // OutOfFuel followed by Accident still reads "The tank ran dry."; the flag is set either way.
    if (raised_ == FailureCause::None) raised_ = cause;
    GameConstants::isLevelFail = true;
}

std::string failureLine(FailureCause cause) {
    // With no default, a compiler that checks enum switches can report a new cause left without a
    // line.
    switch (cause) {
        case FailureCause::TimeUp:
            return "Time ran out.";
        case FailureCause::OutOfFuel:
            return "The tank ran dry.";
        case FailureCause::Pedestrian:
            return "You hit a pedestrian.";
        case FailureCause::CargoBox:
            return "A cargo box fell off the truck.";
        case FailureCause::ChainBroke:
            return "The chain broke.";
        case FailureCause::Accident:
            return "The truck crashed.";
        case FailureCause::None:
            break;
    }
    return {};
}

}  // namespace tanker
