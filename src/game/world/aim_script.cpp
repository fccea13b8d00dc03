#include "game/world/aim_script.h"

#include "platform/game_object.h"

namespace tanker {

void AimScript::onStart() {
    anim = gameObject().getComponent<platform::Animator>();
    chest = anim->getBoneTransform(platform::HumanBone::RightLowerArm);
}

void AimScript::onLateUpdate() {
    // Late, so that this frame's animation pose does not overwrite the aim.
    chest->lookAt(Target->position());
    chest->setRotation(chest->rotation() * platform::fromEuler(Offset));
}

}  // namespace tanker
