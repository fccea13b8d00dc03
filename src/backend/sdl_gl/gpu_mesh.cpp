/*
 * Uploads vertex and index data once into static buffers and draws them as indexed triangles. Both
 * uploading constructors record the buffers and attribute layout in a vertex array, so drawing
 * needs only that one bind. Each object owns its three GL names; moves hand them over and
 * release() deletes them, so an OpenGL context has to be current for uploading, drawing and
 * destroying a filled mesh. A mesh built from empty data keeps zero names and a zero count, which
 * turns drawing and releasing into no-ops.
 */
#include "backend/sdl_gl/gpu_mesh.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform::sdl_gl {

GpuMesh::GpuMesh(const MeshData& data) {
    if (data.indices.empty() || data.vertices.empty()) return;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Bound before the buffers: the vertex array records the index buffer binding itself, and
    // takes the vertex buffer from each glVertexAttribPointer call.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    // Unbound so that a later index buffer bind elsewhere does not replace the one recorded here.
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(data.indices.size());
    bytes_ = data.vertices.size() * sizeof(MeshVertex) + data.indices.size() * sizeof(std::uint32_t);
}

namespace {

// What a model's vertex takes on the GPU: 20 bytes instead of 28 on the CPU side.
struct PackedVertex {
    float position[3];
    // Three components are used; the fourth byte keeps the tint and the next vertex on four-byte
    // boundaries.
    std::int8_t normal[4];
    std::uint8_t tint[4];
};

std::int8_t snorm(float v) {
    const float c = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<std::int8_t>(c * 127.0f + (c >= 0.0f ? 0.5f : -0.5f));
}

}  // namespace

GpuMesh::GpuMesh(const ModelGeometry& model) {
    if (model.indices().empty() || model.vertices().empty()) return;
    std::vector<PackedVertex> packed;
    packed.reserve(model.vertices().size());
    // Tints are picked on screen like colours; the shaders light in linear terms, so they go up linear.
    static const auto linear = [] {
        // Built once, on the first model upload, so each tint channel costs a lookup instead of a
        // pow. Value 128 becomes (128 / 255)^2.2 * 255, about 56; 0 and 255 stay as they are.
        std::array<std::uint8_t, 256> table{};
        for (int i = 0; i < 256; ++i)
            table[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(
                std::lround(std::pow(static_cast<float>(i) / 255.0f, 2.2f) * 255.0f));
        return table;
    }();
    for (const ModelVertex& v : model.vertices()) {
        // Only the three colour channels go through the table; the tint's fourth byte is copied
        // unchanged.
        packed.push_back({{v.position.x, v.position.y, v.position.z},
                          {snorm(v.normal.x), snorm(v.normal.y), snorm(v.normal.z), 0},
                          {linear[v.tint[0]], linear[v.tint[1]], linear[v.tint[2]], v.tint[3]}});
    }
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(model.indices().size() * sizeof(std::uint32_t)),
                 model.indices().data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    // GL_TRUE has the GPU turn the bytes back into -1 .. 1, undoing snorm(). Attribute 2 stays
    // disabled, as this layout carries no uv.
    glVertexAttribPointer(1, 3, GL_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(PackedVertex, tint)));
    glBindVertexArray(0);
    count_ = static_cast<GLsizei>(model.indices().size());
    bytes_ = packed.size() * sizeof(PackedVertex) + model.indices().size() * sizeof(std::uint32_t);
}

GpuMesh::~GpuMesh() {
    release();
}

// The source is left with zero names, so its destructor deletes nothing and the buffers have a
// single owner.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vao_(std::exchange(other.vao_, 0)),
      vbo_(std::exchange(other.vbo_, 0)),
      ibo_(std::exchange(other.ibo_, 0)),
      count_(std::exchange(other.count_, 0)),
      bytes_(std::exchange(other.bytes_, 0)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    // Without this test a self-move would delete the buffers and then keep zeroed names.
    if (this != &other) {
        release();
        vao_ = std::exchange(other.vao_, 0);
        vbo_ = std::exchange(other.vbo_, 0);
        ibo_ = std::exchange(other.ibo_, 0);
        count_ = std::exchange(other.count_, 0);
        bytes_ = std::exchange(other.bytes_, 0);
    }
    return *this;
}

// Zeroing everything afterwards makes a second call harmless and leaves an object that reports
// itself empty.
void GpuMesh::release() {
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = vbo_ = ibo_ = 0;
    count_ = 0;
    bytes_ = 0;
}

// Leaves the vertex array bound, so code that binds an index buffer next must bind its own vertex
// array first.
void GpuMesh::draw() const {
    if (!count_) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

}  // namespace platform::sdl_gl

namespace platform::sdl_gl {

// Both arguments count indices, not triangles or bytes. A range running past the end is cut short,
// and one starting past it draws nothing.
void GpuMesh::drawRange(std::uint32_t first, std::uint32_t count) const {
    if (!count_ || count == 0) return;
    const auto total = static_cast<std::uint32_t>(count_);
    if (first >= total) return;
    // Subtracting from the total avoids the wrap that first + count could suffer. With 100
    // indices, first 90 and count 20, only 10 are drawn.
    if (count > total - first) count = total - first;
    glBindVertexArray(vao_);
    // With an index buffer bound, the last argument is a byte offset into it: first 6 becomes 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
}

}  // namespace platform::sdl_gl
