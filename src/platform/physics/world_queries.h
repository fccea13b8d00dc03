#pragma once
// Ray, sphere-sweep and overlap tests against the Bullet world, answered in
// colliders. Platform sources only.

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "platform/math.h"

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

struct QueryFilter {
    bool triggers = false;
    // Its colliders are passed through.
    const Rigidbody* ignoreBody = nullptr;
    // Colliders on this object are passed through.
    const GameObject* ignoreObject = nullptr;

    bool accepts(const btCollisionObject* object) const;
    bool accepts(const Collider* collider) const;
};

class WorldQueries {
public:
    struct Hit {
        Collider* collider = nullptr;
        Vec3 point{0.0f};
        Vec3 normal{0.0f};
        // Share of the way from start to end.
        float fraction = 0.0f;
    };

    static std::optional<Hit> ray(const btCollisionWorld& world, Vec3 from, Vec3 to,
                                  const QueryFilter& filter);
    static std::optional<Hit> sphere(const btCollisionWorld& world, float radius, Vec3 from, Vec3 to,
                                     const QueryFilter& filter);
    static std::vector<Collider*> overlap(btCollisionWorld& world, Vec3 centre, float radius,
                                          const QueryFilter& filter);
    // The collider behind a struck object; `shape` is Bullet's note of which part was struck, if any.
    static Collider* colliderAt(const btCollisionObject* object,
                                const btCollisionWorld::LocalShapeInfo* shape);
};

}  // namespace platform
