#include "platform/animation/two_bone_ik.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "platform/transform.h"

namespace platform {

namespace {

constexpr float kEpsilon = 1e-5f;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float angleBetween(Vec3 a, Vec3 b) {
    return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f));
}

}  // namespace

bool TwoBoneIk::solve(Transform& upper, Transform& lower, Transform& end, Vec3 target) {
    if (!finite(target)) return false;
    const Vec3 a = upper.position();
    const Vec3 b = lower.position();
    const Vec3 c = end.position();
    const float lab = glm::length(b - a);
    const float lbc = glm::length(c - b);
    if (lab < kEpsilon || lbc < kEpsilon) return false;

    // Bend the middle joint so the end lies as far from the root as the target (within reach).
    const float reachMin = std::fabs(lab - lbc) + kEpsilon;
    const float reachMax = lab + lbc - kEpsilon;
    const float d = std::clamp(glm::length(target - a), reachMin, std::max(reachMin, reachMax));
    const float now = angleBetween(a - b, c - b);
    const float want =
        std::acos(std::clamp((lab * lab + lbc * lbc - d * d) / (2.0f * lab * lbc), -1.0f, 1.0f));
    Vec3 bendAxis = glm::cross(c - b, a - b);
    if (glm::length(bendAxis) < kEpsilon) {
        // A straight limb has no bending plane yet: pick one that contains the target.
        bendAxis = glm::cross(c - a, target - a);
        if (glm::length(bendAxis) < kEpsilon) bendAxis = glm::cross(c - a, axis::up);
        if (glm::length(bendAxis) < kEpsilon) bendAxis = glm::cross(c - a, axis::right);
    }
    // Turning (c - b) about cross(c - b, a - b) moves it towards (a - b): a positive angle closes the joint.
    lower.setRotation(glm::angleAxis(now - want, glm::normalize(bendAxis)) * lower.rotation());

    // Swing the whole limb about its root so the end points at the target.
    const Vec3 toEnd = end.position() - a;
    const Vec3 toTarget = target - a;
    if (glm::length(toEnd) > kEpsilon && glm::length(toTarget) > kEpsilon) {
        upper.setRotation(glm::rotation(glm::normalize(toEnd), glm::normalize(toTarget)) * upper.rotation());
    }
    return true;
}

}  // namespace platform
