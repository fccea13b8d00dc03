#pragma once
// A guidance arrow: turns its object to face `target` in every physics step,
// world up as up. The mission trigger zones point it at themselves when they
// become active. Being a physics-step behaviour, it stands still at time scale 0.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

class GamePlayManager;

class MyLookAt : public platform::Component {
public:
    // Empty until a trigger zone sets it; while empty each physics step is an authoring fault.
    platform::Ref<platform::Transform> target;
    // The scene's gameplay manager, found at start.
    platform::Ref<GamePlayManager> gpm;

    void onStart() override;
    void onFixedUpdate() override;
};

}  // namespace tanker
