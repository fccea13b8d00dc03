#pragma once
// A physical contact that has just begun, seen from the side that receives it.

#include <vector>

#include "platform/math.h"
#include "platform/physics/contact_point.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    // The other collider's own object (tags of a truck sit on the objects of its colliders).
    GameObject& gameObject;
    // The other collider of the first contact point.
    Collider* collider = nullptr;
    // The other side's body; null for static geometry.
    Rigidbody* rigidbody = nullptr;
    // Velocity of this side relative to the other just before the contact.
    Vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;
};

}  // namespace platform
