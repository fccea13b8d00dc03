/*
 * Runs one play-through of a level from set-up to outcome. onStart resets the shared level state,
 * and onUpdate then copies the truck's fuel to the gauge and watches for failure. Failures arrive
 * at failLevel, which records the cause before GameOver shows it; success goes through
 * LevelComplete, which pays the coins and lets nextLevel advance. Both outcomes stop time, as
 * pauseGame does, and handlers such as restartGame and resumeGame start it again. Coins, unlocked
 * levels and the graphics choice are kept in the settings store, while GameConstants holds the
 * current level and its flags.
 */
#include "game/gameplay/game_play_manager.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/ads/vantor_ad_handler.h"
#include "game/gameplay/done_scene_fade_in_out.h"
#include "game/gameplay/level_manager.h"
#include "game/state/coin_text.h"
#include "game/state/float_text.h"
#include "game/state/game_constants.h"
#include "game/state/native_ad_rule.h"
#include "game/state/saved_progress.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/ui/image.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_global_settings.h"
#include "platform/vehicle/vehicle_registry.h"

namespace tanker {

namespace {

constexpr float kMusicVolume = 0.3f;
constexpr double kFuelGaugeDelay = 2.5;
// A gauge reading of 1 or less already counts as empty; it need not reach 0.
constexpr float kEmptyGauge = 1.0f;
constexpr double kEmptyGaugeFailDelay = 3.0;
constexpr float kLevelReward = 400.0f;
constexpr int kLastLevel = 8;
constexpr int kRateEvery = 2;  // completions counted before the panel is offered on the next one
constexpr float kHalfTankPrice = 50.0f;
constexpr float kHalfTankFuel = 31.0f;
constexpr float kFullTankPrice = 100.0f;
constexpr float kFullTankFuel = 62.0f;
constexpr double kRewardListenerDelay = 2.0;
constexpr double kFadeToClearDelay = 2.4;
constexpr float kClearFadeSpeed = 30.0f;
constexpr float kResetLift = 3.0f;
const char* const kRewardHandler = "testReward";

// Level numbers are not capped, but they must not wrap around.
int nextNumber(int n) {
    return n == std::numeric_limits<int>::max() ? n : n + 1;
}

}  // namespace

// Delayed calls name their operation by string, so a name passed to invoke has to match one
// defined here.
GamePlayManager::GamePlayManager() {
    // The empty gauge's delayed failure keeps the operation's name and says its cause.
    defineOperation("GameOver", &GamePlayManager::gaugeRanDry);
    defineOperation("LevelComplete", &GamePlayManager::LevelComplete);
    defineOperation("fuelSliderDelay", &GamePlayManager::fuelSliderDelay);
    defineOperation("loadRewardListener", &GamePlayManager::loadRewardListener);
    defineOperation("startFadeToClear", &GamePlayManager::startFadeToClear);
    defineOperation("boxesRigidbodyActive", &GamePlayManager::boxesRigidbodyActive);
}

// ---- helpers ----------------------------------------------------------------

platform::AudioSystem& GamePlayManager::audio() const {
    return engine().service<platform::AudioSystem>();
}

void GamePlayManager::setTimeScale(float scale) const {
    engine().time().setTimeScale(scale);
}

platform::VehicleController* GamePlayManager::playerVehicle() const {
    return platform::activePlayerVehicle(engine());
}

// For callers that cannot go on without a truck; playerVehicle is the one to use where a hidden
// truck is an ordinary case.
platform::VehicleController& GamePlayManager::requirePlayerVehicle() const {
    platform::VehicleController* v = playerVehicle();
    if (!v) throw platform::AuthoringFault("no active player vehicle");
    return *v;
}

// The registered handler holds a bare pointer to this manager, so it is withdrawn before the
// manager goes away.
void GamePlayManager::withdrawRewardHandler() {
    // Also reached while the engine takes its scenes down: look the service up, never make it.
    if (auto* ads = engine().findService<platform::AdService>()) {
        ads->rewardedCompletion().removeHandler(*this, kRewardHandler);
    }
}

// ---- engine hooks -------------------------------------------------------------

void GamePlayManager::onCreate() {
    platform::GameObject* music = engine().findWithTag("Music");
    if (!music) throw platform::AuthoringFault("no object tagged 'Music'");
    music->requireComponent<platform::AudioSource>().setVolume(kMusicVolume);
}

void GamePlayManager::onStart() {
    // With no saved choice the value is 0, which gives high graphics. Both calls also set which of
    // the two graphics buttons is visible.
    if (engine().settings().getInt(GameConstants::qualitySettings, 0) == 1) {
        lowGraphics();
    } else {
        highGraphics();
    }
    audio().setPaused(false);
    // For the first 2.5 s the gauge keeps the value the scene gave it; after that onUpdate feeds
    // it from the truck.
    invoke("fuelSliderDelay", kFuelGaugeDelay);
    // These flags are shared statics that outlast a scene reload. A leftover isLevelFail would
    // make onUpdate fail the new play-through at once.
    GameConstants::isLevelComplete = false;
    GameConstants::isLevelFail = false;
    LevelFailure::clear();
    GameConstants::firstObjectiveCleared = false;
    GameConstants::secondObjectiveCleared = false;
    GameConstants::thirdObjectiveCleared = false;
    GameConstants::fourthObjectiveCleared = false;
    GameConstants::hitCount = 0;
    // There is no level after the last one to go on to.
    if (GameConstants::activeLevel == kLastLevel) nextBtn->setActive(false);
    loadRewardedVideo();
    // The scene before this one may have been left with time stopped by a pause or an outcome.
    setTimeScale(1.0f);
}

void GamePlayManager::fuelSliderDelay() {
    fuelCheck = true;
}

void GamePlayManager::onUpdate() {
    // Not cancelled when fuel is bought later: once the gauge has read empty the level fails.
    // Once it has failed, more calls would change nothing and only pile up while time stands still.
    if (fuelSlider->value() <= kEmptyGauge && !oneTimeCheck) invoke("GameOver", kEmptyGaugeFailDelay);
    if (fuelCheck) {
        // The truck leaves the vehicle package's list while it is hidden (cut-scenes, failure);
        // the gauge then keeps what it last showed.
        if (platform::VehicleController* v = playerVehicle()) fuelSlider->setValue(v->fuel());
    }
    // The flag can stay set after the failure, so this may run on later frames too; GameOver lets
    // the repeats do nothing.
    if (GameConstants::isLevelFail) failLevel(LevelFailure::raised());
    // Set by boxesRigidbodyActive. From then on the cargo bodies are released on every frame, so a
    // body that turns kinematic again does not stay so.
    if (twoTimeCheck) {
        for (platform::Rigidbody* body : boxes->getComponentsInChildren<platform::Rigidbody>()) {
            body->setKinematic(false);
        }
    }
}

void GamePlayManager::onDestroy() {
    withdrawRewardHandler();
}

void GamePlayManager::onQuit() {
    logGameTime();
    // The graphics choice is stored without a flush of its own, so quitting is the point where it
    // reaches the disk at the latest.
    engine().settings().flush();
}

void GamePlayManager::logGameTime() {
    log().info("min: " + floatText(static_cast<float>(time().time() / 60.0)));
}

// ---- outcomes -----------------------------------------------------------------

void GamePlayManager::GameOver() {
    // Tested first and set at the end, so the first failure shows the panel and later ones return
    // here, whether they come from a contact, the gauge or onUpdate.
    if (oneTimeCheck) return;
    // An accident scene or a message box may have hidden the main canvas by now.
    mainCanvas->setActive(true);
    miniMapCanvas->setActive(false);
    Cash->setActive(false);
    audio().setPaused(true);
    VantorAdHandler::showFailureInterstitial();
    VantorAdHandler::showBanner();
    showNativeAd(*nativeAd);
    player->setActive(false);
    audio().setPaused(true);
    levelFailPanel->setActive(true);
    // The reference is optional: in a scene without this text the pointer is null and the line is
    // skipped.
    if (platform::Text* line = failCauseText.rawIfAlive()) line->text = failureLine(failureCause_);
    setTimeScale(0.0f);
    oneTimeCheck = true;
}

void GamePlayManager::failLevel(FailureCause cause) {
    // The cause must be set before GameOver reads it, and only while no failure has acted. If the
    // gauge's delayed call arrives after an accident, the recorded cause stays the accident.
    if (!oneTimeCheck) failureCause_ = cause;
    GameOver();
}

void GamePlayManager::gaugeRanDry() {
    failLevel(FailureCause::OutOfFuel);
}

void GamePlayManager::LevelComplete() {
    audio().setPaused(true);
    miniMapCanvas->setActive(false);
    Cash->setActive(false);
    TrafficObj->setActive(false);
    // Holds the truck where it is, since a kinematic body no longer answers to forces.
    player->requireComponent<platform::Rigidbody>().setKinematic(true);
    mainCanvas->setActive(true);
    const float gauge = fuelSlider->value();
    platform::SettingsStore& store = engine().settings();
    // The gauge reading is added to the fixed reward as a bonus for fuel left. With 1000 coins
    // saved and a gauge at 40, the store gets 1440 and the text shows a reward of 440.
    store.setFloat(GameConstants::currency, (savedCoins(store) + kLevelReward) + gauge);
    currencyText->text = "Reward Coins :" + wholeNumberText(kLevelReward + gauge);
    levelCompletePanel->setActive(true);
    // Tells restartGame that activeLevel has been moved on, so it has to step back to replay this
    // level. It belongs together with the nextLevel call below.
    GameConstants::isLevelComplete = true;
    nextLevel();
    // The reward is on the disk now, also for a replayed level, whose nextLevel() unlocks nothing
    // and so flushes nothing.
    store.flush();
    toggleRatePanel(true);
    VantorAdHandler::showSuccessInterstitial();
    VantorAdHandler::showBanner();
    showNativeAd(*nativeAd);
    setTimeScale(0.0f);
}

void GamePlayManager::nextLevel() {
    platform::SettingsStore& store = engine().settings();
    const int active = GameConstants::activeLevel;
    const int unlocked = savedUnlockedLevels(store, 0);
    // The level is selected even when nothing is unlocked. Finishing level 3 with 3 unlocked
    // selects 4 and saves 4; replaying level 2 with 5 unlocked selects 3 and returns before the
    // save.
    GameConstants::activeLevel = nextNumber(active);
    if (active < unlocked) return;
    log().info("activeLevelAfterIncrement : " + std::to_string(GameConstants::activeLevel));
    store.setInt(GameConstants::unlockedLevels, GameConstants::activeLevel);
    store.flush();
}

// ---- panels and scene changes -----------------------------------------------

void GamePlayManager::restartGame() {
    BtnSound->play();
    loadingPanel->setActive(true);
    setTimeScale(1.0f);
    if (GameConstants::isLevelComplete) {
        // Undo the advance made at completion, once: a second press before the reload would
        // otherwise step back past the completed level.
        GameConstants::activeLevel -= 1;
        GameConstants::isLevelComplete = false;
    }
    engine().loadScene(engine().activeScene().name());
}

void GamePlayManager::restartGameWithAd() {
    BtnSound->play();
    setTimeScale(1.0f);
    VantorAdHandler::showPauseRestartInterstitial();
    // activeLevel has not been advanced while the level is still being played, so reloading the
    // scene is enough to start it over.
    engine().loadScene(engine().activeScene().name());
}

void GamePlayManager::toMainMenu() {
    BtnSound->play();
    setTimeScale(1.0f);
    // Withdrawn before the load, so that a video finishing during the scene change cannot advance
    // the level.
    withdrawRewardHandler();
    engine().loadScene("MainMenu");
}

void GamePlayManager::toMainMenuWithAd() {
    BtnSound->play();
    VantorAdHandler::showPauseMenuInterstitial();
    VantorAdHandler::showBanner();
    withdrawRewardHandler();
    setTimeScale(1.0f);
    engine().loadScene("MainMenu");
}

void GamePlayManager::gotoLevelSelection() {
    BtnSound->play();
    engine().loadScene("LevelSelection");
}

void GamePlayManager::toVehicleSelection() {
    engine().loadScene("CharacterSelection");
}

void GamePlayManager::pauseGame() {
    miniMapCanvas->setActive(false);
    audio().setPaused(true);
    BtnSound->play();
    // Time scale 0 freezes play under the panel until resumeGame sets it back to 1.
    setTimeScale(0.0f);
    pausePanel->setActive(true);
    VantorAdHandler::showBanner();
    Cash->setActive(false);
}

// Undoes pauseGame piece by piece: map, sound, time, panel, banner and coin display. A step added
// to one usually needs its counterpart in the other.
void GamePlayManager::resumeGame() {
    miniMapCanvas->setActive(true);
    audio().setPaused(false);
    // Resuming must not stall on a truck the vehicle package does not list (hidden): the game
    // would stay frozen under the pause panel.
    if (platform::VehicleController* v = playerVehicle()) {
        v->setEngineSoundMode(platform::EngineSoundMode::SingleSource);
    }
    audio().setPaused(false);
    BtnSound->play();
    setTimeScale(1.0f);
    pausePanel->setActive(false);
    VantorAdHandler::hideBanner();
    Cash->setActive(true);
}

void GamePlayManager::toggleRatePanel(bool val) {
    if (!val) {
        rateUsPanel->setActive(false);
        return;
    }
    // From a count of 0, two completions raise it to 2 and the third finds it equal, offers the
    // panel and starts again from 0. For a player already marked as having rated, the count still
    // restarts but the panel stays hidden.
    if (GameConstants::rateUsCount == kRateEvery) {
        if (engine().settings().getInt(GameConstants::rateUs, 0) != 1) rateUsPanel->setActive(true);
        GameConstants::rateUsCount = 0;
    } else {
        GameConstants::rateUsCount += 1;
    }
}

void GamePlayManager::RateUs() {
    BtnSound->play();
    audio().setPaused(true);
    engine().app().openUrl(GameConstants::rateUsLink);
    // The mark is stored once the page has been requested, whether or not a rating follows. From
    // then on toggleRatePanel no longer offers the panel.
    engine().settings().setInt(GameConstants::rateUs, 1);
    engine().settings().flush();
    toggleRatePanel(false);
}

// The confirm panel and the failure panel replace each other, so declining the confirmation leads
// back to the failure panel.
void GamePlayManager::toggleConfirmPanel(bool val) {
    if (val) {
        levelFailPanel->setActive(false);
        confirmPanel->setActive(true);
    } else {
        confirmPanel->setActive(false);
        levelFailPanel->setActive(true);
    }
}

void GamePlayManager::toggleUnlockPanel(bool val) {
    unlockPanel->setActive(val);
}

void GamePlayManager::toggleComplatePanel(bool val) {
    if (val) {
        levelCompletePanel->setActive(true);
    } else {
        // LevelComplete stopped time, so closing its panel has to start it again.
        setTimeScale(1.0f);
        levelCompletePanel->setActive(false);
    }
}

// ---- screen fades -------------------------------------------------------------

void GamePlayManager::startFadeToBlack(float time) {
    // Despite its name, time is a blend speed and not a duration: a larger value darkens the
    // screen faster.
    fadeImg->fadeSpeed = time;
    fadeImg->toggleFade = false;
    fadeImg->gameObject().setActive(true);
    invoke("startFadeToClear", kFadeToClearDelay);
}

void GamePlayManager::startFadeToClear() {
    fadeImg->fadeSpeed = kClearFadeSpeed;
    // The fade component reads this flag every frame, so flipping it turns a running fade round.
    // Its object is already active from startFadeToBlack.
    fadeImg->toggleFade = true;
}

// ---- fuel, rewards and in-play options ----------------------------------------

void GamePlayManager::buyFuel(float price, float amount, bool fill) {
    platform::SettingsStore& store = engine().settings();
    const float coins = savedCoins(store);
    // A balance equal to the price is enough: 50 coins buy half a tank and leave 0.
    if (coins < price) return;
    // Fetched before anything is charged. With no active truck this throws, and the stored coins
    // stay as they were.
    platform::VehicleController& truck = requirePlayerVehicle();
    // Half a tank is added to what is left, so a truck with 10 is set to 41; a full tank replaces
    // the level, so the same truck is set to 62.
    truck.setFuel(fill ? amount : truck.fuel() + amount);
    fuelDialog->setActive(false);
    const float left = coins - price;
    store.setFloat(GameConstants::currency, left);
    // A payment is on the disk before play goes on.
    store.flush();
    currencyText->text = wholeNumberText(left);
    setTimeScale(1.0f);
}

void GamePlayManager::halfTank() {
    buyFuel(kHalfTankPrice, kHalfTankFuel, false);
}

void GamePlayManager::fullTank() {
    buyFuel(kFullTankPrice, kFullTankFuel, true);
}

void GamePlayManager::fuelDialogOff() {
    fuelDialog->setActive(false);
    setTimeScale(1.0f);
}

void GamePlayManager::loadRewardedVideo() {
    VantorAdHandler::loadPlexaRewaredVideo();
    VantorAdHandler::hideBanner();
    // The listener is registered 2 s later. As this method runs again after each press of the
    // video button, loadRewardListener has to cope with being called repeatedly.
    invoke("loadRewardListener", kRewardListenerDelay);
}

void GamePlayManager::loadRewardListener() {
    platform::RewardedCompletion& completion = engine().service<platform::AdService>().rewardedCompletion();
    // One registration at most, so that one video skips one level.
    if (completion.registrationCount(*this, kRewardHandler) > 0) return;
    completion.addHandler(*this, kRewardHandler, [this] { testReward(); });
}

void GamePlayManager::showPlexaRewardedAd() {
    if (engine().service<platform::AdService>().isRewardedAvailable(VantorAdHandler::kRewardedPlacement)) {
        VantorAdHandler::showPlexaRewardedVideo();
    } else {
        rewardText->text = "No Reward At the Moment";
    }
    // Asks for the next video whether or not one was shown, so that a later press may find one
    // available.
    loadRewardedVideo();
}

void GamePlayManager::testReward() {
    // Watching a video skips the level: it selects the next one, unlocking it if needed, but pays
    // no coins. This comes before the level selection scene is loaded, so that scene starts with
    // the new state.
    nextLevel();
    gotoLevelSelection();
    withdrawRewardHandler();
}

void GamePlayManager::lowGraphics() {
    lm->directinalLight->requireComponent<platform::Light>().shadows = platform::ShadowMode::None;
    graphicsBtn1->setActive(false);
    graphicsBtn2->setActive(true);
    // During onStart this writes back the value just read; from the button it records a new
    // choice. The same holds for highGraphics.
    engine().settings().setInt(GameConstants::qualitySettings, 1);
}

void GamePlayManager::highGraphics() {
    lm->directinalLight->requireComponent<platform::Light>().shadows = platform::ShadowMode::Soft;
    graphicsBtn1->setActive(true);
    graphicsBtn2->setActive(false);
    engine().settings().setInt(GameConstants::qualitySettings, 0);
}

void GamePlayManager::changeControls() {
    auto& controls = engine().service<platform::VehicleGlobalSettings>();
    // steeringCheck is true while touch buttons are in use. It starts false, so the first press
    // selects touch buttons. The picture on the button shows the mode the next press will bring,
    // not the current one.
    if (steeringCheck) {
        controls.setMobileInputMode(platform::MobileInputMode::SteeringWheel);
        steeringCheck = false;
        changeControlsBtn->requireComponent<platform::Image>().sprite = ButtonBtn;
    } else {
        controls.setMobileInputMode(platform::MobileInputMode::TouchButtons);
        steeringCheck = true;
        changeControlsBtn->requireComponent<platform::Image>().sprite = steeringBtn;
    }
}

void GamePlayManager::resetCar() {
    platform::Transform& t = player->transform();
    const platform::Vec3 angles = t.eulerAngles();
    // Keeps the heading and clears pitch and roll, which puts an overturned truck back on its
    // wheels. Angles of (10, 90, 180) at height 2 become (0, 90, 0) at height 5; the lift gives it
    // room to turn upright above the ground.
    t.setEulerAngles({0.0f, angles.y, 0.0f});
    t.setPosition(t.position() + platform::Vec3{0.0f, kResetLift, 0.0f});
}

void GamePlayManager::boxesRigidbodyActive() {
    // Only raises the flag; the bodies themselves are released by onUpdate, once the boxes are
    // active.
    twoTimeCheck = true;
    boxes->setActive(true);
}

}  // namespace tanker
