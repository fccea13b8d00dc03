/*
 * Gives every static member its starting value and can put the changeable ones back to it. Those
 * values stand twice, in the definitions and in resetToInitialValues, and must be changed
 * together. The cause of a failure is held apart in LevelFailure, so the reset reaches over to
 * clear that too.
 */
#include "game/state/game_constants.h"

#include "game/state/level_failure.h"

namespace tanker {

namespace {
// Store addresses are settings of the build, not of the game's logic.
const char* const kStoreDetailsPage = "https://play.google.com/store/apps/details?id=";
// Used by both the definition and the reset, so the two cannot drift apart.
const char* const kPackageName = "com.tankerworks.oiltanker";
const char* const kMoreAppsPage = "https://play.google.com/store/apps/developer?id=Tanker+Works";
}  // namespace

// Defined in declaration order: rateUsLink is composed from packageName.
int GameConstants::activeLevel = 1;
int GameConstants::activeMode = 1;
// Changing the text of a saved key leaves whatever is already stored under the old name unread.
// Static initialisers in other files must not use these strings, since the order between files is
// not fixed.
const std::string GameConstants::privacy = "privacy";
int GameConstants::privacyCount = 0;
int GameConstants::activeControlType = 1;
int GameConstants::rateUsCount = 0;
int GameConstants::hitCount = 0;
const std::string GameConstants::removeAds = "removeAds";
int GameConstants::activeCharacter = 1;
const std::string GameConstants::unlockedLevels = "unlockedLevels";
const std::string GameConstants::rateUs = "rateUs";
const std::string GameConstants::car1 = "car1";
const std::string GameConstants::car2 = "car2";
const std::string GameConstants::car3 = "car3";
const std::string GameConstants::currency = "currency";
const std::string GameConstants::isSoundActive = "isSoundActive";
const std::string GameConstants::isShadowActive = "isShadowActive";
const std::string GameConstants::musicVolume = "musicVolume";
const std::string GameConstants::effectsVolume = "effectsVolume";
// Dynamic initialisation within one file follows the order of definition; placed below rateUsLink,
// this string would be read before it was constructed.
std::string GameConstants::packageName = kPackageName;
std::string GameConstants::moreAppsLink = kMoreAppsPage;
// Composed once, so a later change to packageName does not reach the link by itself.
std::string GameConstants::rateUsLink = std::string(kStoreDetailsPage) + GameConstants::packageName;
bool GameConstants::isLevelComplete = false;
bool GameConstants::isLevelFail = false;
bool GameConstants::policyPanelOn = false;
bool GameConstants::firstObjectiveCleared = false;
bool GameConstants::secondObjectiveCleared = false;
bool GameConstants::thirdObjectiveCleared = false;
bool GameConstants::fourthObjectiveCleared = false;
bool GameConstants::entryCheck = false;
bool GameConstants::checkGT = false;
const std::string GameConstants::qualitySettings = "qualitySettings";

void GameConstants::resetToInitialValues() {
    // Without this, an old cause would survive and LevelFailure::raise would keep it in place of
    // the next one.
    LevelFailure::clear();
    activeLevel = 1;
    activeMode = 1;
    privacyCount = 0;
    activeControlType = 1;
    rateUsCount = 0;
    hitCount = 0;
    activeCharacter = 1;
    packageName = kPackageName;
    moreAppsLink = kMoreAppsPage;
    // Must follow the restoring of packageName, or the link would be built from the changed name.
    rateUsLink = std::string(kStoreDetailsPage) + packageName;
    isLevelComplete = false;
    isLevelFail = false;
    policyPanelOn = false;
    firstObjectiveCleared = false;
    secondObjectiveCleared = false;
    thirdObjectiveCleared = false;
    fourthObjectiveCleared = false;
    entryCheck = false;
    checkGT = false;
}

}  // namespace tanker
