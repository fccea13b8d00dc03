#pragma once
// Particles as round point sprites that grow and fade over their life: added
// light for flames, covering spray for water. Drawn after the surfaces, tested
// against their depth but not writing it.

#include <vector>

#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class ParticlePass {
public:
    ParticlePass();
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void draw(const RenderFrame& frame, const glm::mat4& viewProjection, int viewportHeight);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<float> scratch_;
};

}  // namespace platform::sdl_gl
