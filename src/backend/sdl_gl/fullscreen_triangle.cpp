/*
 * Holds an empty vertex array object, because a core profile context refuses to draw without one
 * bound even when the shader reads no attributes.
 */
#include "backend/sdl_gl/fullscreen_triangle.h"

namespace platform::sdl_gl {

FullscreenTriangle::FullscreenTriangle() {
    glGenVertexArrays(1, &vao_);
}

FullscreenTriangle::~FullscreenTriangle() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void FullscreenTriangle::draw() const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void FullscreenTriangle::drawVertices(int vertices) const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, vertices);
}

}  // namespace platform::sdl_gl
