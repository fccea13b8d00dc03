#pragma once
// The driving screen's keys: P, Escape and a pad's Start pause the level and
// resume it, R sets the truck upright. Each presses the screen's own button
// (so a key does exactly what the button does, and nothing while the button
// cannot be pressed: under a panel, during the objective dialog or a
// cut-scene). Escape reaches this only when no panel took it as its back key.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/scene.h"
#include "platform/ui/button.h"

namespace tanker {

class DrivingKeys : public platform::Component {
public:
    platform::Ref<platform::Button> pauseButton;
    platform::Ref<platform::Button> resumeButton;
    platform::Ref<platform::Button> resetButton;

    void onUpdate() override;
};

// Adds the keys to the gameplay scene, once its driving screen and pause panel are built.
void buildDrivingKeys(platform::Scene& scene);

}  // namespace tanker
