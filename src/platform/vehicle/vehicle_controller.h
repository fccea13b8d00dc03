#pragma once
// A truck: the object's Rigidbody (and its colliders) carried on raycast
// wheels, driven by a VehicleInput every physics step.
//
// The object needs a Rigidbody; the controller gives it the mass and the
// lowered centre of mass of its settings. The wheels are made when the
// controller is enabled (or at the first physics step, if the Rigidbody comes
// later) and taken away when it is disabled. Settings are read at that point:
// change them while disabled.
//
// Input: the active player vehicle (see activePlayerVehicle) reads the
// engine's VehicleInputFeed; any other vehicle reads its own `input`.
//
// While the Rigidbody is kinematic (game code freezes the truck for cut-scenes)
// the truck does nothing: no drive, no fuel used. It carries on when the body
// is dynamic again.
//
// Fuel: each physics step in which the engine drives, it burns
// fuelConsumptionRate x engineSpeed x step; whenever the throttle is applied
// the amount is then kept within 0..fuelCapacity. setFuel keeps any finite
// value it is given (a refill may overfill until the throttle is next applied).
// With no fuel the engine gives no force.

#include <memory>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/vehicle/engine_sound_mode.h"
#include "platform/vehicle/vehicle_input.h"
#include "platform/vehicle/vehicle_registry.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/wheel_pose.h"

namespace platform {

class RaycastTruck;
class Rigidbody;

class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    VehicleSettings settings;
    // The player's truck: the one the input feed and the game's fuel operations reach.
    bool isPlayer = false;
    // Driving input when this is not the active player vehicle (traffic, cut-scenes, tests).
    VehicleInput input;

    // Fuel.
    float fuel() const { return fuel_; }
    // Keeps any finite value; a NaN or infinity is refused with an error line and changes nothing.
    void setFuel(float amount);
    // The tank the wheels were made with (the settings' one before that).
    float fuelCapacity() const;

    // The liquid load.
    // How full the tank is, 0 (empty) .. 1 (full); kept to that range, and a value that is not a number is
    // refused with an error line and changes nothing. The truck takes the new weight at its next step.
    void setLoad(float share);
    float load() const { return load_; }
    float loadMass() const;
    // The truck with its load and fuel, kg.
    float totalMass() const;
    // Where the surging part of the load has moved from the tank's middle, in the truck's own axes
    // (x to its right, z ahead), metres; zero while the truck stands still or is frozen.
    Vec3 loadShift() const { return shift_; }
    // The load's surge against the tank: 0 still .. 1 a hard slam, for the slosh sound (last step).
    float loadSurge() const { return surge_; }

    // Engine.
    // Revs, 0 (idle) .. 1 (flat out at top speed); follows throttle and road speed with some lag.
    float engineSpeed() const { return engineSpeed_; }
    // Playback pitch for the engine sound, idlePitch .. maxPitch with the revs.
    float enginePitch() const;
    EngineSoundMode engineSoundMode() const { return soundMode_; }
    void setEngineSoundMode(EngineSoundMode mode) { soundMode_ = mode; }

    // Motion, as of the last physics step.
    // Along the truck's heading, km/h, negative while rolling backwards; bounce and slide do not count.
    float speed() const;
    bool isReversing() const { return reversing_; }
    // Front wheels' angle, degrees, positive to the right.
    float steerAngle() const { return steerAngle_; }
    // The steer the wheels are being turned to, -1..1 of the lock at this speed: the input itself, or for
    // on/off input (VehicleInput::rampSteer) where it has been brought to so far.
    float steerDemand() const { return steerDemand_; }
    // At least one wheel touches the ground.
    bool isGrounded() const { return wheelsOnGround() > 0; }
    int wheelsOnGround() const;
    int wheelCount() const;
    // World pose of each wheel: front left, front right, then left and right of each rear axle.
    const std::vector<WheelPose>& wheelPoses() const;
    // True while the wheels exist and the body is simulated (not kinematic, in the world).
    bool isSimulating() const;
    // The input used at the last physics step.
    const VehicleInput& appliedInput() const { return applied_; }
    // The tyres on the limit, 0..1 (last physics step): how far a turn's sideways pull has gone into the
    // top tenth of what the truck allows (maxCorneringAccel), or how far its wheels slide, whichever is more.
    float tyreSlip() const;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onFixedUpdate() override;

private:
    // Makes the wheels if the object's body is ready; false while it is not.
    bool ensureWheels();
    void dropWheels();
    // The wheels' body, or null (wheels dropped) once it is gone, disabled or replaced.
    Rigidbody* liveBody();
    VehicleInput currentInput();
    void drive(Rigidbody& body, float dt);
    void idle(float dt);
    // Gives the body the weight of the truck, its fuel and the fixed share of the load.
    void weigh(Rigidbody& body);
    // One step of the load: the fixed share's weight and pull act up in the tank, and the surging share
    // swings inside it and pushes on the body.
    void surge(Rigidbody& body, float dt);
    void settleLoad();

    std::unique_ptr<RaycastTruck> truck_;
    Ref<Rigidbody> body_;
    VehicleSettings active_;
    VehicleInput applied_;
    float fuel_ = 0.0f;
    bool fuelSet_ = false;
    float engineSpeed_ = 0.0f;
    float load_ = 0.0f;
    // The mass the body was last given.
    float weighedMass_ = 0.0f;
    Vec3 shift_{0.0f};
    Vec3 shiftVelocity_{0.0f};
    Vec3 lastTankVelocity_{0.0f};
    bool tankVelocityKnown_ = false;
    float surge_ = 0.0f;
    float steerAngle_ = 0.0f;
    // The steer asked of the wheels, -1..1, after on/off input has been brought in over time.
    float steerDemand_ = 0.0f;
    bool reversing_ = false;
    float cornering_ = 0.0f;
    bool settingsReported_ = false;
    EngineSoundMode soundMode_ = EngineSoundMode::SingleSource;
};

}  // namespace platform
