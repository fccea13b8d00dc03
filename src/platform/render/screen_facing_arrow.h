#pragma once
// A flat marker (its face across its own y axis, pointing along its own z) that shows the way its
// parent points as the viewer sees it: each frame it points along the parent's forward as that
// direction appears on screen and turns its face to the viewer, so it is never seen edge-on.
// A flat arrow that only turned with its parent showed a sliver whenever the way lay to one side.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace platform {

class ScreenFacingArrow : public Component {
public:
    // The camera's object it turns to; while empty or gone the marker is left as it is.
    Ref<Transform> viewer;

    void onStart() override { face(); }
    void onLateUpdate() override { face(); }

    // The world rotation for a marker at `position` pointing along `way` seen from `eye`: its z
    // along `way` with the line of sight taken out, its y towards the eye. Pointing straight at or
    // away from the eye keeps `way` as it is and the face up.
    static Quat rotationFor(Vec3 position, Vec3 way, Vec3 eye);

private:
    void face();
};

}  // namespace platform
