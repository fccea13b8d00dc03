#pragma once
// Builds a ModelGeometry from simple parts: boxes, prisms, bars, cones,
// spheres and single faces, each flat-shaded. Parts go into the material slot
// and tint chosen last, placed by the stack of frames pushed so far (a frame
// is an offset, a turn in Euler degrees and a scale, on top of the one
// below). Solid parts face outwards whatever order their points come in;
// single faces face the way their winding says. A mirroring frame keeps
// every face outward.

#include <cstddef>
#include <vector>

#include "platform/math.h"
#include "platform/render/model_geometry.h"

namespace platform {

class ModelBuilder {
public:
    ModelBuilder();

    // The parts added from now on draw with material slot `material`, their colour multiplied by `tint`.
    ModelBuilder& use(std::size_t material, Colour tint = colours::white);
    ModelBuilder& tint(Colour c);

    void push(Vec3 offset, Vec3 eulerDegrees = Vec3{0.0f}, Vec3 scale = Vec3{1.0f});
    void pushMatrix(const glm::mat4& m);
    // Throws std::logic_error when nothing was pushed.
    void pop();

    // One face; (b - a) x (c - a) points out of it.
    void triangle(Vec3 a, Vec3 b, Vec3 c);
    // a, b, c, d round the face, wound as a triangle's.
    void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d);

    void box(Vec3 centre, Vec3 size);
    // A box's four sides without its top and bottom: walls standing on something, under a roof.
    void sides(Vec3 centre, Vec3 size);
    // A flat face looking up, `size` across in x and z, its middle at `centre`.
    void top(Vec3 centre, Vec2 size);
    // A box whose top face is smaller by `inset` on each side in x and z: a roof, a plinth.
    void taperedBox(Vec3 centre, Vec3 size, Vec2 topInset);
    // A convex outline in the x-y plane, extruded along z from z0 to z1.
    void prismZ(const std::vector<Vec2>& xy, float z0, float z1);
    // A convex outline in the z-y plane (z forward, y up), extruded along x from x0 to x1: a side view.
    void prismX(const std::vector<Vec2>& zy, float x0, float x1);
    // Upright round parts, standing on `base`, with `segments` facets round.
    void cylinder(Vec3 base, float radius, float height, int segments, bool caps = true);
    void frustum(Vec3 base, float bottomRadius, float topRadius, float height, int segments,
                 bool caps = true);
    void cone(Vec3 base, float radius, float height, int segments);
    // A round bar between two points.
    void bar(Vec3 from, Vec3 to, float radius, int segments, bool caps = true);
    // A faceted ball: `segments` round, half as many rings.
    void sphere(Vec3 centre, float radius, int segments);
    // Another model's faces in the current frame; its slots move up by `slotOffset`, tints multiply.
    void add(const ModelGeometry& other, std::size_t slotOffset = 0);
    // Another model's faces with each of its slots sent to a slot of this one and tinted on the way, so
    // parts built in many slots can share a few materials and draw in fewer passes. A slot past the end
    // of `to` keeps its number.
    struct SlotTo {
        std::size_t slot = 0;
        Colour tint = colours::white;
    };
    void add(const ModelGeometry& other, const std::vector<SlotTo>& to);

    bool empty() const;
    std::size_t triangleCount() const;
    // The model so far, its sections in slot order.
    ModelGeometryPtr build() const;

private:
    struct Slot {
        std::vector<ModelVertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    void emit(const Vec3* local, int count, Vec3 outwardFrom, bool orient);
    Slot& current();

    std::vector<glm::mat4> frames_;
    std::vector<Slot> slots_;
    std::size_t slot_ = 0;
    Colour tint_ = colours::white;
};

}  // namespace platform
