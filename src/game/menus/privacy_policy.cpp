#include "game/menus/privacy_policy.h"

#include "game/ads/vantor_ad_handler.h"
#include "platform/engine.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

constexpr double kBannerDelay = 1.5;
constexpr int kAccepted = 1;
// At this many on privacyCount the panel opens even where the scene hides it. Nothing grows the
// counter yet, so today the scene alone decides whether the panel shows.
constexpr int kAskAgainAfter = 3;

}  // namespace

PrivacyPolicy::PrivacyPolicy() {
    defineOperation("banner", &PrivacyPolicy::banner);
}

void PrivacyPolicy::onStart() {
    if (engine().settings().getInt(GameConstants::privacy, 0) == kAccepted) {
        GameConstants::policyPanelOn = true;
        // The service keeps its first initialisation of the run, so asking again on every visit is harmless.
        acceptPolicy();
        privacyPanel->setActive(false);
        return;
    }
    if (GameConstants::privacyCount >= kAskAgainAfter) {
        GameConstants::policyPanelOn = false;
        togglePrivacyPanel(true);
        GameConstants::privacyCount = 0;
    }
}

void PrivacyPolicy::acceptPolicy() {
    privacyPanel->setActive(false);
    GameConstants::policyPanelOn = true;
    VantorAdHandler::initializeSDK(true);
    invoke("banner", kBannerDelay);
    platform::SettingsStore& store = engine().settings();
    store.setInt(GameConstants::privacy, kAccepted);
    store.flush();
}

// Nothing is saved: the panel asks again on the next visit.
void PrivacyPolicy::declinePolicy() {
    privacyPanel->setActive(false);
    VantorAdHandler::initializeSDK(false);
    invoke("banner", kBannerDelay);
}

void PrivacyPolicy::banner() {
    VantorAdHandler::showBanner();
}

void PrivacyPolicy::togglePrivacyPanel(bool val) {
    privacyPanel->setActive(val);
    GameConstants::policyPanelOn = !val;
}

void PrivacyPolicy::visitWebsite() {
    engine().app().openUrl(privacyLink);
}

}  // namespace tanker
