#pragma once
// What a ray or sphere cast struck.

#include "platform/math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    // The body the collider belongs to; null for static geometry.
    Rigidbody* rigidbody = nullptr;
    // The collider's own object.
    GameObject* gameObject = nullptr;
    // World point of impact and the surface normal there (unit length, facing the caster).
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    // Along the cast direction from its origin; for a sphere cast, how far the sphere's centre travelled.
    float distance = 0.0f;
};

}  // namespace platform
