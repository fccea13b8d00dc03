/*
 * Writes the local Euler angles back each update with y carried over and x and z zeroed.
 */
#include "game/world/straight_traffic.h"

#include "platform/transform.h"

namespace tanker {

void StraightTraffic::onUpdate() {
    const platform::Vec3 angles = transform().localEulerAngles();
    transform().setLocalEulerAngles({0.0f, angles.y, 0.0f});
}

}  // namespace tanker
