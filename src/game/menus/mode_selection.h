#pragma once
// The mode choice: career (level selection, then the shop) or free roam (the
// shop, or play, straight away). Records the mode and moves on.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class ModeSelection : public platform::Component {
public:
    // Scene references, in declaration order.
    platform::Ref<platform::AudioSource> btnSound;
    platform::Ref<platform::GameObject> loading;

    // Engine hooks.
    void onStart() override;

    // Buttons.
    void toLevelSelection();
    void selectScene(int selectedScene);
    void toVehicleSelection();
    void toGamePlay();
    void toMainMenu();
};

}  // namespace tanker
