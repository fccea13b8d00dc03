#pragma once
// Follows a vehicle from behind and above, looking at it. Sits on the camera
// object; the level sets the target. Moves in the late per-frame pass, after
// physics and game code have placed the target for the frame.
//
// The camera trails the target's heading with some damping, but never drops
// further than `maxLag` metres behind the point it is heading for, so a fast
// truck or a teleport cannot leave it behind. While the target is missing or
// inactive the camera stays where it is.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class GameObject;

class ChaseCamera : public Component {
public:
    // Behind the target along its heading, and above its origin, in metres.
    float distance = 12.0f;
    float height = 5.0f;
    // The point looked at, above the target's origin.
    float lookHeight = 1.5f;
    // How fast the camera catches up, per second; higher is stiffer.
    float positionDamping = 6.0f;
    float rotationDamping = 4.0f;
    // Furthest the camera may trail the point it is heading for.
    float maxLag = 3.0f;

    // Jumps to the new target's chase point on the next follow.
    void setTarget(GameObject& target);
    void clearTarget();
    GameObject* target() const { return target_.rawIfAlive(); }

    void onLateUpdate() override;

private:
    // Where the camera wants to be for heading `yawDegrees`.
    Vec3 chasePoint(Vec3 targetPosition, float yawDegrees) const;

    Ref<GameObject> target_;
    bool snap_ = true;
    float yaw_ = 0.0f;
};

}  // namespace platform
