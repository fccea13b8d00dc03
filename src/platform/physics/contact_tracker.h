#pragma once
// Works out, after each physics step, which trigger pairs began, went on or
// ended and which contacts began, from what Bullet found. Platform sources
// only.

#include <btBulletDynamicsCommon.h>

#include <vector>

#include "platform/physics/pair_set.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/trigger_broadphase.h"

namespace platform {

class Collider;
struct BodyState;
struct ColliderState;

class ContactTracker {
public:
    // Overlaps of every trigger (their objects already posed) against what the broadphase found near it.
    void scanTriggers(btCollisionWorld& world, TriggerBroadphase& broadphase,
                      const std::vector<Collider*>& triggers, PhysicsEvents& events);
    // Contacts of the step's manifolds; a pair begins when its closest point comes within touching distance.
    void scanContacts(btCollisionDispatcher& dispatcher, PhysicsEvents& events);

    // Leaving the world ends a pair without an exit.
    void forgetCollider(const Collider* collider, const ColliderState* state);
    void forgetBody(const BodyState* body);
    void clear();

    std::size_t triggerPairs() const { return triggerPairs_.size(); }

private:
    PairSet triggerPairs_;
    PairSet contactPairs_;
    PairSet current_;
    std::vector<const btCollisionObject*> candidates_;
};

}  // namespace platform
