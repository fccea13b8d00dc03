#include "platform/physics/convex_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <limits>

namespace platform {

namespace {

// Either side of touching by more than GJK's own error: there the geometry decides as GJK would.
constexpr btScalar kSure = 0.01f;

enum class Verdict { Overlap, Apart, Unsure };

Verdict byDistance(btScalar distance, btScalar reach) {
    if (distance <= reach - kSure) return Verdict::Overlap;
    if (distance > reach + kSure) return Verdict::Apart;
    return Verdict::Unsure;
}

// The shapes' cores are what GJK measures between: a box without its margin, a sphere's centre.
const btVector3& coreHalfExtents(const btConvexShape* box) {
    return static_cast<const btBoxShape*>(box)->getImplicitShapeDimensions();
}

btScalar pointToBox(const btVector3& point, const btConvexShape* box, const btTransform& t) {
    const btVector3 local = t.invXform(point);
    const btVector3& h = coreHalfExtents(box);
    const btVector3 out(btMax(btFabs(local.x()) - h.x(), btScalar(0)),
                        btMax(btFabs(local.y()) - h.y(), btScalar(0)),
                        btMax(btFabs(local.z()) - h.z(), btScalar(0)));
    return out.length();
}

// Separating axes of the two core boxes (their faces' normals and the crosses of their edges): none means
// they cross; the widest gap along one is at most their distance. Gaps are first taken along unscaled
// axes, which is enough to tell crossing; only a positive one is scaled to metres.
Verdict boxBox(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb,
               btScalar reach) {
    const btVector3& ha = coreHalfExtents(a);
    const btVector3& hb = coreHalfExtents(b);
    // b's axes and centre seen from a.
    const btMatrix3x3 r = ta.getBasis().transposeTimes(tb.getBasis());
    const btVector3 t = ta.getBasis().transpose() * (tb.getOrigin() - ta.getOrigin());
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) absR[i][j] = btFabs(r[i][j]);
    }
    btScalar widest = 0;
    // A gap along the cross of two nearly parallel edges is mostly rounding: it proves nothing either way.
    bool unclear = false;
    auto gap = [&](btScalar between, btScalar extents, btScalar axisLength) {
        const btScalar g = between - extents;
        if (g <= 0) return;
        if (axisLength < btScalar(0.1)) {
            unclear = true;
            return;
        }
        widest = btMax(widest, g / axisLength);
    };
    for (int i = 0; i < 3; ++i) {
        gap(btFabs(t[i]), ha[i] + hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2], 1);
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        gap(btFabs(along), ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j] + hb[j], 1);
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            // Axis: a's edge i crossed with b's edge j, written in a's frame.
            const btScalar between = btFabs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const btScalar extents =
                ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j] + hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
            gap(between, extents, btSqrt(btMax(btScalar(0), 1 - r[i][j] * r[i][j])));
        }
    }
    if (widest > reach + kSure) return Verdict::Apart;
    if (widest > 0 || unclear) return Verdict::Unsure;
    return Verdict::Overlap;
}

Verdict byGeometry(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    const int kindA = a->getShapeType();
    const int kindB = b->getShapeType();
    const btScalar reach = a->getMargin() + b->getMargin();
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE) return boxBox(a, ta, b, tb, reach);
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return byDistance(pointToBox(ta.getOrigin(), b, tb), reach);
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return byDistance(pointToBox(tb.getOrigin(), a, ta), reach);
    if (kindA == SPHERE_SHAPE_PROXYTYPE && kindB == SPHERE_SHAPE_PROXYTYPE)
        return byDistance((tb.getOrigin() - ta.getOrigin()).length(), reach);
    return Verdict::Unsure;
}

}  // namespace

bool convexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    switch (byGeometry(a, ta, b, tb)) {
        case Verdict::Overlap:
            return true;
        case Verdict::Apart:
            return false;
        case Verdict::Unsure:
            break;
    }
    // GJK alone, no penetration depth (the costly part of a contact).
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    // False when the cores overlap (or GJK gives up, which means touching).
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, guess, r)) return true;
    return r.distance <= a->getMargin() + b->getMargin();
}

}  // namespace platform
