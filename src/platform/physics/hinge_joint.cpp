/*
 * Checks and stores a hinge's axis and limits, passes each change on through `settingsChanged`,
 * and reads the present angle back from the Bullet constraint.
 */
#include "platform/physics/hinge_joint.h"

#include <cmath>
#include <stdexcept>

#include "platform/physics/joint_state.h"

namespace platform {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

void HingeJoint::setAxis(Vec3 local) {
    const float len = glm::length(local);
    // The negated comparison also catches a NaN length, which a plain `len <= 0` would let
    // through.
    if (!(len > 0.0f) || !std::isfinite(len))
        throw std::invalid_argument("hinge axis must be finite and not zero");
    axis_ = local / len;
    settingsChanged();
}

void HingeJoint::setLimits(float minDegrees, float maxDegrees) {
    if (!std::isfinite(minDegrees) || !std::isfinite(maxDegrees) || minDegrees > maxDegrees) {
        throw std::invalid_argument("hinge limits must be finite with min <= max");
    }
    useLimits_ = true;
    minAngle_ = minDegrees;
    maxAngle_ = maxDegrees;
    settingsChanged();
}

void HingeJoint::clearLimits() {
    useLimits_ = false;
    settingsChanged();
}

float HingeJoint::angle() const {
    const JointState* s = state();
    if (!s || !s->constraint) return 0.0f;
    // The cast relies on `Joint::buildConstraint` making a btHingeConstraint for this kind.
    return static_cast<btHingeConstraint*>(s->constraint.get())->getHingeAngle() * kRadToDeg;
}

}  // namespace platform
