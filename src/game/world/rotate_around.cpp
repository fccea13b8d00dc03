/*
 * Fixes the centre once at start, then turns position and heading together; the default speedMod
 * of 10 gives 20 * 10 = 200 degrees per second.
 */
#include "game/world/rotate_around.h"

#include "platform/time.h"
#include "platform/transform.h"

namespace tanker {

void RotateAround::onStart() {
    point = target->transform().position();
    transform().lookAt(point);
}

void RotateAround::onUpdate() {
    transform().rotateAround(point, platform::axis::up, kDegreesPerSecond * time().deltaTime() * speedMod);
}

}  // namespace tanker
