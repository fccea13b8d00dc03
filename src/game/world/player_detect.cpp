#include "game/world/player_detect.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"

namespace tanker {

void PlayerDetect::onUpdate() {
    origin = transform().position();
    direction = transform().forward();
    const auto hit =
        platform::PhysicsWorld::of(engine()).sphereCast(origin, sphereRadius, direction, maxDistance);
    // A miss keeps the last sighting: it is a memory, not a live view.
    if (hit && hit->gameObject->compareTag("Player")) {
        currentHitObject = hit->gameObject;
        currentHitDistance = hit->distance;
    }
}

}  // namespace tanker
