/*
 * Passes each static query on unchanged to the PhysicsWorld service of whichever engine is current
 * at the moment of the call; the world is looked up afresh every time and nothing is kept here
 * between one query and the next.
 */
#include "platform/physics/physics.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace platform {

std::optional<RaycastHit> Physics::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           QueryTriggers triggers) {
    return PhysicsWorld::of(Engine::current()).raycast(origin, direction, maxDistance, triggers);
}

std::optional<RaycastHit> Physics::sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                              QueryTriggers triggers) {
    return PhysicsWorld::of(Engine::current()).sphereCast(origin, radius, direction, maxDistance, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vec3 centre, float radius, QueryTriggers triggers) {
    return PhysicsWorld::of(Engine::current()).overlapSphere(centre, radius, triggers);
}

}  // namespace platform
