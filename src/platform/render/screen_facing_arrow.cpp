/*
 * Rebuilds the marker's world rotation from scratch at start and on every late update, so no
 * turning error builds up.
 */
#include "platform/render/screen_facing_arrow.h"

#include <cmath>

namespace platform {

Quat ScreenFacingArrow::rotationFor(Vec3 position, Vec3 way, Vec3 eye) {
    const Vec3 toEye = eye - position;
    const float eyeDistance = glm::length(toEye);
    const float wayLength = glm::length(way);
    // Written as a negated test so that a NaN length leaves here too.
    if (!(wayLength > 1e-6f)) return kIdentity;
    const Vec3 pointing = way / wayLength;
    if (!(eyeDistance > 1e-6f)) return lookRotation(pointing, axis::up);
    const Vec3 sight = toEye / eyeDistance;
    // With pointing (0, 0, 1) and sight (0, 0.6, 0.8) the dot is 0.8, leaving (0, -0.48, 0.36), at
    // right angles to sight.
    const Vec3 across = pointing - glm::dot(pointing, sight) * sight;
    // Along the line of sight there is no direction on screen to show.
    if (!(glm::length(across) > 1e-3f)) return lookRotation(pointing, axis::up);
    return lookRotation(glm::normalize(across), sight);
}

void ScreenFacingArrow::face() {
    const Transform* eye = viewer.rawIfAlive();
    const Transform* parent = transform().parent();
    if (!eye || !parent) return;
    transform().setRotation(rotationFor(transform().position(), parent->forward(), eye->position()));
}

}  // namespace platform
