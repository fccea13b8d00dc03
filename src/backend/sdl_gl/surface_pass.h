#pragma once
// The lit pass over every mesh of the frame: sun with shadows, sky-tinted
// ambient, procedural surface patterns and exponential fog.

#include <utility>
#include <vector>

#include "backend/sdl_gl/mesh_cache.h"
#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/shader_program.h"
#include "backend/sdl_gl/shadow_map.h"

namespace platform::sdl_gl {

class SurfacePass {
public:
    SurfacePass();
    // The opaque surfaces, or (with `translucent`) the see-through ones, blended over what is drawn.
    void draw(const RenderFrame& frame, const glm::mat4& viewProjection, MeshCache& meshes,
              const ShadowMap& shadows, bool translucent);

private:
    ShaderProgram program_;
    std::vector<std::pair<float, std::size_t>> order_;
};

}  // namespace platform::sdl_gl
