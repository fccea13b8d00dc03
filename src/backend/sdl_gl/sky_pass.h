#pragma once
// The sky behind everything: a gradient from the ground colour through the
// horizon to the top, a sun disc where the light comes from, fading into the
// fog colour at the horizon when there is fog. Drawn after the opaque surfaces,
// where they left the far plane showing.

#include "backend/sdl_gl/fullscreen_triangle.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class SkyPass {
public:
    SkyPass();
    void draw(const RenderFrame& frame, const glm::mat4& viewProjection);

private:
    ShaderProgram program_;
    FullscreenTriangle triangle_;
};

}  // namespace platform::sdl_gl
