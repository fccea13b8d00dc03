#pragma once
// Follows a vehicle from behind and above. Sits on the camera object; the
// level sets the target. Moves in the late per-frame pass, after physics and
// game code have placed the target for the frame.
//
// The camera trails the target's heading with some damping, but never drops
// further than `maxLag` metres behind the point it is heading for, so a fast
// truck or a teleport cannot leave it behind. While the target is missing or
// inactive the camera stays where it is.
//
// Where the view is going: a target with a Rigidbody that moves has the look
// point led ahead of it along its heading (further the faster it goes), swung
// into the way it is turning, and behind it while it backs up. A still target,
// or one without a body, is looked at directly.
//
// The view is never blocked: every frame a sphere is swept from above the
// target towards the place the camera wants; static geometry in the way (a
// building, a wall) brings the camera in front of it at once, and once the
// way is clear it eases back out. A wider sweep draws it in gently before
// that, so a corner sliding into view moves it smoothly. Moving bodies
// (cargo, traffic) do not count.

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace platform {

class GameObject;

class ChaseCamera : public Component {
public:
    // Behind the target along its heading, and above its origin, in metres.
    float distance = 13.0f;
    float height = 6.5f;
    // The point looked at, above the target's origin.
    float lookHeight = 2.0f;
    // How fast the camera catches up, per second; higher is stiffer.
    float positionDamping = 6.0f;
    float rotationDamping = 4.0f;
    // Furthest the camera may trail the point it is heading for.
    float maxLag = 3.0f;

    // Seconds of travel the look point leads a moving target by, and the most it leads, in metres.
    float lookAhead = 0.6f;
    float maxLookAhead = 12.0f;
    // Metres behind the target the camera looks while it backs up.
    float reverseLookBack = 5.0f;
    // Seconds of the target's turning that the look point is swung ahead by, and the most, in degrees.
    float turnLead = 0.5f;
    float maxTurnLead = 25.0f;

    // The sweep that keeps the view clear: from this far above the target's origin, with a sphere of
    // this radius (metres), never closer to the target than minDistance.
    float pivotHeight = 2.5f;
    float clearance = 0.4f;
    float minDistance = 2.0f;
    // Geometry this much wider round the view line already draws the camera in, gently, so a building
    // sliding into the view does not make it jump.
    float anticipation = 1.5f;
    // How fast the camera comes in ahead of what is about to block it, and goes back out once the way is
    // clear, per second.
    float pullInRate = 8.0f;
    float returnRate = 2.5f;

    // Jumps to the new target's chase point on the next follow.
    void setTarget(GameObject& target);
    void clearTarget();
    GameObject* target() const { return target_.rawIfAlive(); }

    // Where the camera looked in its last follow (world).
    Vec3 lookPoint() const { return lookPoint_; }
    // True when something stood between the target and the camera's wanted place in the last follow.
    bool blocked() const { return blocked_; }

    void onLateUpdate() override;

private:
    // Where the camera wants to be for heading `yawDegrees`.
    Vec3 chasePoint(Vec3 targetPosition, float yawDegrees) const;
    // The look point for this frame, from the target's motion.
    Vec3 leadLookPoint(const GameObject& target, float targetYaw, float dt);
    // The first static geometry a sphere of `radius` meets from `pivot` towards `wanted`: the distance
    // along the way, or the whole way when nothing does.
    float clearDistance(const GameObject& target, Vec3 pivot, Vec3 wanted, float radius);
    // Brings `wanted` (the free place) in front of whatever blocks it, easing out again once clear.
    Vec3 keepInView(const GameObject& target, Vec3 wanted, float dt);

    Ref<GameObject> target_;
    bool snap_ = true;
    float yaw_ = 0.0f;
    // The place the camera would be with nothing in the way.
    Vec3 free_{0.0f};
    // Share of the way from the pivot to the free place the camera stands at.
    float boom_ = 1.0f;
    float ahead_ = 0.0f;
    float turnLeadNow_ = 0.0f;
    Vec3 lookPoint_{0.0f};
    bool blocked_ = false;
};

}  // namespace platform
