#pragma once
// F3 shows and hides the frame-rate display, in every scene: both live on an
// object kept across scene loads, the display switched off until asked for.

#include "game/diagnostics/fps_display.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/ref.h"

namespace tanker {

class FrameRateToggle : public platform::Component {
public:
    platform::Ref<FpsDisplay> display;

    void onUpdate() override;
};

// The kept object with the display and its key; once per run, before the first scene.
void addFrameRateToggle(platform::Engine& engine);

}  // namespace tanker
