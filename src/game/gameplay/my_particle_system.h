#pragma once
// Putting out a fire. Sits on the water jet: the physics layer's ParticleEmitter
// reports each drop that strikes something to the components of the emitter's
// own object, so the jet is where the hits can be counted. Each fire has its
// own jet, which names that fire's three stages of flames.
//
// The count is the shared hit counter: the large flames give way to the medium
// ones at the 26th hit, those to the small ones at the 51st, and the 101st puts
// the fire out. What follows depends on the level: the level is completed, or
// play resumes with the counter at 0 to put out the next fire.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class GamePlayManager;

class MyParticleSystem : public platform::Component {
public:
    MyParticleSystem();

    // The hit counter's value before the latest hit.
    float val = 0.0f;
    // The stages of the fire: large (active at the start), medium and small flames.
    platform::Ref<platform::GameObject> fireHigh;
    platform::Ref<platform::GameObject> fireMedium;
    platform::Ref<platform::GameObject> fireLow;
    platform::Ref<GamePlayManager> gpm;

    // Every hit counts, whatever the water struck.
    void onParticleCollision(platform::GameObject& other) override;

    // The fire is out: complete the level, or hand back for the next fire.
    void completeScene();
    void returnToGame();
    void levelcomplete();
};

}  // namespace tanker
