#pragma once
// The geometry a collider asks the physics world for, in its object's local space.

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace platform {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vec3 center{0.0f};
    // Box: full edge lengths.
    Vec3 size{1.0f};
    // Sphere and capsule.
    float radius = 0.5f;
    // Capsule: end to end, caps included.
    float height = 2.0f;
    // Capsule: the long axis, 0 = x, 1 = y, 2 = z.
    int axis = 1;
    // Mesh: triangles as index triples into the vertices.
    const std::vector<Vec3>* vertices = nullptr;
    const std::vector<std::uint32_t>* indices = nullptr;
};

}  // namespace platform
