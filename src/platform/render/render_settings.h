#pragma once
// Scene-wide look: ambient light, fog and the sky. One per engine:
// engine.service<RenderSettings>(). The values stay across scene loads; a
// scene that wants its own look sets it (reset() first for the defaults).

#include "platform/render/colour.h"

namespace platform {

class Engine;

class RenderSettings {
public:
    explicit RenderSettings(Engine& /*engine*/) {}

    void reset() { *this = RenderSettings(); }

    Colour ambientColour{0.45f, 0.45f, 0.5f, 1.0f};
    bool fog = false;
    Colour fogColour{0.6f, 0.65f, 0.7f, 1.0f};
    // Exponential fog per world unit.
    float fogDensity = 0.01f;
    Colour skyTopColour{0.25f, 0.45f, 0.8f, 1.0f};
    Colour skyHorizonColour{0.7f, 0.8f, 0.9f, 1.0f};
    Colour skyGroundColour{0.35f, 0.33f, 0.3f, 1.0f};

private:
    RenderSettings() = default;
};

}  // namespace platform
