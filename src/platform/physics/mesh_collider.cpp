/*
 * Checks a triangle list whole before storing it, then reports the change through shapeChanged();
 * shape() describes the mesh by pointing at the stored arrays rather than copying them.
 */
#include "platform/physics/mesh_collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace platform {

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices) {
    if (indices.size() % 3 != 0) {
        throw std::invalid_argument("mesh collider: " + std::to_string(indices.size()) +
                                    " indices do not make whole triangles");
    }
    for (const Vec3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            throw std::invalid_argument("mesh collider: a vertex is not finite");
        }
    }
    // With 4 vertices the highest index accepted is 3; with none, any index is refused.
    for (std::uint32_t i : indices) {
        if (i >= vertices.size()) {
            throw std::invalid_argument("mesh collider: index " + std::to_string(i) + " past the " +
                                        std::to_string(vertices.size()) + " vertices");
        }
    }
    // Bullet reads indices as signed ints.
    if (vertices.size() > static_cast<std::size_t>(INT32_MAX)) {
        throw std::invalid_argument("mesh collider: too many vertices");
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.center = center();
    // These are pointers to the members themselves: they must not outlive this collider, and after
    // setMesh() they show the new arrays.
    s.vertices = &vertices_;
    s.indices = &indices_;
    return s;
}

}  // namespace platform
