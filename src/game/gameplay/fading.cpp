/*
 * Pulses an image's opacity with two routines that hand over to each other. fadeOut raises the
 * alpha until it reaches 1 and then starts fadeIn, which lowers it to 0 and starts fadeOut again.
 * Neither loops: each step starts a fresh routine and ends its own.
 */
#include "game/gameplay/fading.h"

#include "platform/time.h"
#include "platform/ui/image.h"

namespace tanker {

namespace {

constexpr double kStepWait = 0.1;
// Opacity gained or lost per second of the frame time of the frame a step wakes in.
constexpr float kRiseRate = 10.0f;
constexpr float kFallRate = 2.0f;

}  // namespace

platform::Image& Fading::imageComponent() const {
    return fadeImg->requireComponent<platform::Image>();
}

void Fading::setAlpha(float alpha) {
    imageComponent().colour.w = alpha;
}

void Fading::onStart() {
    startRoutine(fadeOut());
}

void Fading::start_fading() {
    startRoutine(fadeOut());
}

platform::Routine Fading::fadeOut() {
    fadeImg->setActive(true);
    co_await platform::WaitForSeconds{kStepWait};
    tranparancy += kRiseRate * time().deltaTime();
    setAlpha(tranparancy);
    if (imageComponent().colour.w < 1.0f) {
        startRoutine(fadeOut());
        co_return;
    }
    co_await platform::WaitForSeconds{kStepWait};
    startRoutine(fadeIn());
}

platform::Routine Fading::fadeIn() {
    co_await platform::WaitForSeconds{kStepWait};
    tranparancy1 -= kFallRate * time().deltaTime();
    setAlpha(tranparancy1);
    if (imageComponent().colour.w > 0.0f) {
        startRoutine(fadeIn());
        co_return;
    }
    // Without these resets the next fadeOut would begin at full opacity and the next fadeIn at
    // none, so each would finish in a single step.
    tranparancy = 0.0f;
    tranparancy1 = 1.0f;
    startRoutine(fadeOut());
}

}  // namespace tanker
