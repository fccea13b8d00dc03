#pragma once
// One GPU mesh per procedural shape and segment count, made on first use and
// kept for the life of the GL context. Shapes are built at unit size; the
// draw's model matrix carries the mesh's own size.

#include <cstdint>
#include <unordered_map>

#include "backend/sdl_gl/gpu_mesh.h"
#include "platform/render/mesh.h"

namespace platform::sdl_gl {

class MeshCache {
public:
    static std::uint64_t keyOf(MeshShape shape, int segments);
    static std::uint64_t keyOf(const Mesh& mesh) { return keyOf(mesh.shape(), mesh.segments()); }
    // The scale that turns the unit shape into `mesh` (a plane keeps y at 1 so its normal survives).
    static Vec3 unitScale(const Mesh& mesh);

    const GpuMesh& get(std::uint64_t key);
    std::size_t size() const { return meshes_.size(); }

private:
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
};

}  // namespace platform::sdl_gl
