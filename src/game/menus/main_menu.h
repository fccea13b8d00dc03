#pragma once
// The home screen: writes the first-run defaults, fixes the orientation, keeps
// the device awake, leads to the other menus (each with the play-button
// interstitial) and, once the consent has been accepted, answers the back key
// with an exit prompt.

#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace tanker {

class MainMenu : public platform::Component {
public:
    // Scene references, in declaration order.
    platform::Ref<platform::AudioSource> btnSound;
    platform::Ref<platform::GameObject> exitPanel;

    // Engine hooks.
    void onStart() override;
    void onUpdate() override;

    // Buttons.
    void toModeSelection();
    void toLevelSelection();
    void toCharacterSelection();
    void toVehicleSelection();
    void RateUs();
    void MoreApps();
    void Marketing();
    void toggleExitScreen(bool val);
    void YesExit();
    void NoResumePlay();

private:
    void leaveFor(const char* sceneName);
};

}  // namespace tanker
