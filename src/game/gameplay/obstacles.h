#pragma once
// A mission trigger zone, by the tag of its own object:
//   "Fuel"        a refuelling stop: the player's truck entering opens the fuel
//                 dialog and pauses the game, once per visit;
//   "CheckPoint"  a link of the level's objective chain. Reaching it sets the next
//                 objective flag, swaps this zone for `nextObj`, freezes the truck
//                 and plays the level's cut-scene; the last link of a chain plays
//                 the win sequence that ends in the completion panel.
// Progress lives in the shared objective flags, not in the zones. The operations
// below are reached by delayed calls; they keep running on a zone that has
// switched itself off.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class GamePlayManager;

class Obstacles : public platform::Component {
public:
    Obstacles();

    platform::Ref<GamePlayManager> gpm;
    // The next checkpoint of the chain, inactive until this one is reached.
    platform::Ref<platform::GameObject> nextObj;
    // Fuel zone: the dialog opened and the truck has not left yet.
    // Checkpoint: this zone has asked for the level's completion.
    bool oneTimeCheck = false;

    // Turns the guidance arrows to this zone.
    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onTriggerExit(platform::Collider& other) override;

    // The cut-scene after a checkpoint.
    void startScene();
    // The fade that closes a cut-scene.
    void FadeOut();
    // Back to driving after a cut-scene, behind the next objective's message.
    void reActivteBtn();
    void WiningScene();
    void LevelComplete();

private:
    void checkpointReached();
    void advance(bool& objective);
    void finish();
    void freezeTruck();
    // The truck models of the chosen truck, one per block of four.
    void showTruckModels(platform::CheckedArray<platform::Ref<platform::GameObject>>& models, int blocks);
    // Shows `cutscene` (none when empty), hides the driving view and schedules the cut-scene's end.
    void playCutscene(platform::GameObject* cutscene, double fadeOutAfter);
};

}  // namespace tanker
