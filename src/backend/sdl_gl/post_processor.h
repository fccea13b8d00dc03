#pragma once
// The screen effects. The lit passes leave, in each pixel's alpha, how much
// brighter than white it would be (lamps, flames, the sun), so the glow needs
// no high-range picture. With only glow and vignette on, both are laid over
// the finished picture in one blended pass: the glow from a quarter-size copy
// of it (bright parts, blurred across and down), drawn only in the tiles of
// the screen where the vignette reaches or the glow is not black. Colour grading and edge smoothing read
// every pixel back, so they go through a picture of their own and a composite.

#include "backend/sdl_gl/fullscreen_triangle.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/render_target.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class PostProcessor {
public:
    PostProcessor();
    // Whether `effects` need the picture drawn apart first (grading, smoothing).
    static bool needsPicture(const PostEffects& effects) { return effects.grading || effects.antialiasing; }
    // Over what is already drawn in `outputFramebuffer` (`width` x `height`): glow and vignette.
    void overlay(const PostEffects& effects, GLuint outputFramebuffer, int width, int height);
    // Reads `scene`'s colour and draws the shown picture into `outputFramebuffer`.
    void apply(const RenderTarget& scene, const PostEffects& effects, GLuint outputFramebuffer, int width,
               int height);

private:
    // The glow from the quarter-size copy in glowSource_, left in glowA_.
    void bloom(const PostEffects& effects);

    ShaderProgram blur_;
    ShaderProgram overlay_;
    ShaderProgram glowTiles_;
    ShaderProgram composite_;
    FullscreenTriangle triangle_;
    RenderTarget glowSource_;
    RenderTarget glowA_;
    RenderTarget glowB_;
    RenderTarget glowTileMap_;
};

}  // namespace platform::sdl_gl
