#pragma once
// The sun's depth map: an orthographic view along the light that covers the
// part of the camera's view nearest the eye, drawn from the shadow casters.
// Hard shadows sample it once without filtering; soft ones take filtered
// taps around the point (percentage-closer filtering).

#include <vector>

#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/render_target.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class ShadowMap {
public:
    struct Settings {
        int resolution = 2048;
        // How far from the eye shadows reach, in metres.
        float distance = 90.0f;
    };

    ShadowMap();
    explicit ShadowMap(Settings settings);

    // Fits the light's view to the camera and draws the casters. Does nothing for ShadowQuality::None.
    void render(const RenderFrame& frame, MeshCache& meshes);
    // Binds the map to `unit` with the filtering `quality` asks for.
    void bind(int unit, ShadowQuality quality) const;
    const glm::mat4& lightViewProjection() const { return lightViewProjection_; }
    float texelSize() const { return 1.0f / static_cast<float>(settings_.resolution); }
    // World metres covered by one texel, for the depth bias.
    float worldTexel() const { return worldTexel_; }

private:
    void fit(const RenderFrame& frame);

    Settings settings_;
    RenderTarget target_;
    ShaderProgram depth_;
    glm::mat4 lightViewProjection_{1.0f};
    float worldTexel_ = 0.05f;
};

}  // namespace platform::sdl_gl
