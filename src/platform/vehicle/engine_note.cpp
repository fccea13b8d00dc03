/*
 * Turns road speed and throttle into smoothed engine revs and load, one update at a time. The
 * constructor settles on usable settings first, because the later divisions rely on them. Each
 * update picks a gear from the revs the road speed would give, then eases the current revs towards
 * that gear's. Shifts are decided on those computed revs, not the eased ones, so the smoothing
 * never delays a shift.
 */
#include "platform/vehicle/engine_note.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr float kLoadResponse = 8.0f;

// Exponential easing, so two half steps land where one whole step does. At rate 6 and dt 1/60 it
// closes about 9.5% of the gap.
float approach(float current, float target, float rate, float dt) {
    return current + (target - current) * (1.0f - std::exp(-rate * dt));
}

bool finitePositive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

bool share(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

}  // namespace

std::string EngineNoteSettings::problem() const {
    // NaN and infinity fail here too, and the strict order keeps the rev range from being zero
    // where revShare divides by it.
    if (!finitePositive(idleRpm) || !finitePositive(maxRpm) || maxRpm <= idleRpm)
        return "the engine note needs 0 < idle revs < max revs";
    if (!finitePositive(referenceRpm)) return "the engine note needs reference revs above 0";
    if (gearTopSpeeds.empty()) return "the engine note needs at least one gear";
    float last = 0.0f;
    for (float top : gearTopSpeeds) {
        if (!finitePositive(top) || top <= last) return "the gears' top speeds must rise and be above 0";
        last = top;
    }
    if (!finitePositive(reverseTopSpeed)) return "the reverse gear needs a top speed above 0";
    if (!share(shiftUpShare) || !share(lightShiftUpShare) || !share(shiftDownShare) ||
        !share(pullAwayShare) || shiftDownShare >= lightShiftUpShare || lightShiftUpShare > shiftUpShare)
        return "the engine note's shift points must lie in 0..1, down below light up, light up at most full "
               "up";
    if (!std::isfinite(shiftTime) || shiftTime < 0.0f || !finitePositive(revResponse))
        return "the engine note needs a shift time of 0 or more and a rev response above 0";
    return {};
}

EngineNote::EngineNote(EngineNoteSettings settings) : settings_(std::move(settings)) {
    // One bad value discards the whole set for the defaults, not just that field.
    if (!settings_.problem().empty()) settings_ = EngineNoteSettings{};
    rpm_ = settings_.idleRpm;
}

float EngineNote::pitchAt(const EngineNoteSettings& settings, float rpm) {
    return rpm / settings.referenceRpm;
}

float EngineNote::shareRpm(float s) const {
    return settings_.idleRpm + (settings_.maxRpm - settings_.idleRpm) * s;
}

// Clamped because an engine that is off runs down below idle.
float EngineNote::revShare() const {
    return std::clamp((rpm_ - settings_.idleRpm) / (settings_.maxRpm - settings_.idleRpm), 0.0f, 1.0f);
}

// Any negative gear means reverse; 0 counts as first and too high a gear as the last. At 6 km/h in
// a first gear topping out at 12, max revs of 2300 give 1150.
float EngineNote::rpmInGear(int gear, float speedKmh) const {
    const auto& tops = settings_.gearTopSpeeds;
    const float top =
        gear < 0 ? settings_.reverseTopSpeed
                 : tops[static_cast<std::size_t>(std::clamp(gear, 1, static_cast<int>(tops.size())) - 1)];
    return settings_.maxRpm * std::fabs(speedKmh) / top;
}

void EngineNote::update(float speedKmh, float throttle, bool reversing, bool running, float dt) {
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!std::isfinite(speedKmh)) speedKmh = 0.0f;
    throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);

    if (!running) {
        // A dead engine runs down to silence.
        rpm_ = approach(rpm_, 0.0f, settings_.revResponse, dt);
        load_ = approach(load_, 0.0f, kLoadResponse, dt);
        return;
    }

    const int gears = static_cast<int>(settings_.gearTopSpeeds.size());
    if (reversing) {
        gear_ = -1;
    } else {
        // Coming out of reverse starts again in first, with no shift time.
        if (gear_ < 1) gear_ = 1;
        const float up = shareRpm(throttle > 0.5f ? settings_.shiftUpShare : settings_.lightShiftUpShare);
        const float down = shareRpm(settings_.shiftDownShare);
        // One shift at a time, and only into a gear whose revs will not call for the way back at once.
        if (!shifting()) {
            // With the defaults and light throttle, first reaches its 1640 at about 8.6 km/h, but
            // second would turn only 984, under the 1062.5 down point, so the shift waits until
            // about 9.2 km/h.
            if (gear_ < gears && rpmInGear(gear_, speedKmh) >= up && rpmInGear(gear_ + 1, speedKmh) > down) {
                ++gear_;
                shiftLeft_ = settings_.shiftTime;
            } else if (gear_ > 1 && rpmInGear(gear_, speedKmh) < down) {
                --gear_;
                shiftLeft_ = settings_.shiftTime;
            }
        }
    }

    float target = std::max(rpmInGear(gear_, speedKmh), settings_.idleRpm);
    // Pulling away, the clutch slips and the throttle lifts the revs above what the wheels give.
    if (gear_ == 1 || gear_ == -1) target = std::max(target, shareRpm(settings_.pullAwayShare * throttle));
    // Caps the target when the road speed exceeds the gear's top speed.
    target = std::min(target, settings_.maxRpm);
    rpm_ = approach(rpm_, target, settings_.revResponse, dt);
    load_ = approach(load_, shifting() ? 0.0f : throttle, kLoadResponse, dt);
}

}  // namespace platform
