#pragma once
// Conversions between the engine's maths and Bullet's. Platform sources only.

#include <btBulletDynamicsCommon.h>

#include "platform/math.h"

namespace platform::bullet {

inline btVector3 toBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
inline Vec3 toVec3(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(const Vec3& position, const Quat& rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

}  // namespace platform::bullet
