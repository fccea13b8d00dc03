/*
 * Fixes the landscape orientation, then answers each forward button by storing a mode in
 * GameConstants::activeMode and loading a scene. The mode is set before the load is requested, so
 * the next scene can rely on it. Returning to the main menu leaves it unchanged.
 */
#include "game/menus/mode_selection.h"

#include "platform/engine.h"
#include "platform/screen.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

constexpr int kCareer = 1;
constexpr int kFreeRoam = 2;

}  // namespace

void ModeSelection::onStart() {
    engine().screen().setOrientation(platform::ScreenOrientation::LandscapeLeft);
}

void ModeSelection::toLevelSelection() {
    btnSound->play();
    loading->setActive(true);
    GameConstants::activeMode = kCareer;
    engine().loadScene("LevelSelection");
}

// selectedScene is the mode to store, not a scene: level selection is loaded whatever the number.
void ModeSelection::selectScene(int selectedScene) {
    btnSound->play();
    GameConstants::activeMode = selectedScene;
    engine().loadScene("LevelSelection");
}

// Free roam skips the levels: into the shop, whose play button goes straight into play.
void ModeSelection::toVehicleSelection() {
    btnSound->play();
    GameConstants::activeMode = kFreeRoam;
    loading->setActive(true);
    engine().loadScene("CharacterSelection");
}

void ModeSelection::toGamePlay() {
    btnSound->play();
    GameConstants::activeMode = kFreeRoam;
    engine().loadScene("GamePlay");
}

void ModeSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene("MainMenu");
}

}  // namespace tanker
