#pragma once
// Two groups of lights blinking in turn, paired by index. The lights are
// switched through their objects, so whatever hangs under a lamp blinks too.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/render/light.h"

namespace tanker {

class BackLightsEffect : public platform::Component {
public:
    BackLightsEffect();

    platform::CheckedArray<platform::Ref<platform::Light>> firstLights;
    // At least as long as firstLights; entries past its length are left alone.
    platform::CheckedArray<platform::Ref<platform::Light>> secondLights;
    float frequency = 0.5f;

    void showFirstLight();
    void showSecondLight();

    void onStart() override;

private:
    void show(bool firstOn);
};

}  // namespace tanker
