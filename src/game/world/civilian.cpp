#include "game/world/civilian.h"

#include "game/state/level_failure.h"
#include "platform/animation/animator.h"
#include "platform/authoring_fault.h"
#include "platform/game_object.h"
#include "platform/paths/path_follower.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"

namespace tanker {

bool Civilian::frightenedBy(const platform::Collider& other) const {
    return gameObject().compareTag("civilian") && other.gameObject().compareTag("Player");
}

void Civilian::onTriggerStay(platform::Collider& other) {
    // Repeated on every physics step while the truck stays.
    if (frightenedBy(other)) setTerrified(true);
}

void Civilian::onTriggerExit(platform::Collider& other) {
    if (frightenedBy(other)) setTerrified(false);
}

void Civilian::setTerrified(bool on) {
    auto& walk = gameObject().requireComponent<platform::PathFollower>();
    if (on) {
        walk.pause(0.0f);
    } else {
        walk.resume();
    }
    gameObject().requireComponent<platform::Animator>().setBool("isTerrified", on);
}

void Civilian::onCollisionEnter(const platform::Collision& collision) {
    // Its own object first, then the active children.
    const auto* box = gameObject().getComponentInChildren<platform::BoxCollider>();
    if (!box) {
        throw platform::AuthoringFault("no BoxCollider on '" + gameObject().name() +
                                       "' or its active children");
    }
    if (box->gameObject().compareTag("End") && collision.gameObject.compareTag("Player")) {
        // The gameplay manager polls the flag and fails the level on its next frame.
        LevelFailure::raise(FailureCause::Pedestrian);
    }
}

}  // namespace tanker
