#pragma once
// Tuning of one vehicle, filled by the scene author before the controller is
// enabled. The defaults are a loaded oil tanker truck: heavy, slow to speed
// up, planted in corners.
//
// Positions are in the vehicle object's own space (metres, y up, +z forward)
// relative to its origin, which sits at the middle of the chassis.

#include <string>

namespace platform {

struct VehicleSettings {
    // Body.
    float mass = 10000.0f;  // kg
    // How far the centre of mass sits below the object's origin; a low one keeps a tall tanker upright.
    float centerOfMassLowering = 0.9f;  // m

    // Engine and brakes.
    float maxEngineForce = 16000.0f;  // N, shared by the driven (rear) wheels
    float maxBrakeForce = 55000.0f;   // N, shared by all wheels
    float handbrakeForce = 50000.0f;  // N, shared by the rear wheels
    // Drag of the drivetrain with the throttle released, so a coasting truck comes to rest.
    float rollingResistance = 2500.0f;  // N
    float maxSpeed = 90.0f;             // km/h forward
    float reverseMaxSpeed = 20.0f;      // km/h backward
    // Below this speed a throttle against the direction of travel changes direction instead of braking.
    float directionChangeSpeed = 3.0f;  // km/h

    // Steering.
    float maxSteerAngle = 35.0f;  // degrees, at standstill
    float steerSpeed = 90.0f;     // degrees per second the front wheels turn
    // Share of the lock left at max speed; the lock shrinks linearly with speed down to it.
    float highSpeedSteerFactor = 0.3f;
    // The lock is also kept to what turns the truck no harder than this sideways pull, so a full lock at
    // speed widens the turn instead of spinning or tipping the truck.
    float maxCorneringAccel = 5.0f;  // m/s^2
    // On/off steering (keys, touch buttons): seconds a held key takes to turn the wheels to full lock,
    // standing and at max speed (slower in between, so a tap at speed changes lane and holding turns a
    // corner), and seconds the wheels take to come back straight once it is let go, likewise.
    float steerRampTime = 0.5f;
    float steerRampTimeAtSpeed = 1.5f;
    float steerCentreTime = 0.4f;
    float steerCentreTimeAtSpeed = 0.25f;

    // Wheels and suspension.
    float wheelRadius = 0.55f;          // m
    float suspensionStiffness = 30.0f;  // per wheel, per kg of chassis (N/m/kg)
    float suspensionCompressionDamping = 3.0f;
    float suspensionRelaxationDamping = 4.0f;
    float suspensionRestLength = 0.5f;  // m
    float maxSuspensionTravel = 0.3f;   // m, either way from rest
    float frictionSlip = 1.2f;          // tyre grip, about a friction coefficient
    // How much of the sideways tyre force tips the body (0 none, 1 all): a truck must not roll over in a
    // turn.
    float rollInfluence = 0.15f;
    float frontAxleOffset = 3.2f;  // m along +z
    float rearAxleOffset = -2.6f;  // m along +z (negative: behind the origin)
    // Rear axles: 1 gives four wheels, 2 gives six (a tandem at rearAxleOffset and one spacing behind).
    int rearAxles = 1;
    float rearAxleSpacing = 1.4f;  // m
    float trackWidth = 2.1f;       // m between left and right wheel centres
    // Height of the suspension tops (where the wheel rays start).
    float wheelConnectionHeight = -0.4f;  // m along y

    // Fuel.
    float fuelCapacity = 62.0f;
    float fuelConsumptionRate = 0.2f;  // units per second at full engine speed
    bool fuelEnabled = true;
    float fuelUnitMass = 0.0f;  // kg each unit in the fuel tank weighs

    // The liquid load: `mass` is the truck with its tank empty; a full tank adds loadCapacity.
    float loadCapacity = 5000.0f;  // kg
    // The middle of the tank's contents: height and place along +z.
    float loadHeight = 0.85f;  // m
    float loadOffset = -1.2f;  // m
    // The share of the load that surges, as a weight on a spring inside the tank: how often it swings
    // (Hz), how damped the swing is (0 none, 1 it creeps back without swinging), and how far its middle
    // can move fore and aft and to either side before it meets the tank's walls.
    float sloshShare = 0.6f;
    float sloshFrequency = 0.7f;
    float sloshDamping = 0.25f;
    float sloshTravel = 0.6f;       // m
    float sloshSideTravel = 0.45f;  // m

    // Engine revs and sound.
    float engineResponse = 2.5f;  // how fast the revs follow the throttle and speed, per second
    float idlePitch = 0.7f;
    float maxPitch = 1.8f;

    // Empty when every value is usable, else what is wrong with the first bad one.
    std::string problem() const;
    int wheelCount() const { return 2 + 2 * rearAxles; }
    // From the front axle to the middle of the rear axles, m.
    float wheelbase() const;

    bool operator==(const VehicleSettings&) const = default;
};

}  // namespace platform
