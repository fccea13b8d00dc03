/*
 * Runs two steps that schedule each other by registered name, so the flash toggles every
 * `interval` seconds; an on step can also cast a ray and start the routine that times the beam.
 */
#include "game/world/muzzle_fire.h"

#include "platform/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/time.h"

namespace tanker {

MuzzleFire::MuzzleFire() {
    defineOperation("showMuzzleFire", &MuzzleFire::showMuzzleFire);
    defineOperation("hideMuzzleFire", &MuzzleFire::hideMuzzleFire);
}

void MuzzleFire::onStart() {
    laserLine = gameObject().getComponent<platform::LineRenderer>();
    gunAudio = gameObject().getComponent<platform::AudioSource>();
    showMuzzleFire();
}

void MuzzleFire::showMuzzleFire() {
    if (shouldShow) {
        muzzleFire->setActive(true);
        if (time().time() > nextFire) {
            nextFire = static_cast<float>(time().time()) + fireRate;
            startRoutine(ShotEffect());
            const platform::Transform& aim = fpsCam->transform();
            const auto hit =
                platform::PhysicsWorld::of(engine()).raycast(aim.position(), aim.forward(), weaponRange);
            // The normal points out of the surface, so its negative pushes the body inward.
            if (hit && hit->rigidbody) hit->rigidbody->addForce(-hit->normal * hitForce);
        }
    }
    // Scheduled even while shouldShow is false, so setting it later takes effect at the next on
    // step.
    invoke("hideMuzzleFire", interval);
}

void MuzzleFire::hideMuzzleFire() {
    muzzleFire->setActive(false);
    invoke("showMuzzleFire", interval);
}

platform::Routine MuzzleFire::ShotEffect() {
    gunAudio->play();
    laserLine->setEnabled(true);
    co_await shotDuration;
    laserLine->setEnabled(false);
}

}  // namespace tanker
