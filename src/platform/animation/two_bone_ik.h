#pragma once
// Turns a two-bone limb (upper bone, lower bone, end) so that its end reaches
// a point, bending in the plane it already bends in. A point out of reach
// gets the limb stretched towards it.

#include "platform/math.h"

namespace platform {

class Transform;

class TwoBoneIk {
public:
    // Changes the world rotations of `upper` and `lower`; `end` follows as their child.
    // Returns false (and changes nothing) for a degenerate limb or a target that is not finite.
    static bool solve(Transform& upper, Transform& lower, Transform& end, Vec3 target);
};

}  // namespace platform
