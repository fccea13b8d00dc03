/*
 * Counts water hits in a shared counter and steps a fire through its flame stages until it is out.
 * The collision callback does the counting and, at the last threshold, starts a chain of delayed
 * calls: completeScene() picks the outcome by level, then levelcomplete() or returnToGame()
 * carries it out. The counter lives in GameConstants rather than in this object, so it must go
 * back to 0 before another fire can be fought.
 */
#include "game/gameplay/my_particle_system.h"

#include <limits>

#include "game/gameplay/dialog_script.h"
#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

// Hits already counted when each stage goes.
constexpr int kLargeFlamesGo = 25;
constexpr int kMediumFlamesGo = 50;
constexpr int kFireGoesOut = 100;
constexpr double kCompleteDelay = 2.5;
constexpr double kAfterFireDelay = 4.0;
const char* const kNextFireText = "Now extinguish the city shop";

}  // namespace

// The names registered here are the strings passed to invoke() below, so renaming one means
// changing both places.
MyParticleSystem::MyParticleSystem() {
    defineOperation("completeScene", &MyParticleSystem::completeScene);
    defineOperation("returnToGame", &MyParticleSystem::returnToGame);
    defineOperation("levelcomplete", &MyParticleSystem::levelcomplete);
}

void MyParticleSystem::onParticleCollision(platform::GameObject& /*other*/) {
    const int n = GameConstants::hitCount;
    // Kept at the largest int rather than wrapping.
    if (n < std::numeric_limits<int>::max()) GameConstants::hitCount = n + 1;
    // Takes the count before this hit, as do the tests below: with 25 hits already counted, the
    // 26th arrives with n at 25 and swaps the large flames for the medium ones.
    val = static_cast<float>(n);
    if (n == kLargeFlamesGo) {
        fireHigh->setActive(false);
        fireMedium->setActive(true);
    }
    if (n == kMediumFlamesGo) {
        fireMedium->setActive(false);
        fireLow->setActive(true);
    }
    // Testing for equality makes this run once per count. Hits that land during the delays push
    // the counter past 100 and start nothing more.
    if (n == kFireGoesOut) {
        fireLow->setActive(false);
        invoke("completeScene", kCompleteDelay);
    }
}

void MyParticleSystem::completeScene() {
    switch (GameConstants::activeLevel) {
        case 1:
        case 2:
            gpm->mainCanvas->setActive(false);
            invoke("levelcomplete", kAfterFireDelay);
            break;
        case 5:
        case 8:
            gpm->mainCanvas->setActive(false);
            // The first fire of these levels hands back; the second completes the level.
            if (GameConstants::firstObjectiveCleared) {
                invoke("levelcomplete", kAfterFireDelay);
            } else {
                // Obstacles steers by the same flag, so once it is set here a level 5 checkpoint
                // takes the finishing branch instead of advancing.
                GameConstants::firstObjectiveCleared = true;
                invoke("returnToGame", kAfterFireDelay);
            }
            break;
        case 7:
            // Level 7's fire is a side task: the HUD stays and the level goes on.
            invoke("returnToGame", kAfterFireDelay);
            break;
        default:
            break;
    }
}

void MyParticleSystem::returnToGame() {
    switch (GameConstants::activeLevel) {
        case 5:
            gpm->mainCanvas->setActive(true);
            gpm->dialogScript->showObjBox(kNextFireText);
            // Without the reset the counter would stay above 100 and never again equal 25, 50 or
            // 100, so the next fire could not be put out.
            GameConstants::hitCount = 0;
            break;
        case 7:
            gpm->mainCanvas->setActive(true);
            GameConstants::hitCount = 0;
            break;
        case 8:
            gpm->dialogScript->showObjBox(kNextFireText);
            gpm->mainCanvas->setActive(true);
            GameConstants::hitCount = 0;
            break;
        default:
            break;
    }
}

void MyParticleSystem::levelcomplete() {
    gpm->mainCanvas->setActive(true);
    gpm->LevelComplete();
}

}  // namespace tanker
