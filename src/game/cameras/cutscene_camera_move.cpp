#include "game/cameras/cutscene_camera_move.h"

#include "platform/time.h"
#include "platform/transform.h"

namespace tanker {

float CutsceneCameraMove::progress() const {
    // Written so that a NaN duration counts as none.
    if (!(duration > 0.0f)) return 1.0f;
    return platform::clamp01(elapsed_ / duration);
}

void CutsceneCameraMove::onEnable() {
    // The path is read on every showing, so a scene author's change is picked up.
    curve_ = platform::CatmullRomPath(path, false);
    elapsed_ = 0.0f;
    place();
}

void CutsceneCameraMove::onUpdate() {
    elapsed_ += time().deltaTime();
    place();
}

void CutsceneCameraMove::place() {
    if (!curve_.points().empty()) transform().setPosition(curve_.pointAt(curve_.length() * progress()));
    transform().lookAt(lookAt);
}

}  // namespace tanker
