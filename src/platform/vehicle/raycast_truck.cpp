#include "platform/vehicle/raycast_truck.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kTwoPi = 6.283185307179586f;
constexpr float kRadToDeg = 57.29577951308232f;
// Each wheel may carry this many times its share of the truck's weight before its spring gives in.
constexpr float kSuspensionForceHeadroom = 6.0f;

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 toVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quat toQuat(const btQuaternion& q) {
    return Quat(q.w(), q.x(), q.y(), q.z());
}

}  // namespace

// The wheels' rays: the nearest solid collider that is not the truck itself. Triggers are already left out
// by the world's filter groups.
class RaycastTruck::GroundRaycaster final : public btVehicleRaycaster {
public:
    GroundRaycaster(btDiscreteDynamicsWorld& world, const btRigidBody& chassis)
        : world_(world), chassis_(chassis), fixedGround_(0.0f, nullptr, nullptr) {
        fixedGround_.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
    }

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback final : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const btCollisionObject& self)
                : ClosestRayResultCallback(a, b), self_(self) {
                // The default ray-versus-convex test is off by decimetres against a large ground box.
                m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                if (other == &self_ || !other->hasContactResponse()) return false;
                return ClosestRayResultCallback::needsCollision(proxy);
            }
            const btCollisionObject& self_;
        };
        Callback cb(from, to, chassis_);
        world_.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        // The vehicle treats what it gets back as a rigid body; plain static geometry stands in as a fixed
        // one.
        if (auto* body = const_cast<btRigidBody*>(btRigidBody::upcast(cb.m_collisionObject))) return body;
        return &fixedGround_;
    }

private:
    btDiscreteDynamicsWorld& world_;
    const btRigidBody& chassis_;
    btRigidBody fixedGround_;
};

class RaycastTruck::StepAction final : public btActionInterface {
public:
    explicit StepAction(RaycastTruck& truck) : truck_(truck) {}
    void updateAction(btCollisionWorld* world, btScalar dt) override { truck_.step(world, dt); }
    void debugDraw(btIDebugDraw* /*drawer*/) override {}

private:
    RaycastTruck& truck_;
};

RaycastTruck::RaycastTruck(btDiscreteDynamicsWorld& world, btRigidBody& chassis,
                           const VehicleSettings& settings, Vec3 centerOfMass)
    : world_(&world), chassis_(&chassis), settings_(settings) {
    raycaster_ = std::make_unique<GroundRaycaster>(world, chassis);

    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = settings.suspensionStiffness;
    tuning.m_suspensionCompression = settings.suspensionCompressionDamping;
    tuning.m_suspensionDamping = settings.suspensionRelaxationDamping;
    tuning.m_maxSuspensionTravelCm = settings.maxSuspensionTravel * 100.0f;
    tuning.m_frictionSlip = settings.frictionSlip;
    const int n = settings.wheelCount();
    tuning.m_maxSuspensionForce = kSuspensionForceHeadroom * settings.mass * kGravity / static_cast<float>(n);

    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
    // Our axes: x right, y up, z forward.
    vehicle_->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0.0f, -1.0f, 0.0f);
    // Bullet's rolling direction is up x axle: with up = +y, an axle along -x rolls towards +z.
    const btVector3 axle(-1.0f, 0.0f, 0.0f);
    for (int i = 0; i < n; ++i) {
        btWheelInfo& w =
            vehicle_->addWheel(btVector3(0.0f, 0.0f, 0.0f), down, axle, settings.suspensionRestLength,
                               settings.wheelRadius, tuning, i < 2);
        w.m_rollInfluence = settings.rollInfluence;
    }
    placeWheels(centerOfMass);
    poses_.assign(static_cast<std::size_t>(n), WheelPose{});
    for (int i = 0; i < n; ++i) vehicle_->updateWheelTransform(i, false);
    recordPoses();

    action_ = std::make_unique<StepAction>(*this);
    world_->addAction(action_.get());
}

RaycastTruck::~RaycastTruck() {
    world_->removeAction(action_.get());
}

