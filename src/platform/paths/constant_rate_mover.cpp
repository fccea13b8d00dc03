#include "platform/paths/constant_rate_mover.h"

#include "platform/time.h"

namespace platform {

void ConstantRateMover::onUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    transform().translate(moveUnitsPerSecond * dt, moveSpace);
    // Frames of one length turn by the same amount: the turn is worked out again only when that changes.
    const Vec3 turn = rotateDegreesPerSecond * dt;
    if (turn != lastTurn_) {
        lastTurn_ = turn;
        lastTurnRotation_ = fromEuler(turn);
    }
    transform().rotate(lastTurnRotation_, rotateSpace);
}

}  // namespace platform
