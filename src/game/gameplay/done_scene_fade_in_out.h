#pragma once
// The gameplay scene's screen fade: every frame while its object is active it
// moves the colour of a full-screen image a fraction of the way towards opaque
// black or towards transparent. The gameplay manager picks the direction and
// the speed (startFadeToBlack / startFadeToClear) and activates the object.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace platform {
class Image;
}

namespace tanker {

class DoneSceneFadeInOut : public platform::Component {
public:
    // The blend fraction per frame is fadeSpeed x frame time x fadeSpeed2, clamped to 0..1.
    float fadeSpeed = 4.0f;
    float fadeSpeed2 = 0.01f;
    // Carries the Image whose colour is blended.
    platform::Ref<platform::GameObject> image;
    // true: towards transparent; false: towards opaque black.
    bool toggleFade = false;

    void onCreate() override;
    void onUpdate() override;

    void StartScene();
    void EndScene();
    void FadeToClear();
    void FadeToBlack();

private:
    platform::Image& imageComponent() const;
    float blendFraction() const;
};

}  // namespace tanker
