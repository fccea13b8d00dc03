#pragma once
// The revs a truck's engine sound follows: road speed through a gearbox, with
// the throttle's load. In a gear the revs rise with road speed; near the top
// of the range the box shifts up and the revs fall to the next gear's, so a
// truck pulling away climbs in a saw-tooth; slowing, it shifts down again. At
// a standstill the engine idles, and the throttle alone lifts it a little
// while the clutch takes up. While the clutch is out for a shift the load
// drops away. The model only drives the sound: the truck's physics and its
// fuel use its own engine speed.

#include <string>
#include <vector>

namespace platform {

struct EngineNoteSettings {
    float idleRpm = 650.0f;
    float maxRpm = 2300.0f;
    // The revs at which the engine clip plays at its own pitch.
    float referenceRpm = 1000.0f;
    // Road speed, km/h, at max revs in each forward gear, lowest first.
    std::vector<float> gearTopSpeeds{12.0f, 20.0f, 30.0f, 43.0f, 58.0f, 76.0f, 100.0f};
    float reverseTopSpeed = 20.0f;
    // Where in the rev range (0 idle .. 1 max) the box shifts up under full throttle, and under light.
    float shiftUpShare = 0.85f;
    float lightShiftUpShare = 0.6f;
    // Below this share the box shifts down.
    float shiftDownShare = 0.25f;
    // Seconds the clutch is out for a shift.
    float shiftTime = 0.3f;
    // How fast the revs follow, per second.
    float revResponse = 6.0f;
    // Share of the range the throttle alone lifts the revs at a standstill.
    float pullAwayShare = 0.3f;

    // Empty when every value is usable, else what is wrong with the first bad one.
    std::string problem() const;
};

class EngineNote {
public:
    explicit EngineNote(EngineNoteSettings settings = {});

    // One frame of `dt` seconds. `speedKmh` along the heading (negative backwards); `throttle` 0..1, what
    // the engine is asked to pull; `running` false for an engine that is off (no fuel): it runs down.
    void update(float speedKmh, float throttle, bool reversing, bool running, float dt);

    float rpm() const { return rpm_; }
    // 1.. the number of forward gears, or -1 in reverse.
    int gear() const { return gear_; }
    // 0 (coasting, clutch out) .. 1 (full throttle), smoothed.
    float load() const { return load_; }
    bool shifting() const { return shiftLeft_ > 0.0f; }
    // 0 at idle .. 1 at max revs.
    float revShare() const;
    // Playback pitch of the engine clip: the revs over the reference revs.
    float pitch() const { return pitchAt(settings_, rpm_); }

    static float pitchAt(const EngineNoteSettings& settings, float rpm);
    // The revs that road speed gives in a gear (before idle holds them up); gear -1 is reverse.
    float rpmInGear(int gear, float speedKmh) const;
    const EngineNoteSettings& settings() const { return settings_; }

private:
    float shareRpm(float share) const;

    EngineNoteSettings settings_;
    float rpm_ = 0.0f;
    int gear_ = 1;
    float load_ = 0.0f;
    float shiftLeft_ = 0.0f;
};

}  // namespace platform
