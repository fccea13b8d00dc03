#pragma once
// The controller of the gameplay scene: holds the scene references the other
// gameplay components share, prepares each play-through, watches the two
// failure conditions every frame and owns the two outcomes of a level. Also
// the buttons of the pause, failure, completion, rate and fuel panels, the
// screen fades around cut-scenes and the in-play options.

#include "game/state/level_failure.h"
#include "platform/audio/audio_source.h"
#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "platform/ui/slider.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"

namespace platform {
class AudioSystem;
class VehicleController;
}  // namespace platform

namespace tanker {

class DialogScript;
class DoneSceneFadeInOut;
class LevelManager;

class GamePlayManager : public platform::Component {
public:
    GamePlayManager();

    // Scene references, in declaration order.
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> mainCam;
    platform::Ref<platform::GameObject> mainCanvas;
    platform::Ref<platform::GameObject> pausePanel;
    platform::Ref<platform::GameObject> levelFailPanel;
    platform::Ref<platform::GameObject> levelCompletePanel;
    platform::Ref<platform::GameObject> confirmPanel;
    platform::Ref<platform::GameObject> rateUsPanel;
    platform::Ref<platform::GameObject> loadingPanel;
    platform::Ref<platform::GameObject> unlockPanel;
    platform::Ref<platform::GameObject> graphicsBtn1;
    platform::Ref<platform::GameObject> graphicsBtn2;
    platform::CheckedArray<platform::Ref<platform::GameObject>> arrows;
    platform::Ref<platform::GameObject> timeMain;
    platform::Ref<LevelManager> lm;
    platform::Ref<platform::Text> currencyText;
    platform::Ref<platform::Text> hitCountText;
    platform::Ref<DialogScript> dialogScript;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::GameObject> nextBtn;
    platform::Ref<platform::GameObject> changeControlsBtn;
    platform::Sprite steeringBtn;
    platform::Sprite ButtonBtn;
    platform::Ref<platform::AudioSource> BtnSound;
    bool oneTimeCheck = false;
    bool twoTimeCheck = false;
    platform::Ref<platform::GameObject> boxes;
    bool steeringCheck = false;
    platform::Ref<platform::GameObject> accidentCam;
    platform::Ref<DoneSceneFadeInOut> fadeImg;
    platform::Ref<platform::GameObject> winCam;
    platform::Ref<platform::GameObject> TrafficObj;
    platform::Ref<platform::GameObject> miniMapCanvas;
    platform::Ref<platform::GameObject> miniMap;
    platform::Ref<platform::Slider> fuelSlider;
    platform::Ref<platform::GameObject> fuelDialog;
    bool fuelCheck = false;
    platform::Ref<platform::GameObject> Cash;
    platform::Ref<platform::GameObject> nativeAd;
    // The failure panel's line that says why the level failed; a scene without one says nothing.
    platform::Ref<platform::Text> failCauseText;

    // Engine hooks.
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;
    void onQuit() override;

    // Outcomes. GameOver acts once per scene load; every LevelComplete pays its reward.
    void GameOver();
    // GameOver, saying why: the cause of the failure that acts is the one the panel shows.
    void failLevel(FailureCause cause);
    FailureCause failureCause() const { return failureCause_; }
    void LevelComplete();
    // Selects the next level, unlocking (and saving) it when it was not unlocked yet.
    void nextLevel();

    // Panels and scene changes.
    void pauseGame();
    void resumeGame();
    void restartGame();
    void restartGameWithAd();
    void toMainMenu();
    void toMainMenuWithAd();
    void gotoLevelSelection();
    void toVehicleSelection();
    void toggleRatePanel(bool val);
    void RateUs();
    void toggleConfirmPanel(bool val);
    void toggleUnlockPanel(bool val);
    void toggleComplatePanel(bool val);
    void logGameTime();
    void fuelSliderDelay();

    // Screen fades around cut-scenes.
    void startFadeToBlack(float time);
    void startFadeToClear();

    // Fuel, rewards and in-play options. A purchase the stored coins cannot pay (or coins that
    // are not a number) changes nothing and leaves the dialog open.
    void halfTank();
    void fullTank();
    void fuelDialogOff();
    void loadRewardedVideo();
    void loadRewardListener();
    void showPlexaRewardedAd();
    void testReward();
    void lowGraphics();
    void highGraphics();
    void changeControls();
    void resetCar();
    void boxesRigidbodyActive();

private:
    platform::AudioSystem& audio() const;
    void setTimeScale(float scale) const;
    // The player's truck as the vehicle package knows it; null while it is hidden.
    platform::VehicleController* playerVehicle() const;
    platform::VehicleController& requirePlayerVehicle() const;
    // Sells fuel for `price` coins: `amount` added to the tank, or the tank set to it when `fill`.
    void buyFuel(float price, float amount, bool fill);
    void withdrawRewardHandler();
    // The delayed failure of an empty gauge.
    void gaugeRanDry();

    FailureCause failureCause_ = FailureCause::None;
};

}  // namespace tanker
