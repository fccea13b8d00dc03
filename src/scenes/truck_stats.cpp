#include "scenes/truck_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tanker::truck_stats {

namespace {

// The bars' ends: a little beyond what the garage's trucks reach, so none is full or empty.
constexpr float kSpeedTop = 110.0f;    // km/h
constexpr float kPowerTop = 32000.0f;  // N
constexpr float kGripTop = 1.6f;
constexpr float kSteerTop = 40.0f;    // degrees
constexpr float kMassTop = 14000.0f;  // kg
constexpr float kThirstiest = 0.32f;  // units a second
constexpr float kUnknownShare = 0.0f;

// A number a truck could have: finite and not out of all reason.
bool reasonable(float value) {
    return std::isfinite(value) && std::fabs(value) <= 1.0e9f;
}

// `value` with `decimals` places; "-" for one that is not reasonable.
std::string number(float value, int decimals, const char* unit) {
    if (!reasonable(value)) return "-";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f%s", decimals, static_cast<double>(value), unit);
    return buf;
}

float share(float value, float top) {
    if (!reasonable(value) || !(top > 0.0f)) return kUnknownShare;
    return std::clamp(value / top, 0.0f, 1.0f);
}

}  // namespace

std::vector<Line> linesFor(const level_data::TruckData& truck, float tankLitres) {
    const platform::VehicleSettings& h = truck.handling;
    std::vector<Line> lines;
    lines.push_back({"TOP SPEED", number(h.maxSpeed, 0, " km/h"), share(h.maxSpeed, kSpeedTop)});
    lines.push_back(
        {"ENGINE", number(h.maxEngineForce / 1000.0f, 0, " kN"), share(h.maxEngineForce, kPowerTop)});
    lines.push_back({"GRIP", number(h.frictionSlip, 1, ""), share(h.frictionSlip, kGripTop)});
    lines.push_back({"STEERING", number(h.maxSteerAngle, 0, "\u00b0"), share(h.maxSteerAngle, kSteerTop)});
    lines.push_back({"WEIGHT", number(h.mass / 1000.0f, 1, " t"), share(h.mass, kMassTop)});
    // Thrift fills the bar: the less a truck burns, the longer a tank lasts.
    const float thrift = reasonable(h.fuelConsumptionRate) ? 1.0f - h.fuelConsumptionRate / kThirstiest : NAN;
    lines.push_back({"FUEL USE", number(h.fuelConsumptionRate, 2, " L/s"), share(thrift, 1.0f)});
    lines.push_back({"TANK", number(tankLitres, 0, " L"), 0.0f, false});
    lines.push_back({"WHEELS", std::to_string(h.wheelCount()), 0.0f, false});
    return lines;
}

}  // namespace tanker::truck_stats
