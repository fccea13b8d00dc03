#include "game/gameplay/my_look_at.h"

#include "game/gameplay/game_play_manager.h"
#include "platform/engine.h"

namespace tanker {

void MyLookAt::onStart() {
    gpm = engine().findObjectOfType<GamePlayManager>();
}

void MyLookAt::onFixedUpdate() {
    // A deactivated target is still faced: switching a zone off does not clear the reference.
    transform().lookAt(*target);
}

}  // namespace tanker
