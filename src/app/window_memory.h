#pragma once
// The window as the player last left it: its size and whether it filled the
// screen, kept under keys of their own beside the game's saved settings (never
// in place of one of them). A saved size out of the sizes a window can have is
// not used.

#include "platform/settings_store.h"

namespace tanker::app {

inline constexpr const char* kWindowWidthKey = "windowWidth";
inline constexpr const char* kWindowHeightKey = "windowHeight";
inline constexpr const char* kWindowFullscreenKey = "windowFullscreen";

struct WindowShape {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// What the store remembers, each part falling back to `fallback` where nothing usable is kept.
WindowShape rememberedWindow(const platform::SettingsStore& store, const WindowShape& fallback);
// Remembers a shape; a size no window can have is left out.
void rememberWindow(platform::SettingsStore& store, int width, int height, bool fullscreen);

}  // namespace tanker::app
