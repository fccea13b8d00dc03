/*
 * Writes the stored coin balance into the label as whole-number text, zero when none is stored.
 */
#include "scenes/coin_display.h"

#include "game/state/coin_text.h"
#include "game/state/game_constants.h"
#include "platform/engine.h"

namespace tanker {

void CoinDisplay::onUpdate() {
    label->text = wholeNumberText(engine().settings().getFloat(GameConstants::currency, 0.0f));
}

}  // namespace tanker
