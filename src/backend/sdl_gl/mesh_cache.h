#pragma once
// One GPU mesh per procedural shape and segment count, and one per built
// model, made on first use and kept for the life of the GL context (a model's
// only while something still holds it). Shapes are built at unit size; the
// draw's model matrix carries the mesh's own size. Models keep theirs.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "backend/sdl_gl/gpu_mesh.h"
#include "platform/render/mesh.h"

namespace platform::sdl_gl {

class MeshCache {
public:
    static std::uint64_t keyOf(MeshShape shape, int segments);
    static std::uint64_t keyOf(const Mesh& mesh) { return keyOf(mesh.shape(), mesh.segments()); }
    // The scale that turns the unit shape into `mesh` (a plane keeps y at 1 so its normal survives;
    // a model is already at its size).
    static Vec3 unitScale(const Mesh& mesh);

    const GpuMesh& get(std::uint64_t key);
    const GpuMesh& model(const ModelGeometryPtr& geometry);
    // Lets go of the models nothing holds any more.
    void dropUnused();
    std::size_t size() const { return meshes_.size() + models_.size(); }
    std::size_t modelBytes() const;

private:
    struct Held {
        std::weak_ptr<const ModelGeometry> source;
        GpuMesh mesh;
    };
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, Held> models_;
};

}  // namespace platform::sdl_gl
