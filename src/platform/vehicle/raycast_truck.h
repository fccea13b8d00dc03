#pragma once
// FOR VEHICLE CODE ONLY: the Bullet raycast vehicle behind a VehicleController.
// Wheels: front left, front right, then left and right of each rear axle.
//
// Its step runs inside the physics world's step and touches no object or
// component: it skips itself while the chassis is out of the world or
// kinematic, and records the wheel poses for the controller to hand out.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/math.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/wheel_pose.h"

namespace platform {

class RaycastTruck {
public:
    // What one wheel is told for the next step.
    struct WheelCommand {
        float engineForce = 0.0f;  // N along the wheel's heading
        float brakeForce = 0.0f;   // N, most the wheel may resist rolling with
        float steerRadians = 0.0f;
    };

    // `centerOfMass` in the chassis object's space; adds itself to `world`.
    RaycastTruck(btDiscreteDynamicsWorld& world, btRigidBody& chassis, const VehicleSettings& settings,
                 Vec3 centerOfMass);
    ~RaycastTruck();
    RaycastTruck(const RaycastTruck&) = delete;
    RaycastTruck& operator=(const RaycastTruck&) = delete;

    const btRigidBody& chassis() const { return *chassis_; }
    // Moves the wheel mounts when the body's centre of mass (the chassis frame) moves.
    void setCenterOfMass(Vec3 centerOfMass);
    // Applied at every step until changed; `dt` turns brake forces into Bullet's per-step impulses.
    void command(const std::vector<WheelCommand>& wheels, float dt);

    // True while the chassis is simulated: in the world and dynamic.
    bool simulating() const;
    // Velocity along the chassis's forward axis, m/s.
    float forwardSpeed() const;

    int wheelCount() const;
    int wheelsOnGround() const;
    // How far the wheels on the ground slide at the last step, each by the weight it carries: 0 while every
    // tyre holds, 1 when all of them slide with none of the grip asked of them.
    float slip() const;
    const std::vector<WheelPose>& wheelPoses() const { return poses_; }

private:
    class StepAction;
    class GroundRaycaster;

    void step(btCollisionWorld* world, btScalar dt);
    void recordPoses();
    void placeWheels(Vec3 centerOfMass);

    btDiscreteDynamicsWorld* world_;
    btRigidBody* chassis_;
    VehicleSettings settings_;
    std::unique_ptr<GroundRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::unique_ptr<StepAction> action_;
    std::vector<WheelPose> poses_;
};

}  // namespace platform
