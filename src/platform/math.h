#pragma once
// Vectors, rotations and the angle conventions of the whole game.
//
// y is up, +z is forward, +x is right. Euler angles are degrees, applied z,
// then x, then y (rotation = Ry * Rx * Rz), each read back in [0, 360).
// A positive yaw turns forward towards right; a positive pitch tips forward
// downwards.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;

namespace axis {
inline constexpr Vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 forward{0.0f, 0.0f, 1.0f};
}  // namespace axis

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Rotation of `degrees` about `axisDir` (need not be unit length; a zero axis gives identity).
Quat angleAxis(float degrees, Vec3 axisDir);
// Rotation from Euler angles in degrees (x pitch, y yaw, z roll).
Quat fromEuler(Vec3 degrees);
inline Quat fromEuler(float x, float y, float z) {
    return fromEuler(Vec3{x, y, z});
}
// Euler angles in degrees of a rotation, each in [0, 360).
Vec3 toEuler(const Quat& q);
// Rotation whose forward axis points along `forwardDir` with `upDir` as up; identity for a zero direction.
Quat lookRotation(Vec3 forwardDir, Vec3 upDir = axis::up);

// An angle in degrees brought into [0, 360).
float wrapAngle360(float degrees);
// An angle in degrees brought into (-180, 180].
float wrapAngle180(float degrees);
// Shortest signed difference from `from` to `to` in degrees, in (-180, 180].
float deltaAngle(float from, float to);

inline float clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
inline float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
inline Vec4 lerp(const Vec4& a, const Vec4& b, float t) {
    return a + (b - a) * clamp01(t);
}
// Interpolates along the shorter arc; t clamped to [0, 1].
float lerpAngle(float a, float b, float t);

}  // namespace platform
