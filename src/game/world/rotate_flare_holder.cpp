/*
 * Scales each turn by the frame time; rotations do not commute, so changing the order of the three
 * calls changes the tumble.
 */
#include "game/world/rotate_flare_holder.h"

#include "platform/math.h"
#include "platform/time.h"
#include "platform/transform.h"

namespace tanker {

void RotateFlareHolder::onUpdate() {
    const float dt = time().deltaTime();
    transform().rotate(platform::Vec3{0.0f, -1.0f, 0.0f}, 60.0f * dt);
    transform().rotate(platform::Vec3{-1.0f, 0.0f, 0.0f}, 30.0f * dt);
    transform().rotate(platform::Vec3{0.0f, 0.0f, -1.0f}, 12.0f * dt);
}

}  // namespace tanker
