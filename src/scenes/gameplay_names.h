#pragma once
// Names of the gameplay scene's screen objects that a player (or the autoplay
// bot) presses or reads, so that code finding them by name and the scene that
// makes them agree.

namespace tanker::gameplay_names {

// Driving screen.
inline constexpr const char* kPause = "PauseButton";
inline constexpr const char* kResetCar = "ResetCarButton";
// Guidance: the speed gauge, the R shown while backing up, the distance to the checkpoint and the
// hint for a stuck truck.
inline constexpr const char* kSpeedometer = "Speedometer";
inline constexpr const char* kReverseSign = "ReverseSign";
inline constexpr const char* kCheckpointDistance = "CheckpointDistance";
inline constexpr const char* kStuckHint = "StuckHint";
inline constexpr const char* kChangeControls = "ChangeControlsButton";
inline constexpr const char* kGraphicsLow = "HudGraphicsLowButton";    // shown with high quality
inline constexpr const char* kGraphicsHigh = "HudGraphicsHighButton";  // shown with low quality
inline constexpr const char* kSkipLevel = "SkipLevelButton";           // rewarded video; not in free roam
inline constexpr const char* kOpenSettings = "HudSettingsButton";
inline constexpr const char* kFuelGauge = "FuelGauge";
inline constexpr const char* kCash = "Cash";
inline constexpr const char* kHitCount = "HitCountText";
inline constexpr const char* kHits = "HitsGroup";  // the count with its name; not in free roam
inline constexpr const char* kRewardMessage = "RewardMessage";
inline constexpr const char* kCountdown = "CountdownText";
inline constexpr const char* kSpray = "SprayButton";  // shown with a burning fire in reach
// Harbour panel: shown with the crane or the forklift in reach.
inline constexpr const char* kHarbourPanel = "HarbourPanel";
inline constexpr const char* kCraneControls = "CraneControls";
inline constexpr const char* kForkControls = "ForkControls";
// The crane's control sliders: body (or basket), hand, tool, scoop.
inline constexpr const char* kCraneSliders[] = {"CraneBodySlider", "CraneHandSlider", "CraneToolSlider",
                                                "CraneScoopSlider"};
inline constexpr const char* kDrillToggle = "DrillToggle";
inline constexpr const char* kForkSlider = "ForkSlider";
// Objective dialog.
inline constexpr const char* kDialog = "ObjectiveDialog";
inline constexpr const char* kDialogText = "ObjectiveText";
inline constexpr const char* kDialogClose = "ObjectiveCloseButton";
// Pause panel.
inline constexpr const char* kPausePanel = "PausePanel";
inline constexpr const char* kResume = "ResumeButton";
inline constexpr const char* kPauseRestart = "PauseRestartButton";
inline constexpr const char* kPauseHome = "PauseHomeButton";
// Failure panel and its confirmation.
inline constexpr const char* kFailPanel = "LevelFailPanel";
inline constexpr const char* kFailRestart = "FailRestartButton";
inline constexpr const char* kFailHome = "FailHomeButton";
inline constexpr const char* kFailCause = "FailCauseText";  // why the level failed
inline constexpr const char* kFailConfirmPanel = "FailConfirmPanel";
inline constexpr const char* kConfirmYes = "ConfirmYesButton";
inline constexpr const char* kConfirmNo = "ConfirmNoButton";
// Completion panel.
inline constexpr const char* kCompletePanel = "LevelCompletePanel";
inline constexpr const char* kNext = "NextLevelButton";
inline constexpr const char* kCompleteRestart = "CompleteRestartButton";
inline constexpr const char* kCompleteHome = "CompleteHomeButton";
inline constexpr const char* kCompleteLevels = "CompleteLevelsButton";
inline constexpr const char* kCompleteGarage = "CompleteGarageButton";
inline constexpr const char* kCompleteClose = "CompleteCloseButton";
inline constexpr const char* kRewardLine = "RewardCoinsText";
// Rate, unlock and loading panels.
inline constexpr const char* kRatePanel = "RateUsPanel";
inline constexpr const char* kRate = "RateButton";
inline constexpr const char* kRateLater = "RateLaterButton";
inline constexpr const char* kUnlockPanel = "UnlockPanel";
inline constexpr const char* kUnlockClose = "UnlockCloseButton";
inline constexpr const char* kLoadingPanel = "GameLoadingPanel";
// Fuel dialog.
inline constexpr const char* kFuelDialog = "FuelDialog";
inline constexpr const char* kHalfTank = "HalfTankButton";
inline constexpr const char* kFullTank = "FullTankButton";
inline constexpr const char* kFuelClose = "FuelCloseButton";

}  // namespace tanker::gameplay_names
