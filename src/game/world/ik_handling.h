#pragma once
// Pulls a figure's right hand towards a target in every IK pass.

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class IKHandling : public platform::Component {
public:
    float IKWeight = 1.0f;
    platform::Ref<platform::Transform> IKTarget;

    void onStart() override;
    void onAnimatorIk(int layer) override;

private:
    platform::Ref<platform::Animator> anim;
};

}  // namespace tanker
