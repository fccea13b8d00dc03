#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/time.h"

namespace platform {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

// Share of the remaining gap closed in `dt` at `rate` per second, the same at any frame rate.
float catchUp(float rate, float dt) {
    if (!(dt > 0.0f)) return 0.0f;
    // No damping given: stay rigidly on the chase point.
    if (!(rate > 0.0f) || !std::isfinite(rate)) return 1.0f;
    return 1.0f - std::exp(-rate * dt);
}

float finiteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

void ChaseCamera::setTarget(GameObject& target) {
    target_ = Ref<GameObject>(target);
    snap_ = true;
}

void ChaseCamera::clearTarget() {
    target_.reset();
}

Vec3 ChaseCamera::chasePoint(Vec3 targetPosition, float yawDegrees) const {
    const Vec3 back = -(angleAxis(yawDegrees, axis::up) * axis::forward);
    return targetPosition + back * finiteOr(distance, 0.0f) + axis::up * finiteOr(height, 0.0f);
}

void ChaseCamera::onLateUpdate() {
    GameObject* t = target_.rawIfAlive();
    if (!t || !t->activeInHierarchy()) return;
    const Transform& tt = t->transform();
    const Vec3 targetPos = tt.position();

    // Heading from the forward axis laid flat, so a truck on its side or nose-down still gets a sane view.
    const Vec3 fwd = tt.forward();
    float targetYaw = yaw_;
    if (fwd.x * fwd.x + fwd.z * fwd.z > 1e-6f) targetYaw = std::atan2(fwd.x, fwd.z) * kRadToDeg;

    Transform& self = transform();
    const float dt = time().deltaTime();
    if (snap_) {
        yaw_ = targetYaw;
        self.setPosition(chasePoint(targetPos, yaw_));
        snap_ = false;
    } else {
        yaw_ = wrapAngle180(lerpAngle(yaw_, targetYaw, catchUp(rotationDamping, dt)));
        const Vec3 wanted = chasePoint(targetPos, yaw_);
        Vec3 pos = self.position();
        pos += (wanted - pos) * catchUp(positionDamping, dt);
        // The lag is measured from the undamped chase point, so heading damping cannot swing it wide either.
        const Vec3 ideal = chasePoint(targetPos, targetYaw);
        const Vec3 lag = pos - ideal;
        const float lagLength = glm::length(lag);
        const float limit = std::max(0.0f, finiteOr(maxLag, 0.0f));
        if (lagLength > limit) pos = ideal + lag * (limit / lagLength);
        self.setPosition(pos);
    }
    self.lookAt(targetPos + axis::up * finiteOr(lookHeight, 0.0f));
}

}  // namespace platform
