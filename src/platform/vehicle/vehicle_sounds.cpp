/*
 * Turns the state of a VehicleController into the volume, pitch and running of a truck's audio
 * sources, once per update. The engine model is stepped first, because voiceEngine reads its revs,
 * pitch and load straight afterwards. The other helpers read the controller directly and keep a
 * little memory between updates, so that one-shot sounds fire on a change and fades carry on.
 * Loops are started and stopped through keepLooping, which can be called again and again with the
 * same wish.
 */
#include "platform/vehicle/vehicle_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/time.h"
#include "platform/vehicle/vehicle_controller.h"

namespace platform {

namespace {

// Below these revs the engine has stopped and its loop goes quiet.
constexpr float kStalledRpm = 60.0f;
constexpr float kSilent = 0.01f;
// Speed at which a throttle against the motion is braking rather than changing direction, km/h.
constexpr float kAgainstTheMotion = 3.0f;

// A loop already running is not restarted, and a paused one stays paused while it is wanted.
void keepLooping(AudioSource& s, bool on) {
    if (on && !s.isPlaying() && !s.isPaused()) {
        s.setLoop(true);
        s.play();
    } else if (!on && (s.isPlaying() || s.isPaused())) {
        s.stop();
    }
}

float smooth01(float x) {
    const float t = std::clamp(x, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void VehicleSounds::onStart() {
    const std::string problem = note.problem();
    if (!problem.empty()) log().error(typeName() + " on '" + gameObject().name() + "': " + problem);
    model_ = EngineNote(note);
    truck_ = gameObject().requireComponent<VehicleController>();
}

// Forgets half-finished stops, fades and surges, so that enabling the component again does not
// finish a sound from before.
void VehicleSounds::onDisable() {
    brakingFrom_ = 0.0f;
    squeal_ = 0.0f;
    hornLevel_ = 0.0f;
    lastSurge_ = 0.0f;
}

void VehicleSounds::onUpdate() {
    const float dt = time().deltaTime();
    if (dt <= 0.0f) return;
    const VehicleController& truck = truck_.get();
    const VehicleInput& in = truck.appliedInput();
    const float speed = truck.speed();
    const bool reversing = truck.isReversing();
    // The engine pulls when the throttle points the way the truck is going (or about to go) and no brake is
    // on.
    const float pull = (reversing ? -in.throttle : in.throttle);
    // Either brake gives zero. In reverse a throttle of -0.6 pulls with 0.6, while +0.4 becomes
    // -0.4 and is clamped to 0.
    const float throttle = in.brake > 0.0f || in.handbrake ? 0.0f : std::max(0.0f, pull);
    const bool running = !truck.settings.fuelEnabled || truck.fuel() > 0.0f;
    model_.update(speed, throttle, reversing, running, dt);

    voiceEngine(truck);
    brakes(truck, speed);
    tyres(truck, speed, dt);
    hornAndBeeper(truck, speed, dt);
    load(truck);
}

void VehicleSounds::voiceEngine(const VehicleController& truck) {
    if (!engineNote) return;
    AudioSource& low = engineNote.get();
    const bool on = model_.rpm() > kStalledRpm;
    const float pitch = model_.pitch();
    const float revs = model_.revShare();
    const float work = model_.load();
    AudioSource* high = engineLoad.rawIfAlive();
    if (truck.engineSoundMode() == EngineSoundMode::MultiSource && high) {
        // The idle layer gives way as work rises: at full revs and idleVolume 0.45 it plays at
        // 0.725 with no work and 0.45 at full work.
        low.setVolume(idleVolume + (1.0f - idleVolume) * 0.5f * revs * (1.0f - work));
        high->setPitch(pitch);
        high->setVolume(work * (0.5f + 0.5f * revs));
        keepLooping(*high, on && work > kSilent);
    } else {
        // One loop carries everything: at full revs and idleVolume 0.45 it plays at 0.78 with no
        // work and 1.0 at full work.
        low.setVolume(idleVolume + (1.0f - idleVolume) * std::max(revs, work) * (0.6f + 0.4f * work));
        if (high) keepLooping(*high, false);
    }
    low.setPitch(pitch);
    keepLooping(low, on);
}

// brakingFrom_ holds the highest speed seen while braking. Letting go above stoppedBelow clears
// it, so braking from 40 to 10 km/h and rolling on gives no hiss.
void VehicleSounds::brakes(const VehicleController& truck, float speed) {
    const VehicleInput& in = truck.appliedInput();
    const float along = std::fabs(speed);
    const bool against = (in.throttle < 0.0f && speed > kAgainstTheMotion) ||
                         (in.throttle > 0.0f && speed < -kAgainstTheMotion);
    const bool braking = in.brake > 0.3f || in.handbrake || against;
    if (braking) {
        brakingFrom_ = std::max(brakingFrom_, along);
    } else if (along > stoppedBelow) {
        brakingFrom_ = 0.0f;
    }
    // Cleared before the sound plays, so standing still with the brakes on does not hiss again.
    if (along < stoppedBelow && brakingFrom_ >= hardStopFrom) {
        brakingFrom_ = 0.0f;
        if (airBrake) airBrake->play();
    }
}

void VehicleSounds::tyres(const VehicleController& truck, float speed, float dt) {
    const float range = std::max(slipFull - slipStart, 1e-3f);
    // With the default limits, slip 0.45 at 10 km/h is halfway on both scales: 0.5 * 0.5 = 0.25.
    const float wanted = smooth01((truck.tyreSlip() - slipStart) / range) *
                         smooth01(std::fabs(speed) / std::max(squealSpeed, 1.0f));
    // Quick to start and slow to die away, so that a turn that hovers at the limit is one long squeal.
    squeal_ += (wanted - squeal_) * (1.0f - std::exp(-(wanted > squeal_ ? 20.0f : 3.0f) * dt));
    if (!tyreSqueal) return;
    // The loop runs on in silence while the truck drives: starting and stopping it each time would click.
    tyreSqueal->setVolume(squeal_ > kSilent ? squeal_ : 0.0f);
    keepLooping(tyreSqueal.get(), truck.isSimulating());
}

void VehicleSounds::hornAndBeeper(const VehicleController& truck, float speed, float dt) {
    const VehicleInput& in = truck.appliedInput();
    // The exponential fade takes about 0.12 s to fall from 1 to kSilent, whatever the frame rate.
    hornLevel_ = in.horn ? 1.0f : hornLevel_ * std::exp(-40.0f * dt);
    if (horn) {
        horn->setVolume(hornLevel_);
        keepLooping(horn.get(), hornLevel_ > kSilent);
    }
    if (reverseBeeper) {
        const bool backing = truck.isReversing() && (speed < -0.5f || in.throttle < 0.0f);
        keepLooping(reverseBeeper.get(), backing);
    }
}

void VehicleSounds::load(const VehicleController& truck) {
    const float surge = truck.loadSurge();
    // Fires on the upward crossing: with a threshold of 0.2, going from 0.1 to 0.3 plays, 0.3 to
    // 0.5 does not.
    if (slosh && surge > surgeThreshold && lastSurge_ <= surgeThreshold) {
        slosh->setVolume(surge);
        slosh->play();
    }
    lastSurge_ = surge;
}

}  // namespace platform
