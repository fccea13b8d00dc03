#pragma once
// The settings panel: music on or off, shadows with post-processing, the
// driving control scheme, the coin display and, in the menus, a rewarded video
// that pays coins. Sound and shadows are saved; the control scheme lasts for
// the run. Only the gameplay scene's panel (isGP) touches the world: the
// light, the post-processing and the vehicle package's input mode. Elsewhere
// it only records the choice and swaps its buttons.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/render/post_process_layer.h"
#include "platform/ui/text.h"

namespace tanker {

class Settings : public platform::Component {
public:
    Settings();

    // Scene references, in declaration order. Each button pair shows element 0 or element 1.
    bool isGP = false;
    platform::Ref<platform::GameObject> settingsPanel;
    platform::Ref<platform::GameObject> confirmPanel;
    platform::Ref<platform::GameObject> directionalLight;
    platform::CheckedArray<platform::Ref<platform::GameObject>> tiltBtn;
    platform::CheckedArray<platform::Ref<platform::GameObject>> steerBtn;
    platform::CheckedArray<platform::Ref<platform::GameObject>> LRBtn;
    platform::CheckedArray<platform::Ref<platform::GameObject>> graphicsBtn;
    platform::CheckedArray<platform::Ref<platform::GameObject>> soundBtn;
    platform::Ref<platform::GameObject> PPV;
    platform::CheckedArray<platform::Ref<platform::PostProcessLayer>> PPL;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Text> playerCurrency;

    // Engine hooks.
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

    // Panel buttons.
    void toggleSound(bool val);
    // true turns shadows and post-processing off, false turns them on.
    void toggleShadows(bool val);
    void setControlType(int val);
    void getControlType();
    void toggleSettingsScreen(bool val);
    void toggleConfirmScreen(bool val);

    // The menus' rewarded video.
    void ShowPlexaRewarded();
    void loadRewardedVideo();
    void loadRewardListener();
    void testReward();

private:
    void withdrawRewardHandler();
};

}  // namespace tanker
