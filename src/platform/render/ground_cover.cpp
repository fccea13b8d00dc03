/*
 * Records ground patches flattened onto the horizontal plane and finds which one covers a point.
 * Strips and areas share one list in the order they were added, and a lookup walks it from the
 * newest back, so the first match is the patch laid on top.
 */
#include "platform/render/ground_cover.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// World z becomes the y of the flat vector, which is why `half.y` is compared with z further down.
Vec2 above(Vec3 v) {
    return {v.x, v.z};
}

}  // namespace

void GroundCover::addStrip(Vec3 a, Vec3 b, float halfWidth, SurfaceKind kind) {
    // Zero is allowed and covers just the line itself.
    if (!finite(a) || !finite(b) || !std::isfinite(halfWidth) || halfWidth < 0.0f) return;
    patches_.push_back({above(a), above(b), Vec2{halfWidth}, true, kind});
}

void GroundCover::addArea(Vec3 centre, Vec2 halfSize, float headingDegrees, SurfaceKind kind) {
    if (!finite(centre) || !std::isfinite(halfSize.x) || !std::isfinite(halfSize.y) ||
        !std::isfinite(headingDegrees) || halfSize.x < 0.0f || halfSize.y < 0.0f)
        return;
    const float turn = headingDegrees * kDegToRad;
    patches_.push_back({above(centre), Vec2{std::sin(turn), std::cos(turn)}, halfSize, false, kind});
}

SurfaceKind GroundCover::surfaceAt(Vec3 point) const {
    const Vec2 p = above(point);
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return bare;
    for (auto it = patches_.rbegin(); it != patches_.rend(); ++it) {
        const Patch& patch = *it;
        if (patch.strip) {
            const Vec2 along = patch.b - patch.a;
            const float length2 = glm::dot(along, along);
            // Clamping to the ends is what rounds them. For a strip from (0, 0) to (10, 0) with
            // half width 2, the point (11, 1) gives t = 1 and an offset of (1, 1); 2 <= 4, so it
            // is covered. A strip without length becomes a disc.
            const float t =
                length2 > 0.0f ? glm::clamp(glm::dot(p - patch.a, along) / length2, 0.0f, 1.0f) : 0.0f;
            const Vec2 off = p - (patch.a + along * t);
            if (glm::dot(off, off) <= patch.half.x * patch.half.x) return patch.kind;
            continue;
        }
        // Into the area's own axes: its z runs along (sin, cos) of its heading, its x square to that.
        const Vec2 d = p - patch.a;
        // At heading 90 the sine is 1 and the cosine about 0, so a point 3 metres along world +x
        // comes out as x = 0, z = 3.
        const float s = patch.b.x, c = patch.b.y;
        const float x = d.x * c - d.y * s;
        const float z = d.x * s + d.y * c;
        if (std::fabs(x) <= patch.half.x && std::fabs(z) <= patch.half.y) return patch.kind;
    }
    return bare;
}

}  // namespace platform
