#pragma once
// A triangle mesh for static geometry (ground, buildings). Under a Rigidbody
// it only meets boxes, spheres and capsules, never another mesh.

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace platform {

class MeshCollider : public Collider {
public:
    // Triangles are index triples into `vertices`. An index count that is not a multiple of three, an index
    // out of range or a vertex that is not finite throws std::invalid_argument and keeps the old mesh.
    void setMesh(std::vector<Vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }

    // A mesh without triangles gives the world nothing to collide with.
    ColliderShape shape() const override;

private:
    std::vector<Vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace platform
