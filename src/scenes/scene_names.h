#pragma once
// The six scene names, and the names of the screen objects a player (or the
// autoplay bot) presses, so that code finding a button by name and the scene
// that makes it agree.

#include <string>

namespace tanker::scene_names {

inline constexpr const char* kMainMenu = "MainMenu";
inline constexpr const char* kModeSelection = "ModeSelection";
inline constexpr const char* kLevelSelection = "LevelSelection";
inline constexpr const char* kCharacterSelection = "CharacterSelection";
inline constexpr const char* kVehicleSelection = "VehicleSelection";
inline constexpr const char* kGamePlay = "GamePlay";

inline constexpr const char* kAllScenes[] = {kMainMenu,           kModeSelection,    kLevelSelection,
                                             kCharacterSelection, kVehicleSelection, kGamePlay};

// Screen objects carrying a Button, by scene.
namespace buttons {

// "MainMenu": the consent panel (open on a first run), over everything.
inline constexpr const char* kAcceptPolicy = "AcceptPolicyButton";
inline constexpr const char* kDeclinePolicy = "DeclinePolicyButton";
inline constexpr const char* kPolicyLink = "PolicyLinkButton";
// "MainMenu": the home screen.
inline constexpr const char* kPlay = "PlayButton";          // to mode selection
inline constexpr const char* kLevels = "LevelsButton";      // to level selection
inline constexpr const char* kShop = "ShopButton";          // to the vehicle shop
inline constexpr const char* kShowroom = "ShowroomButton";  // to the two-vehicle chooser
inline constexpr const char* kRateUs = "RateUsButton";
inline constexpr const char* kMoreApps = "MoreAppsButton";
inline constexpr const char* kOpenSettings = "SettingsButton";
// "MainMenu": the exit prompt, opened by the back key after consent.
inline constexpr const char* kExitYes = "ExitYesButton";
inline constexpr const char* kExitNo = "ExitNoButton";
// The settings panel (each pair: the one shown is the one to press).
inline constexpr const char* kCloseSettings = "SettingsCloseButton";
inline constexpr const char* kSoundOn = "SoundOnButton";            // shown while music plays; mutes
inline constexpr const char* kSoundOff = "SoundOffButton";          // shown while muted; unmutes
inline constexpr const char* kGraphicsLow = "GraphicsLowButton";    // shown with shadows off; turns on
inline constexpr const char* kGraphicsHigh = "GraphicsHighButton";  // shown with shadows on; turns off
inline constexpr const char* kControlButtons = "ControlButtonsButton";
inline constexpr const char* kControlButtonsChosen = "ControlButtonsChosenButton";
inline constexpr const char* kControlWheel = "ControlWheelButton";
inline constexpr const char* kControlWheelChosen = "ControlWheelChosenButton";
inline constexpr const char* kControlTilt = "ControlTiltButton";
inline constexpr const char* kControlTiltChosen = "ControlTiltChosenButton";
inline constexpr const char* kFreeCoins = "FreeCoinsButton";  // opens the reward confirm panel
inline constexpr const char* kWatchVideo = "WatchVideoButton";
inline constexpr const char* kCloseConfirm = "ConfirmCloseButton";

// "ModeSelection".
inline constexpr const char* kCareer = "CareerButton";
inline constexpr const char* kFreeRoam = "FreeRoamButton";
inline constexpr const char* kModeBack = "ModeBackButton";

// "LevelSelection": level n's button is levelButton(n), n from 1 to 8.
inline std::string levelButton(int n) {
    return "Level" + std::to_string(n) + "Button";
}
inline constexpr const char* kLockedClose = "LockedCloseButton";
inline constexpr const char* kLevelBack = "LevelBackButton";  // to mode selection
inline constexpr const char* kLevelHome = "LevelHomeButton";  // to the main menu

// "CharacterSelection", the vehicle shop.
inline constexpr const char* kShopNext = "ShopNextButton";
inline constexpr const char* kShopPrev = "ShopPrevButton";
inline constexpr const char* kUnlock = "UnlockButton";      // shown for a truck not owned
inline constexpr const char* kShopPlay = "ShopPlayButton";  // shown for an owned truck: into play
inline constexpr const char* kNotEnoughClose = "NotEnoughCloseButton";
inline constexpr const char* kShopBack = "ShopBackButton";  // to mode selection
inline constexpr const char* kShopHome = "ShopHomeButton";  // to the main menu

// "VehicleSelection".
inline constexpr const char* kVehicleNext = "VehicleNextButton";
inline constexpr const char* kVehiclePrev = "VehiclePrevButton";
inline constexpr const char* kVehicleGo = "VehicleGoButton";      // to level selection, choice recorded
inline constexpr const char* kVehicleBack = "VehicleBackButton";  // to the main menu

}  // namespace buttons

// The settings' volume sliders, 0..1.
namespace sliders {
inline constexpr const char* kMusicVolume = "MusicVolumeSlider";
inline constexpr const char* kEffectsVolume = "EffectsVolumeSlider";
}  // namespace sliders

// Screen objects a player reads or waits for.
namespace screens {
inline constexpr const char* kPrivacyPanel = "PrivacyPanel";
inline constexpr const char* kExitPanel = "ExitPanel";
inline constexpr const char* kSettingsPanel = "SettingsPanel";
inline constexpr const char* kConfirmPanel = "ConfirmPanel";
inline constexpr const char* kCoins = "CoinsText";
inline constexpr const char* kLoading = "LoadingPanel";
inline constexpr const char* kLockedPanel = "LockedPanel";
inline std::string levelLock(int n) {
    return "Level" + std::to_string(n) + "Lock";
}
// Shown on a level the player has finished.
inline std::string levelDone(int n) {
    return "Level" + std::to_string(n) + "Done";
}
inline constexpr const char* kNotEnoughPanel = "NotEnoughPanel";
inline constexpr const char* kNotEnoughText = "NotEnoughText";
inline constexpr const char* kPrice = "PriceText";
inline constexpr const char* kTruckLock = "TruckLockImage";
inline constexpr const char* kNativeAd = "NativeAd";
inline constexpr const char* kCarName = "CarNameText";
}  // namespace screens

}  // namespace tanker::scene_names
