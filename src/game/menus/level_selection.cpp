#include "game/menus/level_selection.h"

#include <cstddef>

#include "game/state/game_constants.h"
#include "game/state/saved_progress.h"
#include "platform/engine.h"

namespace tanker {

namespace {

// The progress an asynchronous load holds at while it waits to be let in.
constexpr float kLoadedProgress = 0.9f;

}  // namespace

void LevelSelection::onStart() {
    checkLevelsAreLocked();
    engine().time().setTimeScale(1.0f);
}

int LevelSelection::unlockedLevelCount() const {
    // Without the key only the first level is open; the main menu seeds it on the first run.
    return savedUnlockedLevels(engine().settings(), 1);
}

void LevelSelection::checkLevelsAreLocked() {
    const int unlocked = unlockedLevelCount();
    for (std::size_t i = 0; i < locks.size(); ++i) {
        if (static_cast<long long>(i) < unlocked) locks[i]->setActive(false);
    }
}

bool LevelSelection::checkIfLocked(int leveltoCheck) {
    if (unlockedLevelCount() >= leveltoCheck) return true;
    lockedPanel->setActive(true);
    return false;
}

void LevelSelection::selectLevel(int num) {
    btnSound->play();
    if (!checkIfLocked(num)) return;
    GameConstants::activeLevel = num;
    toCharacterSelection();
}

void LevelSelection::toCharacterSelection() {
    btnSound->play();
    loading->setActive(true);
    engine().loadScene("CharacterSelection");
}

void LevelSelection::toVehicleSelection() {
    btnSound->play();
    loading->setActive(true);
    engine().loadScene("VehicleSelection");
}

void LevelSelection::toGamePlay() {
    btnSound->play();
    loading->setActive(true);
    engine().loadScene("GamePlay");
}

void LevelSelection::LoadScreen() {
    startRoutine(loadedScreen());
}

platform::Routine LevelSelection::loadedScreen() {
    loading->setActive(true);
    async = engine().loadSceneAsync("GamePlay");
    async->allowSceneActivation = true;
    while (!async->isDone()) {
        // A load that can never finish gives the screen back rather than a loading panel for ever.
        if (async->cancelled()) {
            loading->setActive(false);
            co_return;
        }
        if (async->progress() == kLoadedProgress) {
            async->allowSceneActivation = true;
            log().info("1");
        }
        co_await platform::NextFrame{};
    }
}

void LevelSelection::toModeSelection() {
    btnSound->play();
    engine().loadScene("ModeSelection");
}

void LevelSelection::toMainMenu() {
    btnSound->play();
    engine().loadScene("MainMenu");
}

}  // namespace tanker
