#pragma once
// Draws one RenderFrame: shadow map, lit surfaces, sky, lines and particles,
// then the post-processing when any effect is on.

#include "backend/sdl_gl/line_pass.h"
#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/particle_pass.h"
#include "backend/sdl_gl/post_processor.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/render_target.h"
#include "backend/sdl_gl/shadow_map.h"
#include "backend/sdl_gl/sky_pass.h"
#include "backend/sdl_gl/surface_pass.h"

namespace platform::sdl_gl {

class SceneRenderer {
public:
    SceneRenderer() = default;

    // `outputFramebuffer` needs a depth attachment. Without a camera it is cleared to black, as a screen
    // with nothing to show.
    void render(const RenderFrame& frame, GLuint outputFramebuffer, int width, int height);
    MeshCache& meshes() { return meshes_; }
    const glm::mat4& viewProjection() const { return viewProjection_; }

private:
    MeshCache meshes_;
    ShadowMap shadows_;
    SkyPass sky_;
    SurfacePass surfaces_;
    LinePass lines_;
    ParticlePass particles_;
    PostProcessor post_;
    RenderTarget picture_;
    glm::mat4 viewProjection_{1.0f};
};

}  // namespace platform::sdl_gl
