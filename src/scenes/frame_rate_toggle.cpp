/*
 * Lets F3 switch the frame-rate display on and off from an object in the engine's persistent
 * scene.
 */
#include "scenes/frame_rate_toggle.h"

#include "platform/input.h"

namespace tanker {

void FrameRateToggle::onUpdate() {
    if (!engine().input().getKeyDown(platform::Key::F3)) return;
    FpsDisplay& d = display.get();
    d.setEnabled(!d.enabled());
}

void addFrameRateToggle(platform::Engine& engine) {
    platform::GameObject& kept = engine.persistentScene().createObject("FrameRate");
    FpsDisplay& display = kept.addComponent<FpsDisplay>();
    display.setEnabled(false);
    // A separate component, so the key still works while the display is disabled.
    kept.addComponent<FrameRateToggle>().display = display;
}

}  // namespace tanker
