/*
 * Leads from the engine's physics components to the Bullet objects behind them, and from a struck
 * Bullet object back to its collider or Rigidbody.
 */
#include "platform/physics/bullet_access.h"

#include "platform/physics/body_state.h"
#include "platform/physics/collider_state.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/physics_world_impl.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_queries.h"

namespace platform::bullet {

btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world) {
    return world.impl().world;
}

btRigidBody& rigidBody(Rigidbody& body) {
    return *BodyState::ensure(body).body;
}

Collider* colliderOf(const btCollisionObject* object, int childIndex) {
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    // The index travels in the field where a ray hit reports it; a negative one is passed on as no
    // info at all.
    info.m_triangleIndex = childIndex;
    return WorldQueries::colliderAt(object, childIndex >= 0 ? &info : nullptr);
}

Rigidbody* rigidbodyOf(const btCollisionObject* object) {
    if (const BodyState* b = BodyState::of(object)) return b->owner;
    if (const ColliderState* c = ColliderState::of(object)) return c->body;
    return nullptr;
}

}  // namespace platform::bullet
