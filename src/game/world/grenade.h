#pragma once
// A timed grenade: after its fuse it throws every body around it and is gone.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class Grenade : public platform::Component {
public:
    float delayTime = 3.0f;
    float blastRadius = 5.0f;
    float blastForce = 700.0f;
    // Scene data for the blast's look; the blast itself does not use it.
    platform::Ref<platform::GameObject> explosionEffect;

    void explode();

    void onStart() override;
    void onUpdate() override;

private:
    float countdown = 0.0f;
    bool hasExploded = false;
};

}  // namespace tanker
