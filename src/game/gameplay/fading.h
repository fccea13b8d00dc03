#pragma once
// Makes an image pulse for as long as it lives: opaque in small timed steps,
// then transparent in small timed steps, then again. Each start_fading() adds
// one more cycle working on the same two opacities and the same image.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace platform {
class Image;
}

namespace tanker {

class Fading : public platform::Component {
public:
    // Carries the Image whose alpha pulses.
    platform::Ref<platform::GameObject> fadeImg;
    float tranparancy = 0.0f;
    float tranparancy1 = 1.0f;

    void onStart() override;

    void start_fading();
    // The opaque-going and the transparent-going routine.
    platform::Routine fadeOut();
    platform::Routine fadeIn();

private:
    platform::Image& imageComponent() const;
    void setAlpha(float alpha);
};

}  // namespace tanker