void RaycastTruck::placeWheels(Vec3 centerOfMass) {
    const float halfTrack = 0.5f * settings_.trackWidth;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const int axleIndex = i / 2;
        const float z = axleIndex == 0 ? settings_.frontAxleOffset
                                       : settings_.rearAxleOffset -
                                             static_cast<float>(axleIndex - 1) * settings_.rearAxleSpacing;
        const float x = (i % 2 == 0) ? -halfTrack : halfTrack;
        const Vec3 mount{x, settings_.wheelConnectionHeight, z};
        vehicle_->getWheelInfo(i).m_chassisConnectionPointCS = toBt(mount - centerOfMass);
    }
}

void RaycastTruck::setCenterOfMass(Vec3 centerOfMass) {
    placeWheels(centerOfMass);
}

void RaycastTruck::command(const std::vector<WheelCommand>& wheels, float dt) {
    const int n = std::min(vehicle_->getNumWheels(), static_cast<int>(wheels.size()));
    for (int i = 0; i < n; ++i) {
        const WheelCommand& c = wheels[static_cast<std::size_t>(i)];
        vehicle_->applyEngineForce(c.engineForce, i);
        // Bullet caps the rolling impulse of a wheel per step, so a force becomes force x step.
        vehicle_->setBrake(c.brakeForce * dt, i);
        vehicle_->setSteeringValue(c.steerRadians, i);
    }
}

bool RaycastTruck::simulating() const {
    return chassis_->getWorldArrayIndex() >= 0 && !chassis_->isStaticOrKinematicObject();
}

void RaycastTruck::step(btCollisionWorld* world, btScalar dt) {
    if (simulating()) {
        vehicle_->updateAction(world, dt);
        // Bullet lets the wheel angle grow without end; kept small it keeps its precision on a long drive.
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
            btScalar& turned = vehicle_->getWheelInfo(i).m_rotation;
            turned = std::fmod(turned, kTwoPi);
            if (turned < 0.0f) turned += kTwoPi;
        }
    } else {
        // A frozen truck still shows its wheels where its body is.
        for (int i = 0; i < vehicle_->getNumWheels(); ++i) vehicle_->updateWheelTransform(i, false);
    }
    recordPoses();
}

void RaycastTruck::recordPoses() {
    const btTransform& chassisWorld = chassis_->getCenterOfMassTransform();
    const Quat body = toQuat(chassisWorld.getRotation());
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        WheelPose& p = poses_[static_cast<std::size_t>(i)];
        p.position = toVec(w.m_raycastInfo.m_hardPointWS +
                           w.m_raycastInfo.m_wheelDirectionWS * w.m_raycastInfo.m_suspensionLength);
        p.steerAngle = w.m_steering * kRadToDeg;
        p.rotation = glm::normalize(body * angleAxis(p.steerAngle, axis::up) *
                                    angleAxis(w.m_rotation * kRadToDeg, axis::right));
        p.grounded = w.m_raycastInfo.m_isInContact;
        p.contact = toVec(w.m_raycastInfo.m_contactPointWS);
        p.slip = p.grounded ? 1.0f - std::clamp(static_cast<float>(w.m_skidInfo), 0.0f, 1.0f) : 0.0f;
    }
}

float RaycastTruck::forwardSpeed() const {
    const btVector3 fwd = chassis_->getCenterOfMassTransform().getBasis().getColumn(2);
    return fwd.dot(chassis_->getLinearVelocity());
}

int RaycastTruck::wheelCount() const {
    return vehicle_->getNumWheels();
}

float RaycastTruck::slip() const {
    // Bullet scales a wheel's skid figure below 1 by the share of the asked-for impulse its tyre can give.
    // Each wheel counts by the weight it carries: one that only grazes the road has almost no grip to lose.
    float weight = 0.0f, sliding = 0.0f;
    for (int i = 0; i < vehicle_->getNumWheels(); ++i) {
        const btWheelInfo& w = vehicle_->getWheelInfo(i);
        if (!w.m_raycastInfo.m_isInContact) continue;
        const float load = std::max(0.0f, static_cast<float>(w.m_wheelsSuspensionForce));
        weight += load;
        sliding += load * (1.0f - std::clamp(static_cast<float>(w.m_skidInfo), 0.0f, 1.0f));
    }
    return weight > 0.0f ? sliding / weight : 0.0f;
}

int RaycastTruck::wheelsOnGround() const {
    int count = 0;
    for (const WheelPose& p : poses_) count += p.grounded ? 1 : 0;
    return count;
}

}  // namespace platform
