#include "world/chain_break.h"

#include "platform/log.h"
#include "state/float_text.h"
#include "state/game_constants.h"

namespace tanker {

void ChainBreak::onJointBreak(float breakForce) {
    // The gameplay manager polls the flag and fails the level on its next frame.
    GameConstants::isLevelFail = true;
    log().info("chain broke: " + floatText(breakForce));
}

}  // namespace tanker
