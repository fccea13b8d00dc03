/*
 * Decides whether a truck can be built from a set of settings, and works out its wheelbase.
 * problem() runs the numeric minimums through one table, then the rules a minimum can't express:
 * upper limits, the axle count and the order of the axles. It returns the first fault as text, or
 * an empty string, and VehicleController makes no wheels until that string is empty. The
 * controller's arithmetic leans on these checks and does not repeat them.
 */
#include "platform/vehicle/vehicle_settings.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace platform {

namespace {

struct Limit {
    const char* name;
    float value;
    float min;
    bool minInclusive;
};

std::string check(std::initializer_list<Limit> limits) {
    for (const Limit& l : limits) {
        // The finite test comes first because infinity would pass a bare minimum. With an
        // exclusive minimum, a mass of 0 gives "mass must be above 0.000000, not 0.000000".
        const bool ok = std::isfinite(l.value) && (l.minInclusive ? l.value >= l.min : l.value > l.min);
        if (!ok) {
            return std::string(l.name) + " must be " + (l.minInclusive ? "at least " : "above ") +
                   std::to_string(l.min) + ", not " + std::to_string(l.value);
        }
    }
    return {};
}

}  // namespace

std::string VehicleSettings::problem() const {
    // Entries marked false refuse the minimum itself. Several of them are divisors in
    // VehicleController: drive() divides by maxSpeed, maxCorneringAccel and the steering times,
    // and surge() by a product of sloshFrequency and the larger travel.
    std::string p = check({
        {"mass", mass, 0.0f, false},
        {"centerOfMassLowering", centerOfMassLowering, 0.0f, true},
        {"maxEngineForce", maxEngineForce, 0.0f, true},
        {"maxBrakeForce", maxBrakeForce, 0.0f, true},
        {"handbrakeForce", handbrakeForce, 0.0f, true},
        {"rollingResistance", rollingResistance, 0.0f, true},
        {"maxSpeed", maxSpeed, 0.0f, false},
        {"reverseMaxSpeed", reverseMaxSpeed, 0.0f, false},
        {"directionChangeSpeed", directionChangeSpeed, 0.0f, true},
        {"maxSteerAngle", maxSteerAngle, 0.0f, true},
        {"steerSpeed", steerSpeed, 0.0f, false},
        {"highSpeedSteerFactor", highSpeedSteerFactor, 0.0f, true},
        {"maxCorneringAccel", maxCorneringAccel, 0.0f, false},
        {"steerRampTime", steerRampTime, 0.0f, false},
        {"steerRampTimeAtSpeed", steerRampTimeAtSpeed, 0.0f, false},
        {"steerCentreTime", steerCentreTime, 0.0f, false},
        {"steerCentreTimeAtSpeed", steerCentreTimeAtSpeed, 0.0f, false},
        {"wheelRadius", wheelRadius, 0.0f, false},
        {"suspensionStiffness", suspensionStiffness, 0.0f, false},
        {"suspensionCompressionDamping", suspensionCompressionDamping, 0.0f, true},
        {"suspensionRelaxationDamping", suspensionRelaxationDamping, 0.0f, true},
        {"suspensionRestLength", suspensionRestLength, 0.0f, false},
        {"maxSuspensionTravel", maxSuspensionTravel, 0.0f, false},
        {"frictionSlip", frictionSlip, 0.0f, false},
        {"rollInfluence", rollInfluence, 0.0f, true},
        {"trackWidth", trackWidth, 0.0f, false},
        {"rearAxleSpacing", rearAxleSpacing, 0.0f, true},
        {"fuelCapacity", fuelCapacity, 0.0f, true},
        {"fuelConsumptionRate", fuelConsumptionRate, 0.0f, true},
        {"fuelUnitMass", fuelUnitMass, 0.0f, true},
        {"loadCapacity", loadCapacity, 0.0f, true},
        {"sloshShare", sloshShare, 0.0f, true},
        {"sloshFrequency", sloshFrequency, 0.0f, false},
        {"sloshDamping", sloshDamping, 0.0f, true},
        {"sloshTravel", sloshTravel, 0.0f, false},
        {"sloshSideTravel", sloshSideTravel, 0.0f, false},
        {"engineResponse", engineResponse, 0.0f, false},
        {"idlePitch", idlePitch, 0.0f, true},
        {"maxPitch", maxPitch, 0.0f, true},
    });
    if (!p.empty()) return p;
    // Positions may be negative, so they only have to be finite.
    for (auto [name, v] :
         {std::pair{"frontAxleOffset", frontAxleOffset}, std::pair{"rearAxleOffset", rearAxleOffset},
          std::pair{"wheelConnectionHeight", wheelConnectionHeight}, std::pair{"loadHeight", loadHeight},
          std::pair{"loadOffset", loadOffset}}) {
        if (!std::isfinite(v)) return std::string(name) + " must be a finite number";
    }
    if (maxSteerAngle >= 80.0f)
        return "maxSteerAngle must be below 80 degrees, not " + std::to_string(maxSteerAngle);
    // Plain comparisons are enough from here on, as NaN was refused above.
    if (highSpeedSteerFactor > 1.0f) return "highSpeedSteerFactor must be at most 1";
    if (rollInfluence > 1.0f) return "rollInfluence must be at most 1";
    if (sloshShare > 1.0f) return "sloshShare must be at most 1";
    if (rearAxles < 1 || rearAxles > 2) return "rearAxles must be 1 or 2, not " + std::to_string(rearAxles);
    // With rearAxleSpacing at least 0, this keeps wheelbase() above zero.
    if (frontAxleOffset <= rearAxleOffset) return "frontAxleOffset must lie ahead of rearAxleOffset";
    return {};
}

float VehicleSettings::wheelbase() const {
    // Measured to the middle of the rear axles, the second lying behind the first. With the front
    // at 2, the rear at -1.5 and a spacing of 1.2, two axles give 2 - (-2.1) = 4.1, and one gives
    // 3.5.
    return frontAxleOffset - (rearAxleOffset - 0.5f * static_cast<float>(rearAxles - 1) * rearAxleSpacing);
}

}  // namespace platform
