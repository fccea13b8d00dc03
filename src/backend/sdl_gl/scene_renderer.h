#pragma once
// Draws one RenderFrame: shadow cascades, lit surfaces, sky, lines, particles
// and effects, then the post-processing when any effect is on. The sun's
// shadow mode picks the quality path; a path or a picture format the driver
// cannot make falls back to a cheaper one, said once through the reporter.

#include <functional>
#include <string>

#include "backend/sdl_gl/line_pass.h"
#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/particle_pass.h"
#include "backend/sdl_gl/post_processor.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/render_quality.h"
#include "backend/sdl_gl/render_target.h"
#include "backend/sdl_gl/shadow_map.h"
#include "backend/sdl_gl/sky_pass.h"
#include "backend/sdl_gl/surface_pass.h"

namespace platform::sdl_gl {

class SceneRenderer {
public:
    // What the context can do, as far as the renderer's paths need it; a test may take features away.
    struct Features {
        bool shadowMaps = true;
    };

    SceneRenderer() = default;

    // `outputFramebuffer` needs a depth attachment. Without a camera it is cleared to black, as a screen
    // with nothing to show.
    void render(const RenderFrame& frame, GLuint outputFramebuffer, int width, int height);
    MeshCache& meshes() { return meshes_; }
    const glm::mat4& viewProjection() const { return viewProjection_; }
    // Where each fallback is said, once; unset, nothing is said.
    void setReporter(std::function<void(const std::string&)> report);
    void withoutFeatures(Features missing);
    // Milliseconds each pass of the last frame took, when timing is on (it waits for every pass).
    struct PassTimes {
        double shadows = 0.0;
        double opaque = 0.0;
        double rest = 0.0;  // sky, see-through surfaces, lines, particles and effects
        double post = 0.0;
    };
    void setPassTiming(bool on) { timing_ = on; }
    const PassTimes& passTimes() const { return passTimes_; }
    // The path the last frame was drawn with.
    RenderQuality lastQuality() const { return lastQuality_; }
    const SurfacePass& surfaces() const { return surfaces_; }
    const ShadowMap& shadows() const { return shadows_; }

private:
    void fallBack(const std::string& what);

    MeshCache meshes_;
    ShadowMap shadows_;
    SkyPass sky_;
    SurfacePass surfaces_;
    LinePass lines_;
    ParticlePass particles_;
    PostProcessor post_;
    RenderTarget picture_;
    glm::mat4 viewProjection_{1.0f};
    Features features_;
    std::function<void(const std::string&)> report_;
    RenderQuality lastQuality_ = RenderQuality::Low;
    unsigned frames_ = 0;
    bool timing_ = false;
    PassTimes passTimes_;
};

}  // namespace platform::sdl_gl
