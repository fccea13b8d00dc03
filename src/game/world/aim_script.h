#pragma once
// Aims a figure's right forearm at a target after the animation has posed it.

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class AimScript : public platform::Component {
public:
    platform::Ref<platform::Transform> Target;
    // Euler degrees in the bone's own frame, to square the rig's bone axis with its aim.
    platform::Vec3 Offset{0.0f};

    void onStart() override;
    void onLateUpdate() override;

private:
    platform::Ref<platform::Animator> anim;
    // The right lower arm, whatever the name says: that is the bone that holds the gun.
    platform::Ref<platform::Transform> chest;
};

}  // namespace tanker
