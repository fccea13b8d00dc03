#include "game/gameplay/done_scene_fade_in_out.h"

#include <cmath>

#include "platform/math.h"
#include "platform/render/colour.h"
#include "platform/time.h"
#include "platform/ui/image.h"

namespace tanker {

namespace {

// Below this alpha the clear fade stops for good: the geometric approach would never reach 0.
constexpr float kClearThreshold = 0.05f;

}  // namespace

platform::Image& DoneSceneFadeInOut::imageComponent() const {
    return image->requireComponent<platform::Image>();
}

float DoneSceneFadeInOut::blendFraction() const {
    const float t = fadeSpeed * time().deltaTime() * fadeSpeed2;
    // A speed that is not a number would turn the colour into NaN for good; it fades nothing instead.
    if (std::isnan(t)) return 0.0f;
    return platform::clamp01(t);
}

void DoneSceneFadeInOut::onCreate() {
    platform::Image& img = imageComponent();
    img.colour.w = 0.0f;
}

void DoneSceneFadeInOut::onUpdate() {
    if (toggleFade) {
        StartScene();
    } else {
        EndScene();
    }
}

void DoneSceneFadeInOut::StartScene() {
    FadeToClear();
    platform::Image& img = imageComponent();
    if (img.colour.w <= kClearThreshold) {
        img.colour = platform::colours::clear;
        img.setEnabled(false);
    }
}

void DoneSceneFadeInOut::EndScene() {
    imageComponent().setEnabled(true);
    FadeToBlack();
}

void DoneSceneFadeInOut::FadeToClear() {
    image->setActive(true);
    platform::Image& img = imageComponent();
    img.colour = platform::lerp(img.colour, platform::colours::clear, blendFraction());
}

void DoneSceneFadeInOut::FadeToBlack() {
    platform::Image& img = imageComponent();
    img.colour = platform::lerp(img.colour, platform::colours::black, blendFraction());
}

}  // namespace tanker
