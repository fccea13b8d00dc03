/*
 * Prepares the device and the first-run save values on start, then leads to the other menus,
 * outside links or the exit prompt. The four scene buttons share leaveFor, so sound, ad request
 * and scene load come in the same order for each.
 */
#include "game/menus/main_menu.h"

#include "game/ads/vantor_ad_handler.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

constexpr int kFirstUnlockedLevels = 1;
constexpr float kStartingCoins = 100.0f;

}  // namespace

void MainMenu::onStart() {
    platform::Engine& e = engine();
    e.time().setTimeScale(1.0f);
    // Seeds only: whatever a returning player has saved, 0 coins included, stays.
    platform::SettingsStore& store = e.settings();
    // Each key is tested on its own, so a store that holds just one of them gets only the other
    // seeded.
    if (!store.hasKey(GameConstants::unlockedLevels))
        store.setInt(GameConstants::unlockedLevels, kFirstUnlockedLevels);
    if (!store.hasKey(GameConstants::currency)) store.setFloat(GameConstants::currency, kStartingCoins);
    e.screen().setOrientation(platform::ScreenOrientation::LandscapeLeft);
    e.screen().setSleepTimeout(platform::sleep_timeout::kNeverSleep);
}

// policyPanelOn runs opposite to its name: PrivacyPolicy::togglePrivacyPanel sets it false on
// opening the panel and true on closing it.
void MainMenu::onUpdate() {
    // Before the consent is accepted the back key belongs to the consent panel.
    if (!GameConstants::policyPanelOn) return;
    if (!engine().input().getKeyUp(platform::Key::Escape)) return;
    VantorAdHandler::showExitInterstitial();
    toggleExitScreen(true);
}

// Takes the scene's name as the engine knows it; callers differ only in that string.
void MainMenu::leaveFor(const char* sceneName) {
    btnSound->play();
    // Fire and forget: the scene changes whether or not an ad shows.
    VantorAdHandler::showPlayButtonInterstitial();
    engine().loadScene(sceneName);
}

void MainMenu::toModeSelection() {
    leaveFor("ModeSelection");
}

void MainMenu::toLevelSelection() {
    leaveFor("LevelSelection");
}

void MainMenu::toCharacterSelection() {
    leaveFor("CharacterSelection");
}

void MainMenu::toVehicleSelection() {
    leaveFor("VehicleSelection");
}

void MainMenu::RateUs() {
    btnSound->play();
    engine().app().openUrl(GameConstants::rateUsLink);
}

void MainMenu::MoreApps() {
    btnSound->play();
    engine().app().openUrl(GameConstants::moreAppsLink);
}

void MainMenu::Marketing() {
    btnSound->play();
}

void MainMenu::toggleExitScreen(bool val) {
    exitPanel->setActive(val);
}

void MainMenu::YesExit() {
    engine().app().quit();
}

// Only hides the prompt, as nothing was paused or unloaded to show it.
void MainMenu::NoResumePlay() {
    toggleExitScreen(false);
}

}  // namespace tanker
