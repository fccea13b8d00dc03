#include "scenes/town_look.h"

#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace tanker {

void applyTownLook(platform::Engine& engine) {
    auto& look = engine.service<platform::RenderSettings>();
    look.ambientColour = {0.4f, 0.43f, 0.5f, 1.0f};
    look.skyTopColour = {0.3f, 0.5f, 0.82f, 1.0f};
    look.skyHorizonColour = {0.84f, 0.85f, 0.86f, 1.0f};
    look.skyGroundColour = {0.45f, 0.42f, 0.36f, 1.0f};
    // The haze is the horizon's colour, so the far town melts into the sky.
    look.fog = true;
    look.fogColour = look.skyHorizonColour;
    look.fogDensity = 0.0009f;
}

void lightLikeTheTown(platform::GameObject& sun) {
    // Low over the shoulder of a truck leaving the depot, so its shadow falls beside it in view.
    sun.transform().setEulerAngles({42.0f, -30.0f, 0.0f});
    if (auto* light = sun.getComponent<platform::Light>()) {
        light->colour = {1.0f, 0.93f, 0.8f, 1.0f};
        light->intensity = 1.25f;
    }
}

}  // namespace tanker
