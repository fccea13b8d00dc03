#include "game/world/grenade.h"

#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace tanker {

void Grenade::onStart() {
    countdown = delayTime;
}

void Grenade::onUpdate() {
    countdown -= time().deltaTime();
    if (countdown <= 0.0f && !hasExploded) {
        explode();
        hasExploded = true;
    }
}

void Grenade::explode() {
    const platform::Vec3 centre = transform().position();
    // Every collider counts, trigger volumes too: the blast does not care what a shape is for.
    const auto hit = platform::PhysicsWorld::of(engine()).overlapSphere(centre, blastRadius,
                                                                        platform::QueryTriggers::Collide);
    for (platform::Collider* collider : hit) {
        auto* body = collider->gameObject().getComponent<platform::Rigidbody>();
        if (!body) continue;
        // A parked (kinematic) body has to become dynamic before it can fly.
        body->setKinematic(false);
        body->addExplosionForce(blastForce, centre, blastRadius);
    }
    engine().destroy(gameObject());
}

}  // namespace tanker
