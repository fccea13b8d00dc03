/*
 * Eases heading and height towards the target's, then rebuilds the position from them, so the
 * horizontal distance itself is never damped.
 */
#include "game/cameras/smooth_follow_camera.h"

#include "platform/math.h"
#include "platform/time.h"

namespace tanker {

void SmoothFollowCamera::onLateUpdate() {
    if (!target) return;
    const platform::Transform& followed = *target;
    platform::Transform& self = transform();
    const float dt = time().deltaTime();

    const float wantedHeading = followed.eulerAngles().y;
    const float wantedHeight = followed.position().y + height;
    // The third argument is the share of the gap closed this frame: 3 * 0.02 s closes 6%.
    const float heading = platform::lerpAngle(self.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float newHeight = platform::lerp(self.position().y, wantedHeight, heightDamping * dt);

    const platform::Vec3 back = platform::fromEuler(0.0f, heading, 0.0f) * platform::axis::forward * distance;
    platform::Vec3 position = followed.position() - back;
    position.y = newHeight;
    self.setPosition(position);
    // Aim last, since the direction depends on the new position.
    self.lookAt(followed);
}

}  // namespace tanker
