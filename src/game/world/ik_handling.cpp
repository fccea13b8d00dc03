#include "game/world/ik_handling.h"

#include "platform/game_object.h"

namespace tanker {

void IKHandling::onStart() {
    anim = gameObject().getComponent<platform::Animator>();
}

void IKHandling::onAnimatorIk(int /*layer*/) {
    // Position only: the hand keeps the rotation the animation gave it.
    anim->setIKPositionWeight(platform::AvatarIKGoal::RightHand, IKWeight);
    anim->setIKPosition(platform::AvatarIKGoal::RightHand, IKTarget->position());
}

}  // namespace tanker
