#include "game/world/bg_sound_controller.h"

#include "platform/engine.h"
#include "platform/game_object.h"

namespace tanker {

platform::Ref<BgSoundController> BgSoundController::instance;

BgSoundController* BgSoundController::Instance() {
    BgSoundController* kept = instance.rawIfAlive();
    // Destroyed but not yet gone at the end of the frame counts as gone already.
    if (kept && kept->gameObject().destroyedInHierarchy()) return nullptr;
    return kept;
}

void BgSoundController::onCreate() {
    BgSoundController* kept = Instance();
    if (kept && kept != this) {
        engine().destroy(gameObject());
        return;
    }
    instance = *this;
    gameObject().dontDestroyOnLoad();
}

}  // namespace tanker
