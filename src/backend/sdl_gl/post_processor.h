#pragma once
// Turns the scene picture into the shown one: with no effects a plain copy;
// otherwise a glow of the bright parts (threshold, quarter-resolution blur),
// colour grading (exposure, filter, contrast, saturation), a vignette and an
// edge-smoothing pass, each only while its effect is on.

#include "backend/sdl_gl/fullscreen_triangle.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/render_target.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class PostProcessor {
public:
    PostProcessor();
    // Reads `scene`'s colour and draws the shown picture into `outputFramebuffer` (`width` x `height`).
    void apply(const RenderTarget& scene, const PostEffects& effects, GLuint outputFramebuffer, int width,
               int height);

private:
    void bloom(const RenderTarget& scene, const PostEffects& effects);

    ShaderProgram bright_;
    ShaderProgram blur_;
    ShaderProgram composite_;
    FullscreenTriangle triangle_;
    RenderTarget glowA_;
    RenderTarget glowB_;
};

}  // namespace platform::sdl_gl
