#include "app/window_memory.h"

namespace tanker::app {

namespace {

// The sizes --window accepts.
constexpr int kSmallest = 64;
constexpr int kLargest = 16384;

bool usable(int side) {
    return side >= kSmallest && side <= kLargest;
}

}  // namespace

WindowShape rememberedWindow(const platform::SettingsStore& store, const WindowShape& fallback) {
    WindowShape shape = fallback;
    const int w = store.getInt(kWindowWidthKey, 0);
    const int h = store.getInt(kWindowHeightKey, 0);
    if (usable(w) && usable(h)) {
        shape.width = w;
        shape.height = h;
    }
    const int full = store.getInt(kWindowFullscreenKey, -1);
    if (full == 0 || full == 1) shape.fullscreen = full == 1;
    return shape;
}

void rememberWindow(platform::SettingsStore& store, int width, int height, bool fullscreen) {
    store.setInt(kWindowFullscreenKey, fullscreen ? 1 : 0);
    // The size filling the screen is not the player's window: the windowed one is kept.
    if (fullscreen || !usable(width) || !usable(height)) return;
    store.setInt(kWindowWidthKey, width);
    store.setInt(kWindowHeightKey, height);
}

}  // namespace tanker::app
