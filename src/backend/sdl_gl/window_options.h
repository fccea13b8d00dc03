#pragma once
// How the game window opens and how long it runs.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform::sdl_gl {

struct WindowOptions {
    int width = 1280, height = 720;
    bool fullscreen = false;
    bool mute = false;
    // What would be heard goes into this WAV file, at the game's pace, instead of the speakers.
    std::optional<std::string> recordSound;
    // Written (PNG) from the last frame before the window closes.
    std::optional<std::string> screenshotPath;
    // Frames to run before closing; none runs until the game quits or the window is closed.
    std::optional<int64_t> frames;
    // Wait for the display's refresh between frames.
    bool vsync = true;
    // No window on the desktop (tests, screenshots); everything still renders.
    bool hidden = false;
    // F12 writes a PNG here (made when first needed); none: F12 does nothing.
    std::optional<std::filesystem::path> screenshotFolder;
    // The player resized the window or switched fullscreen (F11): the windowed size, in window points,
    // and whether it fills the screen now. Not told while it fills it, so the windowed size is kept.
    std::function<void(int width, int height, bool fullscreen)> onWindowChanged;
};

}  // namespace platform::sdl_gl
