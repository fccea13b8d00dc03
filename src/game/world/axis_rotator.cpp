/*
 * Scales each turn by the frame's duration, so speed is independent of frame rate.
 */
#include "game/world/axis_rotator.h"

#include "platform/time.h"
#include "platform/transform.h"

namespace tanker {

void AxisRotator::onUpdate() {
    transform().rotate(Axis * time().deltaTime() * smooth);
}

}  // namespace tanker
