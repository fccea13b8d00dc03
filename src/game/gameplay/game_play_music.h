#pragma once
// Chooses the gameplay scene's music cue every frame from where the level
// stands: the failure music once the level has failed, the win music from the
// win sequence on, the cut-scene music while a camera other than the main
// one shows the town (a checkpoint's cut-scene, the accident), and the
// driving music otherwise. The scene's cameras are gathered once at start, so
// that telling which one shows does not walk the whole scene each frame.

#include <vector>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/render/camera.h"

namespace tanker {

class GamePlayManager;

class GamePlayMusic : public platform::Component {
public:
    platform::Ref<GamePlayManager> gpm;

    void onStart() override;
    void onUpdate() override;

private:
    void choose();
    bool cutSceneShowing() const;

    std::vector<platform::Ref<platform::Camera>> cameras_;
};

}  // namespace tanker
