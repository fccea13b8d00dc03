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

void FullscreenTriangle::drawPoints(int points) const {
    glBindVertexArray(vao_);
    glDrawArrays(GL_POINTS, 0, points);
}

}  // namespace platform::sdl_gl
