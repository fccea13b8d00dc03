#pragma once
// The Bullet world behind PhysicsWorld and the lists of what is in it.
// Platform sources only.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/contact_tracker.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/trigger_broadphase.h"

namespace platform {

struct PhysicsWorld::Impl {
    Impl() : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config) {}

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    TriggerBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // The shape of a body without colliders.
    btEmptyShape emptyShape;

    // In the order they entered, so every run steps and reports alike.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    // Colliders with a collision object of their own.
    std::vector<Collider*> statics;
    std::vector<Collider*> triggers;
    std::vector<Joint*> joints;
    std::vector<ParticleEmitter*> emitters;

    bool placementPending = false;
    bool jointsPending = false;
    ContactTracker contacts;
    PhysicsEvents events;
};

}  // namespace platform
