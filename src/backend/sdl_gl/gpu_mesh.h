#pragma once
// A mesh uploaded to the GPU: one vertex array with position (0), normal (1)
// and uv (2) for the procedural shapes; position (0), normal (1) and tint (3)
// for a built model. Without a tint array the shaders read the generic
// attribute 3, which the passes set to white.

#include <epoxy/gl.h>

#include <cstdint>

#include "backend/sdl_gl/mesh_data.h"
#include "platform/render/model_geometry.h"

namespace platform::sdl_gl {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    explicit GpuMesh(const ModelGeometry& model);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    // `count` indices from `first` (a model's section).
    void drawRange(std::uint32_t first, std::uint32_t count) const;
    // Bytes held on the GPU side.
    std::size_t bytes() const { return bytes_; }
    GLsizei indexCount() const { return count_; }
    bool empty() const { return count_ == 0; }

private:
    void release();

    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ibo_ = 0;
    GLsizei count_ = 0;
    std::size_t bytes_ = 0;
};

}  // namespace platform::sdl_gl
