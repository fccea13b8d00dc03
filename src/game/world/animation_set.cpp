/*
 * Two operations schedule each other through invoke, which keeps the "goBack" cycle going; the
 * trigger works independently of it. The first switch comes only after one interval: with time at
 * 4, on at 4 seconds, off at 8, on again at 12.
 */
#include "game/world/animation_set.h"

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics/collider.h"

namespace tanker {

AnimationSet::AnimationSet() {
    // invoke is given these same names, so a renamed operation must change in both places.
    defineOperation("goBack", &AnimationSet::goBack);
    defineOperation("goBackAgain", &AnimationSet::goBackAgain);
}

void AnimationSet::onStart() {
    invoke("goBack", time);
}

void AnimationSet::goBack() {
    animator->setBool("goBack", true);
    invoke("goBackAgain", time);
}

void AnimationSet::goBackAgain() {
    animator->setBool("goBack", false);
    invoke("goBack", time);
}

void AnimationSet::onTriggerEnter(platform::Collider& other) {
    log().info("Obstacles:OnTriggerEnter: other is: " + other.gameObject().name());
    // Nothing lowers the barrier again.
    if (gameObject().compareTag("pole") && other.gameObject().compareTag("Player")) {
        animator->setBool("goUp", true);
    }
}

}  // namespace tanker
