#pragma once
// The game's process-wide state: the player's current choices, the per-level
// objective and outcome flags the gameplay components exchange, a few
// counters, the store links and the names of every saved-settings key.
// Static members only; every component reads and writes them directly.

#include <string>

namespace tanker {

class GameConstants {
public:
    GameConstants() = delete;

    static int activeLevel;
    static int activeMode;
    static const std::string privacy;
    static int privacyCount;
    static int activeControlType;
    static int rateUsCount;
    static int hitCount;
    static const std::string removeAds;
    static int activeCharacter;
    static const std::string unlockedLevels;
    static const std::string rateUs;
    static const std::string car1;
    static const std::string car2;
    static const std::string car3;
    static const std::string currency;
    static const std::string isSoundActive;
    static const std::string isShadowActive;
    static std::string packageName;
    static std::string moreAppsLink;
    static std::string rateUsLink;
    static bool isLevelComplete;
    static bool isLevelFail;
    static bool policyPanelOn;
    static bool firstObjectiveCleared;
    static bool secondObjectiveCleared;
    static bool thirdObjectiveCleared;
    static bool fourthObjectiveCleared;
    static bool entryCheck;
    static bool checkGT;
    static const std::string qualitySettings;
    // The settings' two volumes, 0..1 floats beside the music switch (which stays isSoundActive).
    static const std::string musicVolume;
    static const std::string effectsVolume;

    // Back to the values of a fresh run. The game never calls it (its state lives for
    // the whole run); tests do, so that each starts as a new run would.
    static void resetToInitialValues();
};

}  // namespace tanker
