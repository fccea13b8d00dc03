#pragma once
// Yes-or-no overlap of two convex shapes, as a trigger asks it: the shapes with their collision margins
// (a box's rounded edges, a sphere's whole radius) touch or cross. Platform sources only.

#include <btBulletCollisionCommon.h>

namespace platform {

// Boxes and spheres clearly apart or clearly crossing are told from their geometry; anything closer to
// touching than a centimetre, and any other shape, goes to Bullet's GJK distance.
bool convexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb);

}  // namespace platform
