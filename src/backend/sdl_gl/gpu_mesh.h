#pragma once
// A mesh uploaded to the GPU: one vertex array with position (0), normal (1) and uv (2).

#include <epoxy/gl.h>

#include "backend/sdl_gl/mesh_data.h"

namespace platform::sdl_gl {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    GLsizei indexCount() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    void release();

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei count_ = 0;
};

}  // namespace platform::sdl_gl
