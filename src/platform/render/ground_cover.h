#pragma once
// What the ground is made of, place by place, for the effects that depend on
// what a wheel rolls on: dust thrown up off the paving, none on it. Only the
// drawing reads it; the truck grips the same wherever it is.
//
// Patches are strips (a road with its sidewalks, round at the ends so that
// junctions are covered) and turned rectangles (a yard, a quay). Anywhere no
// patch covers is `bare`. Heights do not count: a patch covers what lies above
// and below it.

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/render/surface_kind.h"

namespace platform {

class GroundCover : public Component {
public:
    // What lies where nothing else does.
    SurfaceKind bare = SurfaceKind::Grass;

    // From `a` to `b`, `halfWidth` metres either side of the line and round both ends. A patch whose
    // numbers are not finite, or a negative width, covers nothing.
    void addStrip(Vec3 a, Vec3 b, float halfWidth, SurfaceKind kind);
    // Centred on `centre`, `halfSize` metres (x, z) along its own axes, turned `headingDegrees` of yaw
    // (0 keeps its z along the world's +z, 90 along +x).
    void addArea(Vec3 centre, Vec2 halfSize, float headingDegrees, SurfaceKind kind);
    // The surface at `point` seen from above; where patches overlap, the last one added.
    SurfaceKind surfaceAt(Vec3 point) const;
    std::size_t patchCount() const { return patches_.size(); }

private:
    struct Patch {
        Vec2 a{0.0f}, b{0.0f};  // strip: its ends; area: its centre, then its heading's sine and cosine
        Vec2 half{0.0f};        // strip: its half width (x); area: its half size
        bool strip = true;
        SurfaceKind kind = SurfaceKind::Plain;
    };
    std::vector<Patch> patches_;
};

}  // namespace platform
