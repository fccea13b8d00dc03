#include "game/world/chain_break.h"

#include "platform/log.h"
#include "game/state/float_text.h"
#include "game/state/game_constants.h"

namespace tanker {

void ChainBreak::onJointBreak(float breakForce) {
    // The gameplay manager polls the flag and fails the level on its next frame.
    GameConstants::isLevelFail = true;
    log().info("chain broke: " + floatText(breakForce));
}

}  // namespace tanker
