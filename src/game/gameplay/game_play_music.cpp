#include "game/gameplay/game_play_music.h"

#include <cmath>
#include <limits>

#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"

namespace tanker {

namespace {

bool shown(const platform::Ref<platform::GameObject>& o) {
    const platform::GameObject* g = o.rawIfAlive();
    return g && g->activeInHierarchy();
}

// As the renderer ranks cameras: a priority that is not a number ranks below every other.
float rank(const platform::Camera& c) {
    return std::isnan(c.priority) ? -std::numeric_limits<float>::infinity() : c.priority;
}

}  // namespace

void GamePlayMusic::onStart() {
    gameObject().scene().forEachObject([&](platform::GameObject& o) {
        for (platform::Camera* c : o.getComponents<platform::Camera>()) cameras_.emplace_back(*c);
    });
    choose();
}

void GamePlayMusic::onUpdate() {
    choose();
}

bool GamePlayMusic::cutSceneShowing() const {
    // The camera that renders: the highest priority among the active ones, the later in scene order on a tie.
    const platform::Camera* best = nullptr;
    for (const platform::Ref<platform::Camera>& ref : cameras_) {
        const platform::Camera* c = ref.rawIfAlive();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (!best || rank(*c) >= rank(*best)) best = c;
    }
    const GamePlayManager& m = gpm.get();
    return best && m.mainCam && &best->gameObject() != m.mainCam.rawIfAlive();
}

void GamePlayMusic::choose() {
    const GamePlayManager& m = gpm.get();
    platform::MusicCue cue = platform::MusicCue::Driving;
    if (m.oneTimeCheck || shown(m.levelFailPanel) || shown(m.confirmPanel)) {
        cue = platform::MusicCue::Fail;
    } else if (GameConstants::isLevelComplete || shown(m.levelCompletePanel) || shown(m.winCam)) {
        cue = platform::MusicCue::Win;
    } else if (cutSceneShowing()) {
        cue = platform::MusicCue::CutScene;
    }
    engine().service<platform::AudioSystem>().setMusicCue(cue);
}

}  // namespace tanker
