/*
 * At start the saved switches run through the same handlers as the panel buttons, which apply
 * them, write them back and set the button pairs. The control scheme travels between scenes in
 * GameConstants::activeControlType instead. In the menus the reward runs in a loop:
 * loadRewardedVideo schedules loadRewardListener, which registers testReward, which pays,
 * withdraws the handler and loads the next video. Destroying the panel withdraws the handler as
 * well.
 */
#include "game/state/settings.h"

#include <cmath>

#include "game/ads/vantor_ad_handler.h"
#include "game/state/coin_text.h"
#include "game/state/game_constants.h"
#include "game/state/saved_progress.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_source.h"
#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/render/light.h"
#include "platform/vehicle/vehicle_global_settings.h"

namespace tanker {

namespace {

constexpr float kVideoReward = 200.0f;
constexpr double kRewardListenerDelay = 2.0;
constexpr int kSteeringWheel = 2;
constexpr int kTilt = 3;
// Identifies the handler when it is counted, added and removed, so all three uses must share it.
const char* const kRewardHandler = "testReward";
const char* const kNoReward = "No Reward At the Moment Or No Internet!";

// Element 0 of a button pair is shown when `firstShown`, element 1 otherwise.
void showPair(platform::CheckedArray<platform::Ref<platform::GameObject>>& pair, bool firstShown) {
    pair[0]->setActive(firstShown);
    pair[1]->setActive(!firstShown);
}

// Control type 1, the starting value, and any unknown number end up as touch buttons.
platform::MobileInputMode inputModeFor(int controlType) {
    if (controlType == kTilt) return platform::MobileInputMode::Tilt;
    if (controlType == kSteeringWheel) return platform::MobileInputMode::SteeringWheel;
    return platform::MobileInputMode::TouchButtons;
}

}  // namespace

Settings::Settings() {
    // The string is what invoke is given in loadRewardedVideo, so the two must match.
    defineOperation("loadRewardListener", &Settings::loadRewardListener);
}

// ---- engine hooks -------------------------------------------------------------

void Settings::onStart() {
    platform::SettingsStore& store = engine().settings();
    // A missing key counts as on; any stored number other than 1 counts as off and is written back
    // as 0.
    toggleSound(store.getInt(GameConstants::isSoundActive, 1) == 1);
    // A stored 1, which is also the default, passes true and so turns shadows off in the gameplay
    // scene.
    toggleShadows(store.getInt(GameConstants::isShadowActive, 1) == 1);
    setControlType(GameConstants::activeControlType);
    getControlType();
    if (!isGP) loadRewardedVideo();
}

void Settings::onUpdate() {
    // Read afresh on each update, so coins paid by testReward appear without any notice. 1250.5
    // shows as "1250", the even neighbour.
    playerCurrency->text = wholeNumberText(savedCoins(engine().settings()));
}

void Settings::onDestroy() {
    // The registered handler captures this and must not outlive the component.
    withdrawRewardHandler();
}

// ---- panel buttons --------------------------------------------------------------

void Settings::toggleSound(bool val) {
    // Looked up on each call; a scene without the tagged object throws here, before anything is
    // saved.
    platform::GameObject* music = engine().findWithTag("Music");
    if (!music) throw platform::AuthoringFault("no object tagged 'Music'");
    music->requireComponent<platform::AudioSource>().setMute(!val);
    engine().settings().setInt(GameConstants::isSoundActive, val ? 1 : 0);
    showPair(soundBtn, val);
}

void Settings::toggleShadows(bool val) {
    if (isGP) {
        directionalLight->requireComponent<platform::Light>().shadows =
            val ? platform::ShadowMode::None : platform::ShadowMode::Hard;
        PPV->setActive(!val);
        for (platform::Ref<platform::PostProcessLayer>& layer : PPL) layer->setEnabled(!val);
    }
    engine().settings().setInt(GameConstants::isShadowActive, val ? 1 : 0);
    showPair(graphicsBtn, val);
}

void Settings::setControlType(int val) {
    // onStart passes the stored type through here, so a scheme chosen in a menu reaches the
    // vehicles when the gameplay scene starts.
    if (isGP) engine().service<platform::VehicleGlobalSettings>().setMobileInputMode(inputModeFor(val));
    GameConstants::activeControlType = val;
    getControlType();
}

// Element 1 of a pair marks the scheme in use and element 0 the others. Type 2 shows element 1 of
// steerBtn and element 0 of LRBtn and tiltBtn; a number that is neither 2 nor 3 marks LRBtn.
void Settings::getControlType() {
    const int t = GameConstants::activeControlType;
    showPair(LRBtn, t == kSteeringWheel || t == kTilt);
    showPair(steerBtn, t != kSteeringWheel);
    showPair(tiltBtn, t != kTilt);
}

void Settings::toggleSettingsScreen(bool val) {
    settingsPanel->setActive(val);
}

void Settings::toggleConfirmScreen(bool val) {
    confirmPanel->setActive(val);
}

// ---- the menus' rewarded video ----------------------------------------------------

void Settings::ShowPlexaRewarded() {
    if (platform::AdService::instance().isRewardedAvailable(VantorAdHandler::kRewardedPlacement)) {
        VantorAdHandler::showPlexaRewardedVideo();
    } else {
        rewardText->text = kNoReward;
    }
}

void Settings::loadRewardedVideo() {
    VantorAdHandler::loadPlexaRewaredVideo();
    // Each call schedules another run; extra ones turn back at the registration count.
    invoke("loadRewardListener", kRewardListenerDelay);
}

void Settings::loadRewardListener() {
    platform::RewardedCompletion& completion = engine().service<platform::AdService>().rewardedCompletion();
    // One registration at most, so that one video pays once.
    if (completion.registrationCount(*this, kRewardHandler) > 0) return;
    completion.addHandler(*this, kRewardHandler, [this] { testReward(); });
}

void Settings::testReward() {
    platform::SettingsStore& store = engine().settings();
    // Going through savedCoins makes a balance that is not finite count as 0, so the reward gives
    // 200 where adding to NaN would stay NaN. A balance of 150 becomes 350.
    store.setFloat(GameConstants::currency, savedCoins(store) + kVideoReward);
    store.flush();
    confirmPanel->setActive(false);
    // With the handler gone, a second report of the same video pays nothing; the delayed listener
    // registers a new one for the next.
    withdrawRewardHandler();
    loadRewardedVideo();
}

void Settings::withdrawRewardHandler() {
    // Reached from onDestroy too, where a scene that never used ads has no service to ask.
    platform::AdService* ads = engine().findService<platform::AdService>();
    if (ads) ads->rewardedCompletion().removeHandler(*this, kRewardHandler);
}

}  // namespace tanker
