#pragma once
// A gun that blinks its muzzle flash on and off and, while it is meant to be
// seen, fires one physics ray per on phase.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/render/line_renderer.h"
#include "platform/routine.h"
#include "platform/transform.h"

namespace tanker {

class MuzzleFire : public platform::Component {
public:
    MuzzleFire();

    platform::Ref<platform::GameObject> muzzleFire;
    float interval = 0.5f;
    bool shouldShow = false;
    float fireRate = 0.25f;
    float weaponRange = 50.0f;
    float hitForce = 100.0f;
    platform::Ref<platform::GameObject> fpsCam;
    // Scene data of the gun's model; the shots start at fpsCam, not here.
    platform::Ref<platform::Transform> gunEnd;
    float amount = 0.0f;

    void showMuzzleFire();
    void hideMuzzleFire();
    // One shot's sound and beam.
    platform::Routine ShotEffect();

    void onStart() override;

private:
    platform::WaitForSeconds shotDuration{0.07};
    platform::Ref<platform::AudioSource> gunAudio;
    platform::Ref<platform::LineRenderer> laserLine;
    float nextFire = 0.0f;
};

}  // namespace tanker
