#pragma once
// Turns the scene's looping effects into sprites for the particle pass, from
// the clock alone: each sprite runs round its own cycle, with fresh random
// offsets every time round, so nothing is kept between frames.

#include "backend/sdl_gl/render_frame.h"
#include "platform/render/effect_renderer.h"

namespace platform::sdl_gl {

class EffectSprites {
public:
    // `detail` 0..1: the share of the designed sprites drawn (the cheaper paths draw fewer).
    static void add(RenderFrame& frame, const EffectRenderer& effect, float detail);
};

}  // namespace platform::sdl_gl
