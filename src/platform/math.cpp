#include "platform/math.h"

#include <cmath>

namespace platform {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;
}  // namespace

Quat angleAxis(float degrees, Vec3 axisDir) {
    const float len = glm::length(axisDir);
    if (len <= 0.0f || !std::isfinite(len)) return kIdentity;
    return glm::angleAxis(degrees * kDegToRad, axisDir / len);
}

Quat fromEuler(Vec3 d) {
    return angleAxis(d.y, axis::up) * angleAxis(d.x, axis::right) * angleAxis(d.z, axis::forward);
}

float wrapAngle360(float degrees) {
    if (!std::isfinite(degrees)) return 0.0f;
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // fmod of a tiny negative value can round up to exactly 360.
    if (a >= 360.0f) a = 0.0f;
    return a;
}

float wrapAngle180(float degrees) {
    float a = wrapAngle360(degrees);
    if (a > 180.0f) a -= 360.0f;
    return a;
}

float deltaAngle(float from, float to) {
    return wrapAngle180(to - from);
}

float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

Vec3 toEuler(const Quat& qIn) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]; R = Ry * Rx * Rz gives R(1,2) = -sin x.
    auto R = [&](int row, int col) { return m[col][row]; };
    const float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        // Looking straight up or down: roll and yaw share one axis, so put it all in yaw.
        y = std::atan2(-R(2, 0), R(0, 0));
    }
    return {wrapAngle360(x * kRadToDeg), wrapAngle360(y * kRadToDeg), wrapAngle360(z * kRadToDeg)};
}

Quat lookRotation(Vec3 forwardDir, Vec3 upDir) {
    const float len = glm::length(forwardDir);
    if (len < 1e-6f || !std::isfinite(len)) return kIdentity;
    const Vec3 f = forwardDir / len;
    Vec3 r = glm::cross(upDir, f);
    if (glm::length(r) < 1e-6f) {
        // Forward is parallel to up: keep the world's right axis as far as it is square to
        // forward, so looking straight up or down is a plain pitch, not a pitch and a roll.
        r = axis::right - f * glm::dot(axis::right, f);
        if (glm::length(r) < 1e-6f) r = glm::cross(axis::forward, f);
    }
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

}  // namespace platform
