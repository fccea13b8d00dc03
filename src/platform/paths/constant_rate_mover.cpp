#include "platform/paths/constant_rate_mover.h"

#include "platform/time.h"

namespace platform {

void ConstantRateMover::onUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    transform().translate(moveUnitsPerSecond * dt, moveSpace);
    transform().rotate(rotateDegreesPerSecond * dt, rotateSpace);
}

}  // namespace platform
