#pragma once
// The renderer's paths, cheapest to richest. The game's graphics choices reach
// the renderer as the sun's shadow mode (none, hard, soft); each picks one
// path: how many shadow cascades and how they are filtered, how many lamps
// light a surface, how textures are filtered, whether the water moves in
// waves, how busy the effects are.

#include "backend/sdl_gl/render_frame.h"

namespace platform::sdl_gl {

enum class RenderQuality { Low, Medium, High };

struct QualityPath {
    int cascades = 0;
    bool softShadows = false;
    // Lamps a surface is lit by. Two on every path: the software renderer shades every lamp place on
    // every pixel whether a lamp fills it or not, and a pair of lamps side by side counts as one.
    int maxLights = 2;
    bool trilinear = false;
    bool waves = false;
    // Share of each effect's sprites drawn.
    float effectDetail = 0.5f;
};

// The path the frame's sun asks for: no sun or no shadows, Low; hard shadows, Medium; soft, High.
RenderQuality qualityOf(const RenderFrame& frame);
QualityPath pathOf(RenderQuality quality);
// Whether the frame's lamps light surfaces on the path: the cheapest leaves them to the night.
bool lampsLight(RenderQuality quality, const RenderFrame& frame);

}  // namespace platform::sdl_gl
