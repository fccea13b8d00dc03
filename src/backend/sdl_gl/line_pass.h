#pragma once
// Lines (beams, ropes) as flat ribbons turned towards the eye, unlit.

#include <vector>

#include "backend/sdl_gl/render_frame.h"
#include "backend/sdl_gl/shader_program.h"

namespace platform::sdl_gl {

class LinePass {
public:
    LinePass();
    ~LinePass();
    LinePass(const LinePass&) = delete;
    LinePass& operator=(const LinePass&) = delete;

    void draw(const RenderFrame& frame, const glm::mat4& viewProjection);

private:
    ShaderProgram program_;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<Vec3> scratch_;
};

}  // namespace platform::sdl_gl
