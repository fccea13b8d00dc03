#include "game/world/fork_lifter_controller.h"

#include "platform/transform.h"
#include "game/state/game_constants.h"

namespace tanker {

void ForkLifterController::liftMove() {
    liftValue = forkSlider->value();
}

void ForkLifterController::pointerDown() {
    GameConstants::entryCheck = false;
}

void ForkLifterController::pointerUp() {
    forkSlider->setValue(0.0f);
    GameConstants::entryCheck = true;
}

void ForkLifterController::onUpdate() {
    if (GameConstants::entryCheck) return;
    // Per frame, not per second: the slider's value is the turn of one frame.
    transform().rotate(platform::axis::right, liftValue, platform::Space::Self);
}

}  // namespace tanker
