#include "game/world/my_way_point.h"

#include <string>

#include "platform/authoring_fault.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/transform.h"
#include "game/state/game_constants.h"

namespace tanker {

void MyWayPoint::onStart() {
    const auto count = static_cast<int>(path->transform().childCount());
    num = reverse ? count - 1 : 0;
    // Seeded from the walker, so that a run is the same every time and walkers do not walk in step.
    const std::string& name = gameObject().name();
    std::seed_seq seed(name.begin(), name.end());
    rng_.seed(seed);
}

void MyWayPoint::onUpdate() {
    // Measured first, also while the walker stands.
    const float d = glm::distance(transform().position(), target().position());
    if (!go) return;
    if (d > minDistance) {
        Move();
        return;
    }
    chooseNext();
}

void MyWayPoint::Move() {
    transform().lookAt(target().position());
    transform().translate(transform().forward() * speed * time().deltaTime(), platform::Space::World);
}

platform::Transform& MyWayPoint::target() const {
    const platform::Transform& route = path->transform();
    if (num < 0) {
        throw platform::AuthoringFault("waypoint " + std::to_string(num) + " of '" +
                                       route.gameObject().name() + "' which has " +
                                       std::to_string(route.childCount()));
    }
    return route.child(static_cast<std::size_t>(num));
}

void MyWayPoint::chooseNext() {
    const auto count = static_cast<int>(path->transform().childCount());
    if (rand) {
        // Before reverse; nothing stops a random walker.
        num = drawWaypoint();
    } else if (reverse) {
        num = num == 0 ? count - 1 : num - 1;
    } else if (num + 1 == count) {
        log().info("outside");
        if (gameObject().compareTag("Human")) {
            if (GameConstants::checkGT) {
                log().info("inside if");
            } else {
                GameConstants::checkGT = true;
                log().info("inside else");
            }
        }
        go = false;
        num = 0;
    } else {
        num = num + 1;
    }
}

int MyWayPoint::drawWaypoint() {
    if (waypoints.empty()) {
        // A draw from nothing has no answer; the walker keeps its target.
        throw platform::AuthoringFault("a random walker needs waypoints to draw from");
    }
    std::uniform_int_distribution<int> pick(0, static_cast<int>(waypoints.size()) - 1);
    return pick(rng_);
}

}  // namespace tanker
