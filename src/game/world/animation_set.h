#pragma once
// Drives an animated object through two animation parameters: "goBack",
// switched on and off for ever every `time` seconds, and "goUp", set when the
// truck enters the volume of an object tagged "pole" (a barrier that rises).

#include "platform/animation/animator.h"
#include "platform/component.h"
#include "platform/ref.h"

namespace tanker {

class AnimationSet : public platform::Component {
public:
    AnimationSet();

    platform::Ref<platform::Animator> animator;
    // Interval of the "goBack" cycle in seconds of game time.
    float time = 4.0f;

    void goBack();
    void goBackAgain();

    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
};

}  // namespace tanker
