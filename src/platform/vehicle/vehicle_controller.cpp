#include "platform/vehicle/vehicle_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics/bullet_access.h"
#include "platform/physics/force_mode.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/transform.h"
#include "platform/vehicle/raycast_truck.h"
#include "platform/vehicle/vehicle_input_feed.h"

namespace platform {

namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
// Share of the revs that comes from the throttle alone; the rest follows road speed.
constexpr float kThrottleRevShare = 0.3f;
// The engine pulls fully up to this share of the speed limit, then fades out towards it.
constexpr float kFullPullShare = 0.9f;
constexpr float kTwoPi = 6.283185307179586f;
// Kilograms of fuel burnt before the body is weighed again.
constexpr float kWeighStep = 10.0f;
// The most the surging load feels of the truck's own speeding up or slowing down, m/s^2.
constexpr float kMostFeltAccel = 15.0f;
// The share of the truck's cornering limit past which its tyres are working at the edge of their grip.
constexpr float kSquealShare = 0.9f;

float approach(float current, float target, float rate, float dt) {
    return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

// Moves `value` towards `target` by at most `amount`.
float stepTowards(float value, float target, float amount) {
    return value + std::clamp(target - value, -amount, amount);
}

// An on/off steer brought in over time: out from the centre at `rampRate` per second, back towards (and
// through) the centre at `centreRate` until it is on the side asked for.
float rampedSteer(float current, float wanted, float rampRate, float centreRate, float dt) {
    const bool outwards = wanted != 0.0f && (current == 0.0f || (current > 0.0f) == (wanted > 0.0f)) &&
                          std::fabs(wanted) > std::fabs(current);
    if (outwards) return stepTowards(current, wanted, rampRate * dt);
    // Straightening first; what is left of the step carries on to the other side if asked.
    const bool sameSide = current == 0.0f || wanted == 0.0f || (current > 0.0f) == (wanted > 0.0f);
    const float stop = sameSide ? wanted : 0.0f;
    const float moved = std::min(std::fabs(current - stop), centreRate * dt);
    const float next = stepTowards(current, stop, moved);
    if (sameSide || next != 0.0f) return next;
    const float left = dt - moved / centreRate;
    return stepTowards(0.0f, wanted, rampRate * left);
}

}  // namespace

VehicleController::VehicleController() : fuel_(settings.fuelCapacity) {}

VehicleController::~VehicleController() = default;

void VehicleController::setFuel(float amount) {
    if (!std::isfinite(amount)) {
        log().error(typeName() + " on '" + gameObject().name() +
                    "': refused a fuel amount that is not a finite number");
        return;
    }
    fuel_ = amount;
    fuelSet_ = true;
}

void VehicleController::setLoad(float share) {
    if (std::isnan(share)) {
        log().error(typeName() + " on '" + gameObject().name() + "': refused a load that is not a number");
        return;
    }
    load_ = clamp01(share);
}

float VehicleController::loadMass() const {
    const VehicleSettings& s = truck_ ? active_ : settings;
    return load_ * s.loadCapacity;
}

float VehicleController::totalMass() const {
    const VehicleSettings& s = truck_ ? active_ : settings;
    const float fuelMass = s.fuelEnabled ? s.fuelUnitMass * std::max(fuel_, 0.0f) : 0.0f;
    return s.mass + loadMass() + fuelMass;
}

float VehicleController::fuelCapacity() const {
    return truck_ ? active_.fuelCapacity : settings.fuelCapacity;
}

float VehicleController::enginePitch() const {
    const VehicleSettings& s = truck_ ? active_ : settings;
    return s.idlePitch + (s.maxPitch - s.idlePitch) * engineSpeed_;
}

float VehicleController::tyreSlip() const {
    if (!truck_ || !truck_->simulating()) return 0.0f;
    return std::max(truck_->slip(), cornering_);
}

float VehicleController::speed() const {
    return truck_ ? truck_->forwardSpeed() * 3.6f : 0.0f;
}

int VehicleController::wheelsOnGround() const {
    return truck_ ? truck_->wheelsOnGround() : 0;
}

int VehicleController::wheelCount() const {
    return truck_ ? truck_->wheelCount() : 0;
}

const std::vector<WheelPose>& VehicleController::wheelPoses() const {
    static const std::vector<WheelPose> none;
    return truck_ ? truck_->wheelPoses() : none;
}

bool VehicleController::isSimulating() const {
    return truck_ && truck_->simulating();
}

void VehicleController::onCreate() {
    if (!fuelSet_) fuel_ = settings.fuelCapacity;
}

void VehicleController::onEnable() {
    engine().service<VehicleRegistry>().add(*this);
    if (!gameObject().getComponent<Rigidbody>()) throw AuthoringFault("needs a Rigidbody on its object");
    ensureWheels();
}

void VehicleController::onDisable() {
    dropWheels();
    if (auto* registry = engine().findService<VehicleRegistry>()) registry->remove(*this);
}

bool VehicleController::ensureWheels() {
    if (truck_) return true;
    Rigidbody* body = gameObject().getComponent<Rigidbody>();
    if (!body || !body->isActiveAndEnabled() || !body->inWorld()) return false;
    const std::string problem = settings.problem();
    if (!problem.empty()) {
        // Once per enable: the truck stays parked until its settings are fixed.
        if (!settingsReported_) log().error(typeName() + " on '" + gameObject().name() + "': " + problem);
        settingsReported_ = true;
        return false;
    }
    active_ = settings;
    Vec3 com = body->centerOfMass();
    com.y = -active_.centerOfMassLowering;
    body->setCenterOfMass(com);
    weighedMass_ = 0.0f;
    weigh(*body);

    PhysicsWorld& world = PhysicsWorld::of(engine());
    truck_ = std::make_unique<RaycastTruck>(bullet::dynamicsWorld(world), bullet::rigidBody(*body), active_,
                                            body->centerOfMass());
    body_ = Ref<Rigidbody>(*body);
    if (!fuelSet_) fuel_ = active_.fuelCapacity;
    fuelSet_ = true;
    return true;
}

void VehicleController::dropWheels() {
    truck_.reset();
    body_.reset();
    engineSpeed_ = 0.0f;
    steerDemand_ = 0.0f;
    settleLoad();
    settingsReported_ = false;
}

Rigidbody* VehicleController::liveBody() {
    Rigidbody* body = body_.rawIfAlive();
    if (body && !body->destroyPending() && body->isActiveAndEnabled() &&
        body == gameObject().getComponent<Rigidbody>()) {
        return body;
    }
    dropWheels();
    return nullptr;
}

VehicleInput VehicleController::currentInput() {
    if (isPlayer && activePlayerVehicle(engine()) == this)
        return engine().service<VehicleInputFeed>().input();
    return input.clamped();
}

void VehicleController::onFixedUpdate() {
    const float dt = time().fixedDeltaTime();
    Rigidbody* body = truck_ ? liveBody() : nullptr;
    if (!body && ensureWheels()) body = body_.rawIfAlive();
    if (!body) return;
    applied_ = currentInput();
    weigh(*body);
    truck_->setCenterOfMass(body->centerOfMass());
    if (body->isKinematic() || !truck_->simulating()) {
        settleLoad();
        idle(dt);
        return;
    }
    surge(*body, dt);
    drive(*body, dt);
}

void VehicleController::weigh(Rigidbody& body) {
    const VehicleSettings& s = active_;
    const float fixedLoad = (1.0f - s.sloshShare) * loadMass();
    const float fuelMass = s.fuelEnabled ? s.fuelUnitMass * std::max(fuel_, 0.0f) : 0.0f;
    const float mass = s.mass + fixedLoad + fuelMass;
    // Fuel burns a little at every step; the body is told once a few kilograms have gone.
    if (std::fabs(mass - weighedMass_) >= kWeighStep) {
        body.setMass(mass);
        weighedMass_ = mass;
    }
}

void VehicleController::settleLoad() {
    shift_ = Vec3{0.0f};
    shiftVelocity_ = Vec3{0.0f};
    tankVelocityKnown_ = false;
    surge_ = 0.0f;
}

void VehicleController::surge(Rigidbody& body, float dt) {
    const VehicleSettings& s = active_;
    const float surging = s.sloshShare * loadMass();
    const float fixedLoad = loadMass() - surging;
    if (!(loadMass() > 0.0f) || !(dt > 0.0f)) {
        settleLoad();
        return;
    }
    const Transform& t = transform();
    const Quat turn = t.rotation();
    const Vec3 tankLocal{0.0f, s.loadHeight, s.loadOffset};
    // From the body's own frame: a truck just put somewhere else has not been told by physics yet.
    const Vec3 fromMiddle = turn * (tankLocal - body.centerOfMass());
    const Vec3 tankVelocity = body.velocity() + glm::cross(body.angularVelocity(), fromMiddle);
    Vec3 tankAccel = tankVelocityKnown_ ? (tankVelocity - lastTankVelocity_) / dt : Vec3{0.0f};
    lastTankVelocity_ = tankVelocity;
    tankVelocityKnown_ = true;
    // A knock (a kerb, a crash, a reset) lasts a step; the liquid answers what a truck can do.
    const float accel = glm::length(tankAccel);
    if (accel > kMostFeltAccel) tankAccel *= kMostFeltAccel / accel;
    const Vec3 gravity = PhysicsWorld::of(engine()).gravity();

    // The fixed share rides in the body's mass, but up in the tank: its weight and its pull under braking
    // and in turns act there, which tips the truck more than the same weight low in the chassis would.
    if (fixedLoad > 0.0f) body.addTorque(glm::cross(fromMiddle, (gravity - tankAccel) * fixedLoad));
    if (!(surging > 0.0f)) {
        settleLoad();
        tankVelocityKnown_ = true;
        return;
    }

    // What the liquid feels in the tank's own axes: gravity, less the tank's own speeding up.
    const Quat toTruck = glm::conjugate(turn);
    const Vec3 felt = toTruck * (gravity - tankAccel);
    const float w = kTwoPi * s.sloshFrequency;
    const float stiffness = w * w;
    const float damping = 2.0f * s.sloshDamping * w;
    const Vec3 pull{felt.x - stiffness * shift_.x - damping * shiftVelocity_.x, 0.0f,
                    felt.z - stiffness * shift_.z - damping * shiftVelocity_.z};
    shiftVelocity_ += pull * dt;
    shift_ += shiftVelocity_ * dt;

    // The tank's walls: the liquid stops against them and gives the truck what it carried.
    Vec3 slam{0.0f};
    const float limits[3] = {s.sloshSideTravel, 0.0f, s.sloshTravel};
    for (int axis : {0, 2}) {
        const float limit = limits[axis];
        if (std::fabs(shift_[axis]) <= limit) continue;
        shift_[axis] = std::copysign(limit, shift_[axis]);
        if (shiftVelocity_[axis] * shift_[axis] > 0.0f) {
            slam[axis] = surging * shiftVelocity_[axis];
            shiftVelocity_[axis] = 0.0f;
        }
    }

    // The spring's pull on the liquid pushes back on the tank; its weight bears down where it now is.
    const Vec3 push{surging * (stiffness * shift_.x + damping * shiftVelocity_.x),
                    surging * (toTruck * gravity).y,
                    surging * (stiffness * shift_.z + damping * shiftVelocity_.z)};
    // Pushed at the centre of mass and turned about it, so a truck just put somewhere else (which physics
    // has not been told of yet) is pushed where it is.
    const Vec3 lever = fromMiddle + turn * shift_;
    const Vec3 force = turn * push;
    body.addForce(force);
    body.addTorque(glm::cross(lever, force));
    const bool slammed = slam != Vec3{0.0f};
    if (slammed) {
        body.addForce(turn * slam, ForceMode::Impulse);
        body.addTorque(glm::cross(lever, turn * slam), ForceMode::Impulse);
    }

    // Its pace against the top pace of a swing from wall to wall.
    const float swing = w * std::max(s.sloshTravel, s.sloshSideTravel);
    surge_ = slammed ? 1.0f : clamp01(glm::length(shiftVelocity_) / swing);
}

void VehicleController::idle(float dt) {
    cornering_ = 0.0f;
    engineSpeed_ = approach(engineSpeed_, 0.0f, active_.engineResponse, dt);
    truck_->command(std::vector<RaycastTruck::WheelCommand>(static_cast<std::size_t>(truck_->wheelCount())),
                    dt);
}

void VehicleController::drive(Rigidbody& body, float dt) {
    const VehicleSettings& s = active_;
    const VehicleInput& in = applied_;
    const float forwardKmh = truck_->forwardSpeed() * 3.6f;

    // A throttle against the direction of travel brakes until the truck has (nearly) stopped, then changes
    // direction.
    float drive = 0.0f;
    float brake = in.brake;
    if (in.throttle > 0.0f) {
        if (reversing_ && forwardKmh < -s.directionChangeSpeed) {
            brake = std::max(brake, in.throttle);
        } else {
            reversing_ = false;
            drive = in.throttle;
        }
    } else if (in.throttle < 0.0f) {
        if (!reversing_ && forwardKmh > s.directionChangeSpeed) {
            brake = std::max(brake, -in.throttle);
        } else {
            reversing_ = true;
            drive = in.throttle;
        }
    }

    const bool hasFuel = !s.fuelEnabled || fuel_ > 0.0f;
    const bool engineDrives = drive != 0.0f && brake == 0.0f && hasFuel;
    const float limit = reversing_ ? s.reverseMaxSpeed : s.maxSpeed;
    const float along = reversing_ ? -forwardKmh : forwardKmh;
    const float pull = clamp01((limit - along) / ((1.0f - kFullPullShare) * limit));
    const float engineForce = engineDrives ? s.maxEngineForce * drive * pull : 0.0f;

    // Revs: part throttle, part road speed; a dry engine is dead.
    const float speedShare = clamp01(std::fabs(forwardKmh) / limit);
    const float revTarget = hasFuel ? clamp01((engineDrives ? kThrottleRevShare * std::fabs(drive) : 0.0f) +
                                              (1.0f - kThrottleRevShare) * speedShare)
                                    : 0.0f;
    engineSpeed_ = approach(engineSpeed_, revTarget, s.engineResponse, dt);
    // Asking the engine to drive is when the tank is read: an overfilled or negative amount is brought into
    // range then, even if nothing burns.
    if (s.fuelEnabled && drive != 0.0f) {
        const float burnt = engineDrives ? s.fuelConsumptionRate * engineSpeed_ * dt : 0.0f;
        fuel_ = std::clamp(fuel_ - burnt, 0.0f, s.fuelCapacity);
    }

    // Steering: the lock narrows with speed so a heavy truck does not tip or spin at speed.
    const float topSpeedShare = clamp01(std::fabs(forwardKmh) / s.maxSpeed);
    float lock = s.maxSteerAngle * lerp(1.0f, s.highSpeedSteerFactor, topSpeedShare);
    const float v = std::fabs(forwardKmh) / 3.6f;
    if (v > 1.0f) lock = std::min(lock, std::atan(s.wheelbase() * s.maxCorneringAccel / (v * v)) * kRadToDeg);
    // On/off controls bring the steer in over time, slower the faster the truck goes, and let it centre.
    if (in.rampSteer) {
        const float rampRate = 1.0f / lerp(s.steerRampTime, s.steerRampTimeAtSpeed, topSpeedShare);
        const float centreRate = 1.0f / lerp(s.steerCentreTime, s.steerCentreTimeAtSpeed, topSpeedShare);
        steerDemand_ = rampedSteer(steerDemand_, in.steer, rampRate, centreRate, dt);
    } else {
        steerDemand_ = in.steer;
    }
    const float steerTarget = steerDemand_ * lock;
    const float steerStep = s.steerSpeed * dt;
    steerAngle_ += std::clamp(steerTarget - steerAngle_, -steerStep, steerStep);

    const int n = truck_->wheelCount();
    const int driven = n - 2;
    std::vector<RaycastTruck::WheelCommand> wheels(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        RaycastTruck::WheelCommand& w = wheels[static_cast<std::size_t>(i)];
        const bool front = i < 2;
        if (front) w.steerRadians = steerAngle_ * kDegToRad;
        if (!front && !in.handbrake) w.engineForce = engineForce / static_cast<float>(driven);
        if (brake > 0.0f) {
            w.brakeForce = brake * s.maxBrakeForce / static_cast<float>(n);
        } else if (engineForce == 0.0f) {
            w.brakeForce = s.rollingResistance / static_cast<float>(n);
        }
        if (!front && in.handbrake)
            w.brakeForce = std::max(w.brakeForce, s.handbrakeForce / static_cast<float>(driven));
    }
    truck_->command(wheels, dt);

    // Sideways pull of the turn: road speed times the rate the heading turns.
    const float pullShare = std::fabs(forwardKmh / 3.6f * body.angularVelocity().y) / s.maxCorneringAccel;
    cornering_ = clamp01((pullShare - kSquealShare) / (1.0f - kSquealShare));

    if (in.throttle != 0.0f || in.brake != 0.0f || in.steer != 0.0f || in.handbrake) body.wakeUp();
}

}  // namespace platform
