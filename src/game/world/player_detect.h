#pragma once
// A forward sphere probe that remembers the last time it saw the player's truck.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tanker {

class PlayerDetect : public platform::Component {
public:
    float sphereRadius = 1.0f;
    float maxDistance = 10.0f;
    platform::Ref<platform::GameObject> currentHitObject;
    float currentHitDistance = 0.0f;

    void onUpdate() override;

private:
    platform::Vec3 origin{0.0f};
    platform::Vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace tanker
