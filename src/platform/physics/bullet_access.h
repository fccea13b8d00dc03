#pragma once
// FOR PLATFORM CODE ONLY (src/platform/**): the Bullet objects behind the
// physics world, for packages built on it such as the truck's raycast
// vehicle. Game code never includes this header; the Bullet include path is
// private to tanker_platform, so it would not build anyway.

#include <btBulletDynamicsCommon.h>

namespace platform {
class Collider;
class PhysicsWorld;
class Rigidbody;
}  // namespace platform

namespace platform::bullet {

// Collision filter groups of the world. A Bullet query with the default group and mask sees every
// non-trigger collider and no trigger (trigger objects carry an empty mask).
inline constexpr int kDynamicGroup = 1;
inline constexpr int kStaticGroup = 2;
inline constexpr int kKinematicGroup = 4;
inline constexpr int kTriggerGroup = 8;

// The dynamics world, stepped once per fixed step with stepSimulation(dt, 1, dt). Actions added to it (a
// raycast vehicle) run inside that step; they must not touch objects or components. The world installs
// Bullet's global gContactAddedCallback (smoothing contacts over mesh seams); leave it in place.
btDiscreteDynamicsWorld& dynamicsWorld(PhysicsWorld& world);

// The Bullet body of a Rigidbody, made on first use and the same object for the component's whole life.
// It is in the dynamics world only while Rigidbody::inWorld(); its collision shape is rebuilt when colliders
// come and go, so read it at use rather than keeping it. Its pose is the centre of mass.
btRigidBody& rigidBody(Rigidbody& body);

// What a collision object struck by a Bullet query stands for. `childIndex` is the compound child index that
// Bullet reports (LocalShapeInfo::m_triangleIndex for rays, m_index for contacts); -1 when unknown.
Collider* colliderOf(const btCollisionObject* object, int childIndex = -1);
Rigidbody* rigidbodyOf(const btCollisionObject* object);

}  // namespace platform::bullet
