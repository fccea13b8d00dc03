#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace platform {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
// Below this speed (m/s) along its heading the target counts as standing: no lead either way.
constexpr float kMovingSpeed = 0.5f;
// How fast the look point's lead follows the target's speed and turning, per second.
constexpr float kLeadRate = 2.0f;
// Casts past moving bodies before giving up on finding what blocks the view.
constexpr int kMaxCasts = 4;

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

float nonNegative(float v) {
    return std::max(0.0f, finiteOr(v, 0.0f));
}

Vec3 flatForward(float yawDegrees) {
    return angleAxis(yawDegrees, axis::up) * axis::forward;
}

// The target's body while physics moves it; null for a plain object or a frozen (kinematic) body.
const Rigidbody* movingBody(const GameObject& target) {
    const Rigidbody* body = target.getComponent<Rigidbody>();
    if (!body || !body->isActiveAndEnabled() || !body->inWorld() || body->isKinematic()) return nullptr;
    return body;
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
    const Vec3 back = -flatForward(yawDegrees);
    return targetPosition + back * finiteOr(distance, 0.0f) + axis::up * finiteOr(height, 0.0f);
}

Vec3 ChaseCamera::leadLookPoint(const GameObject& target, float targetYaw, float dt) {
    const Vec3 targetPos = target.transform().position();
    float wantedAhead = 0.0f;
    float wantedTurn = 0.0f;
    if (const Rigidbody* body = movingBody(target)) {
        const float along = glm::dot(body->velocity(), flatForward(targetYaw));
        if (along > kMovingSpeed) {
            wantedAhead = std::min(along * nonNegative(lookAhead), nonNegative(maxLookAhead));
        } else if (along < -kMovingSpeed) {
            wantedAhead = -nonNegative(reverseLookBack);
        }
        // Positive angular speed about up turns the nose to the right, as a positive yaw does.
        const float limit = nonNegative(maxTurnLead);
        const float yawRate = finiteOr(body->angularVelocity().y, 0.0f) * kRadToDeg;
        if (std::fabs(along) > kMovingSpeed)
            wantedTurn = std::clamp(yawRate * nonNegative(turnLead), -limit, limit);
    }
    if (snap_) {
        ahead_ = wantedAhead;
        turnLeadNow_ = wantedTurn;
    } else {
        const float k = catchUp(kLeadRate, dt);
        ahead_ += (wantedAhead - ahead_) * k;
        turnLeadNow_ += (wantedTurn - turnLeadNow_) * k;
    }
    // Backing up, the rear swings the other way from the nose.
    const float swing = ahead_ >= 0.0f ? turnLeadNow_ : -turnLeadNow_;
    return targetPos + axis::up * finiteOr(lookHeight, 0.0f) + flatForward(targetYaw + swing) * ahead_;
}

float ChaseCamera::clearDistance(const GameObject& target, Vec3 pivot, Vec3 wanted, float radius) {
    const Vec3 way = wanted - pivot;
    const float length = glm::length(way);
    if (!(length > 1e-4f) || !std::isfinite(length)) return 0.0f;
    const Vec3 dir = way / length;
    PhysicsWorld& world = PhysicsWorld::of(engine());
    const Rigidbody* own = target.getComponent<Rigidbody>();
    float travelled = 0.0f;
    for (int i = 0; i < kMaxCasts && travelled < length; ++i) {
        const auto hit = world.sphereCast(pivot + dir * travelled, radius, dir, length - travelled,
                                          QueryTriggers::Ignore, own);
        if (!hit) return length;
        const float at = travelled + hit->distance;
        // Static geometry blocks; bodies (cargo, traffic, loose props) come and go and do not.
        if (!hit->rigidbody) return at;
        travelled = at + radius;
    }
    return length;
}

Vec3 ChaseCamera::keepInView(const GameObject& target, Vec3 wanted, float dt) {
    const Vec3 pivot = target.transform().position() + axis::up * finiteOr(pivotHeight, 0.0f);
    const Vec3 way = wanted - pivot;
    const float length = glm::length(way);
    if (!(length > 1e-4f) || !std::isfinite(length)) {
        blocked_ = false;
        boom_ = 1.0f;
        return wanted;
    }
    const float radius = std::max(0.01f, nonNegative(clearance));
    const float hard = clearDistance(target, pivot, wanted, radius) / length;
    const float soft =
        std::min(hard, clearDistance(target, pivot, wanted, radius + nonNegative(anticipation)) / length);
    blocked_ = hard < 1.0f;
    const float nearest = std::min(1.0f, nonNegative(minDistance) / length);
    const float wantedBoom = std::max(soft, nearest);
    if (snap_) {
        boom_ = wantedBoom;
    } else {
        const float rate = wantedBoom < boom_ ? pullInRate : returnRate;
        boom_ += (wantedBoom - boom_) * catchUp(rate, dt);
    }
    // Never behind what blocks the view, whatever the easing says.
    boom_ = std::min({boom_, std::max(hard, nearest), 1.0f});
    return pivot + way * boom_;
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
    // A paused game holds the camera where it is.
    if (!snap_ && !(dt > 0.0f)) return;
    if (snap_) {
        yaw_ = targetYaw;
        free_ = chasePoint(targetPos, yaw_);
    } else {
        yaw_ = wrapAngle180(lerpAngle(yaw_, targetYaw, catchUp(rotationDamping, dt)));
        const Vec3 wanted = chasePoint(targetPos, yaw_);
        free_ += (wanted - free_) * catchUp(positionDamping, dt);
        // The lag is measured from the undamped chase point, so heading damping cannot swing it wide either.
        const Vec3 ideal = chasePoint(targetPos, targetYaw);
        const Vec3 lag = free_ - ideal;
        const float lagLength = glm::length(lag);
        const float limit = nonNegative(maxLag);
        if (lagLength > limit) free_ = ideal + lag * (limit / lagLength);
    }
    lookPoint_ = leadLookPoint(*t, targetYaw, dt);
    self.setPosition(keepInView(*t, free_, dt));
    self.lookAt(lookPoint_);
    snap_ = false;
}

}  // namespace platform
