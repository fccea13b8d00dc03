/*
 * Builds the opening state of the scene from the shared truck, level and mode choices. At start
 * the matching truck is handed to the gameplay manager as the player, with its cameras and
 * mini-map target, and then one entry of levels is switched on and that player is moved to the
 * start point of the same index. The second step works on gpm->player, which the first step sets,
 * so their order matters. A mode other than mission or free roam switches on no level and moves
 * nothing.
 */
#include "game/gameplay/level_manager.h"

#include "game/gameplay/dialog_script.h"
#include "game/gameplay/game_play_manager.h"
#include "platform/minimap/mini_map.h"
#include "platform/vehicle/chase_camera.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

constexpr int kMissionMode = 1;
constexpr int kFreeRoamMode = 2;
constexpr int kFirstLevel = 1;
constexpr int kLastLevel = 8;
constexpr std::size_t kFreeRoamIndex = 8;
constexpr int kTruckCount = 4;

}  // namespace

// The override has to be in place before the start step, because onStart() here and
// Timer::onStart() both read the shared choices then.
void LevelManager::onCreate() {
    if (!testMode) return;
    GameConstants::activeLevel = level;
    GameConstants::activeCharacter = character;
    GameConstants::activeMode = mode;
}

void LevelManager::onStart() {
    const int c = GameConstants::activeCharacter;
    for (int n = 1; n <= kTruckCount; ++n) {
        if (c != n) continue;
        platform::GameObject& truck = *truckField(n);
        truck.setActive(true);
        gpm->mainCam->requireComponent<platform::ChaseCamera>().setTarget(truck);
        gpm->player = truck;
        gpm->winCam = winCamera.at(n - 1);
        gpm->miniMap->requireComponent<platform::MiniMap>().target = gpm->player;
    }
    // Comes after the loop because placePlayerAt() moves gpm->player, which the loop has just
    // pointed at the chosen truck.
    loadLevel();
}

void LevelManager::loadLevel() {
    const int l = GameConstants::activeLevel;
    const int m = GameConstants::activeMode;
    if (m == kMissionMode && l >= kFirstLevel && l <= kLastLevel) {
        // Levels count from 1 and the arrays from 0: level 1 uses entry 0 and level 8 entry 7,
        // which leaves entry 8 to free roam.
        const auto i = static_cast<std::size_t>(l - 1);
        levels[i]->setActive(true);
        if (l == kFirstLevel) {
            gpm->miniMapCanvas->setActive(false);
            gpm->Cash->setActive(false);
            gpm->mainCanvas->setActive(false);
            gpm->dialogScript->gameObject().setActive(true);
        } else {
            // The mini-map canvas stays as the scene has it.
            gpm->mainCanvas->setActive(false);
            gpm->dialogScript->gameObject().setActive(true);
            gpm->Cash->setActive(false);
        }
        placePlayerAt(i);
    }
    if (m == kFreeRoamMode) {
        levels[kFreeRoamIndex]->setActive(true);
        for (auto& arrow : gpm->arrows) arrow->setActive(false);
        gpm->mainCanvas->setActive(false);
        gpm->dialogScript->gameObject().setActive(true);
        gpm->Cash->setActive(false);
        gpm->miniMapCanvas->setActive(false);
        placePlayerAt(kFreeRoamIndex);
        // Free roam has no countdown: hiding its object stops it.
        gpm->timeMain->setActive(false);
    }
}

// Returns the field itself, not a copy. Any number other than 1 to 3 yields Car4, so the caller
// keeps to 1..kTruckCount.
platform::Ref<platform::GameObject>& LevelManager::truckField(int character) {
    switch (character) {
        case 1:
            return Car1;
        case 2:
            return Car2;
        case 3:
            return Car3;
        default:
            return Car4;
    }
}

void LevelManager::placePlayerAt(std::size_t startIndex) {
    const platform::Transform& start = startingPoints[startIndex]->transform();
    platform::Transform& truck = gpm->player->transform();
    truck.setPosition(start.position());
    truck.setRotation(start.rotation());
}

}  // namespace tanker
