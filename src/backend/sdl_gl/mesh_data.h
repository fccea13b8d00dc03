#pragma once
// Triangles on the CPU side, in the object's own space (y up, +z forward).
// Each triangle's (b - a) x (c - a) points out of the surface.

#include <cstdint>
#include <vector>

#include "platform/math.h"

namespace platform::sdl_gl {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace platform::sdl_gl
