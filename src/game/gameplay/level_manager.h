#pragma once
// Turns the player's choices into a playable gameplay scene: activates the
// chosen truck with its chase camera, win camera and mini-map target,
// activates the chosen level's object group (or the free-roam area), puts the
// truck on that level's start point and opens the objective dialog over the
// hidden driving screen. Also the scene's register of level-specific objects
// (cut-scenes, their truck models, accident trucks, the directional light)
// that other gameplay components read.
//
// Out-of-range choices are left as they are: a truck number outside 1..4
// activates no truck, a mission level outside 1..8 activates no level.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class GamePlayManager;

class LevelManager : public platform::Component {
public:
    // Test override: replaces the menus' choices at creation when testMode is set.
    int level = 1;
    int character = 1;
    int mode = 1;
    bool testMode = false;
    platform::Ref<GamePlayManager> gpm;
    // Index 0..7: mission levels 1..8; index 8: the free-roam area. All inactive in the scene.
    platform::CheckedArray<platform::Ref<platform::GameObject>> levels;
    // Indexed like levels.
    platform::CheckedArray<platform::Ref<platform::GameObject>> startingPoints;
    // The four drivable trucks, inactive in the scene.
    platform::Ref<platform::GameObject> Car1;
    platform::Ref<platform::GameObject> Car2;
    platform::Ref<platform::GameObject> Car3;
    platform::Ref<platform::GameObject> Car4;
    platform::Ref<platform::GameObject> directinalLight;
    platform::CheckedArray<platform::Ref<platform::GameObject>> accidentTrucks;
    // One per truck, index 0..3 = truck 1..4.
    platform::CheckedArray<platform::Ref<platform::GameObject>> winCamera;
    // Cut-scene objects and their truck models, switched by the trigger zones.
    platform::Ref<platform::GameObject> level1Cutscene;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level1Player;
    platform::Ref<platform::GameObject> level2Cutscene;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level2Player;
    platform::Ref<platform::GameObject> level3Cutscene1;
    platform::Ref<platform::GameObject> level3Cutscene2;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level3Player;
    platform::Ref<platform::GameObject> level4Cutscene;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level4Player;
    platform::Ref<platform::GameObject> level5Cutscene;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level5Player;
    platform::Ref<platform::GameObject> level6Cutscene;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level6Player;
    platform::Ref<platform::GameObject> level7Cutscene1;
    platform::Ref<platform::GameObject> level7Cutscene2;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level7Player;
    platform::Ref<platform::GameObject> level8Cutscene1;
    platform::Ref<platform::GameObject> level8Cutscene2;
    platform::Ref<platform::GameObject> level8Cutscene3;
    platform::Ref<platform::GameObject> level8Cutscene4;
    platform::CheckedArray<platform::Ref<platform::GameObject>> level8Player;

    // The test override; runs before any component's start step.
    void onCreate() override;
    // Sets up the chosen truck, then loadLevel().
    void onStart() override;

    // Activates the chosen level's group, sets the opening screen and places the truck.
    void loadLevel();

private:
    platform::Ref<platform::GameObject>& truckField(int character);
    void placePlayerAt(std::size_t startIndex);
};

}  // namespace tanker
