#pragma once
// The level selection screen: one button per mission level with a lock over
// every level not yet unlocked. A locked level only shows the locked panel; an
// unlocked one is recorded and leads on to the vehicle shop. Also plain
// navigation to the other menus and an asynchronous load of the gameplay scene.

#include <memory>

#include "platform/async_load.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/routine.h"

namespace tanker {

class LevelSelection : public platform::Component {
public:
    platform::Ref<platform::AudioSource> btnSound;
    platform::Ref<platform::GameObject> loading;
    // Element i is the lock over level i+1.
    platform::CheckedArray<platform::Ref<platform::GameObject>> locks;
    platform::Ref<platform::GameObject> lockedPanel;
    // Set by code: the running load of the gameplay scene.
    std::shared_ptr<platform::AsyncLoad> async;

    // Hides the unlocked levels' locks and gives the menus real time again (a paused or finished
    // level leaves the time scale at 0).
    void onStart() override;

    void checkLevelsAreLocked();
    // True when the level may be played (the name notwithstanding); otherwise shows the panel.
    bool checkIfLocked(int leveltoCheck);
    void selectLevel(int num);
    void toCharacterSelection();
    void toVehicleSelection();
    void toGamePlay();
    void LoadScreen();
    void toModeSelection();
    void toMainMenu();

private:
    platform::Routine loadedScreen();
    int unlockedLevelCount() const;
};

}  // namespace tanker
