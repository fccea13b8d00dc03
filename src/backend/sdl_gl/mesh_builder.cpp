/*
 * Generates unit-sized primitive meshes centred on the origin, with normals, texture coordinates
 * and triangle indices. The flat shapes are assembled from quads; the round ones sweep a profile
 * about the y axis and close open ends with discs. The helpers append to a mesh and offset their
 * indices by the vertices already there, so parts can be combined in one mesh. Triangles wind
 * counter-clockwise seen from the side their normals face.
 */
#include "backend/sdl_gl/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace platform::sdl_gl {

namespace {

constexpr float kPi = 3.14159265358979f;

// The corners must go round the edge in order, since both triangles share the diagonal from a to
// c. Vertices are never shared between quads, which keeps box edges sharp.
void addQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0.0f, 0.0f}});
    m.vertices.push_back({b, normal, {1.0f, 0.0f}});
    m.vertices.push_back({c, normal, {1.0f, 1.0f}});
    m.vertices.push_back({d, normal, {0.0f, 1.0f}});
    // Wound so that (b - a) x (c - a) follows the normal.
    if (glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f) {
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        // The plane's quads come this way: +x crossed with +x+z points down, against their upward
        // normal.
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// A surface of revolution about y from a profile of (radius, height, normal) points.
struct ProfilePoint {
    float radius;
    float y;
    Vec2 normal;  // (outward, up)
};

// The profile needs at least two points, because v divides by their count less one, and must run
// from bottom to top, or the triangles would face inwards. Segments must be above zero; the
// callers ensure three or more.
void addRevolved(MeshData& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The first column is repeated at the end with u = 1 instead of 0, so the texture doesn't run
    // backwards across the closing segment.
    const int ring = segments + 1;
    for (std::size_t p = 0; p < profile.size(); ++p) {
        for (int s = 0; s <= segments; ++s) {
            const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            const Vec3 dir{std::sin(a), 0.0f, std::cos(a)};
            const ProfilePoint& pp = profile[p];
            Vec3 n = dir * pp.normal.x + Vec3{0.0f, pp.normal.y, 0.0f};
            const float len = glm::length(n);
            n = len > 0.0f ? n / len : Vec3{0.0f, 1.0f, 0.0f};
            m.vertices.push_back({dir * pp.radius + Vec3{0.0f, pp.y, 0.0f},
                                  n,
                                  {static_cast<float>(s) / static_cast<float>(segments),
                                   static_cast<float>(p) / static_cast<float>(profile.size() - 1)}});
        }
    }
    for (std::size_t p = 0; p + 1 < profile.size(); ++p) {
        for (int s = 0; s < segments; ++s) {
            const auto i0 = base + static_cast<std::uint32_t>(p * ring + s);
            const auto i1 = i0 + 1;
            const auto j0 = i0 + static_cast<std::uint32_t>(ring);
            const auto j1 = j0 + 1;
            // Going round by +s turns from +z towards +x, so (i1 - i0) x (j0 - i0) points outwards.
            m.indices.insert(m.indices.end(), {i0, i1, j0, i1, j1, j0});
        }
    }
}

// The rim uses the same angles as the revolved side, so with equal segment counts the edges meet.
// The rim vertices are still separate, as the cap's normal differs from the side's.
void addDisc(MeshData& m, float y, float radius, bool facingUp, int segments) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    const Vec3 n{0.0f, facingUp ? 1.0f : -1.0f, 0.0f};
    m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{std::sin(a) * radius, y, std::cos(a) * radius},
                              n,
                              {0.5f + 0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(s);
        // Rim points run from +z towards +x, and z cross x is +y, so this order faces up and the
        // reverse faces down.
        if (facingUp) {
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        } else {
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
        }
    }
}

}  // namespace

MeshData MeshBuilder::box() {
    MeshData m;
    const float h = 0.5f;
    addQuad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    addQuad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
    addQuad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
    addQuad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    addQuad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
    addQuad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    return m;
}

// Each cell carries the full 0 to 1 texture range: 4 subdivisions give 16 cells and 64 vertices,
// with the texture repeated four times along each side. Values below 1 count as 1.
MeshData MeshBuilder::plane(int subdivisions) {
    MeshData m;
    const int n = std::max(1, subdivisions);
    const float step = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const float x0 = -0.5f + step * static_cast<float>(i), x1 = x0 + step;
            const float z0 = -0.5f + step * static_cast<float>(j), z1 = z0 + step;
            addQuad(m, {x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}, {0, 1, 0});
        }
    }
    return m;
}

MeshData MeshBuilder::sphere(int segments, int rings) {
    MeshData m;
    std::vector<ProfilePoint> profile;
    // With a single ring both profile points would be poles, leaving no surface between them.
    const int r = std::max(2, rings);
    for (int i = 0; i <= r; ++i) {
        // Latitude climbs from -90 to +90 degrees, the upward order the sweep needs; 4 rings give
        // -90, -45, 0, 45 and 90.
        const float phi = kPi * static_cast<float>(i) / static_cast<float>(r) - kPi * 0.5f;
        profile.push_back({0.5f * std::cos(phi), 0.5f * std::sin(phi), {std::cos(phi), std::sin(phi)}});
    }
    addRevolved(m, profile, std::max(3, segments));
    return m;
}

MeshData MeshBuilder::cylinder(int segments) {
    MeshData m;
    // Clamped once here so that the side and both caps get the same count.
    const int s = std::max(3, segments);
    addRevolved(m, {{0.5f, -0.5f, {1, 0}}, {0.5f, 0.5f, {1, 0}}}, s);
    addDisc(m, 0.5f, 0.5f, true, s);
    addDisc(m, -0.5f, 0.5f, false, s);
    return m;
}

MeshData MeshBuilder::cone(int segments) {
    MeshData m;
    const int s = std::max(3, segments);
    // The side goes from (0.5, -0.5) to (0, 0.5), a step of (-0.5, 1), and (1, 0.5) is at right
    // angles to it. The tip keeps a whole ring of vertices so that each direction has its own
    // slanted normal.
    const Vec2 n = glm::normalize(Vec2{1.0f, 0.5f});
    addRevolved(m, {{0.5f, -0.5f, n}, {0.0f, 0.5f, n}}, s);
    addDisc(m, -0.5f, 0.5f, false, s);
    return m;
}

}  // namespace platform::sdl_gl
