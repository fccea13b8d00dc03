#include "game/world/chain_break.h"

#include "game/state/float_text.h"
#include "game/state/level_failure.h"
#include "platform/log.h"

namespace tanker {

void ChainBreak::onJointBreak(float breakForce) {
    // The gameplay manager polls the flag and fails the level on its next frame.
    LevelFailure::raise(FailureCause::ChainBroke);
    log().info("chain broke: " + floatText(breakForce));
}

}  // namespace tanker
