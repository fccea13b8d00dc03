#pragma once
// Turns a forklift part about its local x axis while the player holds the
// lift slider, by the slider's value in degrees per frame, without limit.
// Releasing the slider zeroes it and sets GameConstants::entryCheck, which
// stops the crane too; pressing it clears the flag again.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/slider.h"

namespace tanker {

class ForkLifterController : public platform::Component {
public:
    platform::Ref<platform::Slider> forkSlider;
    // The slider's latest value, in degrees per frame.
    float liftValue = 0.0f;

    // For the slider's value-changed event.
    void liftMove();
    // For the slider's pointer-down event.
    void pointerDown();
    // For the slider's pointer-up event.
    void pointerUp();

    void onUpdate() override;
};

}  // namespace tanker
