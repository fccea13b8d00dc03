/*
 * Builds GPU meshes on first request and hands out references to the stored copies. A draw packs
 * shape and segment count into a key, which get() unpacks to build on a miss, so lookup needs no
 * separate description. Models go through model() instead, under their geometry's id, with a weak
 * pointer that lets dropUnused() tell when the geometry is gone.
 */
#include "backend/sdl_gl/mesh_cache.h"

#include <algorithm>

#include "backend/sdl_gl/mesh_builder.h"

namespace platform::sdl_gl {

std::uint64_t MeshCache::keyOf(MeshShape shape, int segments) {
    // The clamped count must stay below 1024 or it would spill into the shape's part: shape value
    // 2 with 24 segments gives 2 * 1024 + 24 = 2072, which get() splits back into 2 and 24.
    const int s = std::clamp(segments, Mesh::kMinSegments, Mesh::kMaxSegments);
    return static_cast<std::uint64_t>(shape) * 1024u + static_cast<std::uint64_t>(s);
}

Vec3 MeshCache::unitScale(const Mesh& mesh) {
    Vec3 s = mesh.size();
    if (mesh.shape() == MeshShape::Plane) s.y = 1.0f;
    if (mesh.shape() == MeshShape::Model) s = Vec3{1.0f};
    return s;
}

const GpuMesh& MeshCache::get(std::uint64_t key) {
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    const auto shape = static_cast<MeshShape>(key / 1024u);
    const int segments = static_cast<int>(key % 1024u);
    MeshData data;
    switch (shape) {
        case MeshShape::Box:
            data = MeshBuilder::box();
            break;
        case MeshShape::Cylinder:
            data = MeshBuilder::cylinder(segments);
            break;
        case MeshShape::Sphere:
            data = MeshBuilder::sphere(segments, std::max(2, segments / 2));
            break;
        case MeshShape::Plane:
            // Subdivided so fog and lighting vary across a big ground.
            data = MeshBuilder::plane(8);
            break;
        case MeshShape::Cone:
            data = MeshBuilder::cone(segments);
            break;
        case MeshShape::Model:
            // Models are kept by their own id (model()); a model key drawn as a shape shows nothing.
            break;
    }
    // Map nodes do not move when the table grows, so references handed out earlier stay valid.
    return meshes_.emplace(key, GpuMesh(data)).first->second;
}

const GpuMesh& MeshCache::model(const ModelGeometryPtr& geometry) {
    static const GpuMesh nothing;
    if (!geometry) return nothing;
    auto it = models_.find(geometry->id());
    if (it != models_.end()) return it->second.mesh;
    return models_.emplace(geometry->id(), Held{geometry, GpuMesh(*geometry)}).first->second.mesh;
}

// A reference from model() ends here once its geometry has expired.
void MeshCache::dropUnused() {
    for (auto it = models_.begin(); it != models_.end();) {
        if (it->second.source.expired()) {
            it = models_.erase(it);
        } else {
            ++it;
        }
    }
}

std::size_t MeshCache::modelBytes() const {
    std::size_t total = 0;
    for (const auto& [id, held] : models_) total += held.mesh.bytes();
    return total;
}

}  // namespace platform::sdl_gl
