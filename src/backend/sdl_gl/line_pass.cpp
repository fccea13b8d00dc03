/*
 * Builds camera-facing triangles on the CPU for the frame's lines and draws each line with its own
 * upload and draw call. The constructor sets up one vertex array and buffer that all lines reuse
 * in turn, so a line must be drawn before the next one overwrites the buffer. Creating, drawing
 * and destroying all need the GL context current.
 */
#include "backend/sdl_gl/line_pass.h"

#include <cmath>

namespace platform::sdl_gl {

namespace {

// No model matrix is needed, because the ribbon corners are already in world space.
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPos;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * vec4(aPos, 1.0); }
)";

const char* kLineFragment = R"(
out vec4 oColour;
uniform vec4 uColour;
void main() { oColour = uColour; }
)";

}  // namespace

LinePass::LinePass() : program_("lines", kLineVertex, kLineFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer bound at this moment, so the buffer has to be bound
    // first.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
    glBindVertexArray(0);
}

LinePass::~LinePass() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void LinePass::draw(const RenderFrame& frame, const glm::mat4& viewProjection) {
    if (frame.lines.empty()) return;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the target's own alpha is left as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    program_.use();
    program_.set("uViewProj", viewProjection);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const Vec3 eye = frame.camera.position;
    for (const LineItem& line : frame.lines) {
        // Two points at least also keep `last` from being zero in the divisions below.
        if (line.points.size() < 2) continue;
        scratch_.clear();
        const float half = std::isfinite(line.width) ? std::fabs(line.width) * 0.5f : 0.05f;
        const float taper = std::isfinite(line.taper) ? std::fmax(0.0f, std::fmin(line.taper, 10.0f)) : 1.0f;
        const float last = static_cast<float>(line.points.size() - 1);
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            const Vec3 a = line.points[i], b = line.points[i + 1];
            // The side is square to both the segment and the view. It vanishes for a repeated
            // point or a segment aimed straight at the eye, which is then skipped.
            Vec3 side = glm::cross(b - a, eye - (a + b) * 0.5f);
            const float len = glm::length(side);
            if (!(len > 1e-6f)) continue;
            side /= len;
            const float at = static_cast<float>(i) / last, to = static_cast<float>(i + 1) / last;
            // Width changes by point index, not by distance: with five points and a taper of 0.35,
            // the middle point has 0.675 of the full width.
            const Vec3 sa = side * (half * (1.0f + (taper - 1.0f) * at));
            const Vec3 sb = side * (half * (1.0f + (taper - 1.0f) * to));
            scratch_.insert(scratch_.end(), {a - sa, a + sa, b + sb, a - sa, b + sb, b - sb});
        }
        if (scratch_.empty()) continue;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(Vec3)),
                     scratch_.data(), GL_STREAM_DRAW);
        program_.set("uColour", line.colour);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scratch_.size()));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace platform::sdl_gl
