/*
 * Pins the key names under which progress is saved, the shape of the store links and the values a
 * fresh run starts from. The run state is static and shared by every test in the process, so a
 * test that depends on it has to reset it first.
 */
#include "game/state/game_constants.h"

#include <gtest/gtest.h>

namespace {

using tanker::GameConstants;

// Saved files are read by these exact strings, so changing one would leave the values stored under
// the old key unread.
TEST(GameConstants, KeyNamesAreTheSavedKeys) {
    EXPECT_EQ(GameConstants::unlockedLevels, "unlockedLevels");
    EXPECT_EQ(GameConstants::currency, "currency");
    EXPECT_EQ(GameConstants::isSoundActive, "isSoundActive");
    EXPECT_EQ(GameConstants::isShadowActive, "isShadowActive");
    EXPECT_EQ(GameConstants::qualitySettings, "qualitySettings");
    EXPECT_EQ(GameConstants::rateUs, "rateUs");
    EXPECT_EQ(GameConstants::privacy, "privacy");
    EXPECT_EQ(GameConstants::car1, "car1");
    EXPECT_EQ(GameConstants::car2, "car2");
    EXPECT_EQ(GameConstants::car3, "car3");
    EXPECT_EQ(GameConstants::removeAds, "removeAds");
}

TEST(GameConstants, RateLinkEndsInTheDetailsPageOfThePackage) {
    const std::string& link = GameConstants::rateUsLink;
    const std::string tail = "store/apps/details?id=" + GameConstants::packageName;
    // Guards the subtraction below: with a link shorter than the tail the unsigned difference
    // would wrap and substr would throw.
    ASSERT_GE(link.size(), tail.size());
    EXPECT_EQ(link.substr(link.size() - tail.size()), tail);
    EXPECT_NE(GameConstants::moreAppsLink.find("store/apps/developer?id="), std::string::npos);
}

TEST(GameConstants, AFreshRunStartsFromTheInitialValues) {
    // Moves four fields away from their initial values, so the reset has something to undo.
    GameConstants::activeLevel = 9;
    GameConstants::activeControlType = 3;
    GameConstants::isLevelFail = true;
    GameConstants::checkGT = true;
    GameConstants::resetToInitialValues();
    EXPECT_EQ(GameConstants::activeLevel, 1);
    EXPECT_EQ(GameConstants::activeMode, 1);
    EXPECT_EQ(GameConstants::activeCharacter, 1);
    EXPECT_EQ(GameConstants::activeControlType, 1);
    EXPECT_EQ(GameConstants::rateUsCount, 0);
    EXPECT_EQ(GameConstants::hitCount, 0);
    EXPECT_FALSE(GameConstants::isLevelFail);
    EXPECT_FALSE(GameConstants::checkGT);
    EXPECT_FALSE(GameConstants::policyPanelOn);
}

}  // namespace
