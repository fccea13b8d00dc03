#pragma once
// One triangle that covers the viewport, made from gl_VertexID; the vertex
// shader below gives the passes `vUv` in 0..1.

#include <epoxy/gl.h>

namespace platform::sdl_gl {

class FullscreenTriangle {
public:
    static constexpr const char* kVertexShader = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

    FullscreenTriangle();
    ~FullscreenTriangle();
    FullscreenTriangle(const FullscreenTriangle&) = delete;
    FullscreenTriangle& operator=(const FullscreenTriangle&) = delete;

    void draw() const;
    // `vertices` vertices with no attributes, for a shader that makes its own shapes from gl_VertexID.
    void drawVertices(int vertices) const;

private:
    GLuint vao_ = 0;
};

}  // namespace platform::sdl_gl
