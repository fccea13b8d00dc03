#pragma once
// Why a level failed, carried from where the failure is raised to the failure
// panel, which says it in one line. The gameplay manager and the countdown
// name their cause as they fail the level; the world's actors, which fail it
// through GameConstants::isLevelFail, name theirs as they raise the flag.

#include <string>

namespace tanker {

enum class FailureCause { None, TimeUp, OutOfFuel, Pedestrian, CargoBox, ChainBroke, Accident };

class LevelFailure {
public:
    LevelFailure() = delete;

    // Raises GameConstants::isLevelFail with its cause; the first cause raised since the level began stays.
    static void raise(FailureCause cause);
    // The cause raised with the flag; None when the flag was set without one.
    static FailureCause raised() { return raised_; }
    // A new level: nothing raised yet.
    static void clear() { raised_ = FailureCause::None; }

private:
    static FailureCause raised_;
};

// The failure panel's line for a cause ("Time ran out."); empty for None.
std::string failureLine(FailureCause cause);

}  // namespace tanker
