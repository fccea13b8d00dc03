// The window as the player last left it: remembered beside the game's keys, read back, and a saved
// shape no window can have is not used.

#include "app/window_memory.h"

#include <gtest/gtest.h>

#include "game/state/game_constants.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

using tanker::app::WindowShape;

// The store starts empty, so the first read hands back the fallback. The two writes that follow go
// to the same store, because the second must be seen to build on the first.
TEST(WindowMemory, AResizedWindowAndFullscreenAreReadBack) {
    platform::Log log;
    platform::SettingsStore store(log);
    const WindowShape fallback{1280, 720, false};
    EXPECT_EQ(tanker::app::rememberedWindow(store, fallback).width, 1280) << "nothing kept yet";
    tanker::app::rememberWindow(store, 1600, 900, false);
    WindowShape s = tanker::app::rememberedWindow(store, fallback);
    EXPECT_EQ(s.width, 1600);
    EXPECT_EQ(s.height, 900);
    EXPECT_FALSE(s.fullscreen);
    // The 2560 x 1440 passed here is the size of the filled screen. Storing it would lose the
    // window the player goes back to, so only the flag may change and 1600 must still be read.
    tanker::app::rememberWindow(store, 2560, 1440, true);
    s = tanker::app::rememberedWindow(store, fallback);
    EXPECT_TRUE(s.fullscreen);
    EXPECT_EQ(s.width, 1600) << "filling the screen keeps the windowed size";
    EXPECT_FALSE(store.hasKey(tanker::GameConstants::currency)) << "no key of the game's is touched";
}

TEST(WindowMemory, ASavedShapeNoWindowCanHaveIsNotUsed) {
    struct Case {
        int width, height, fullscreen;
        WindowShape read;
    };
    // Width and height stand or fall together: -1600 x 900 reads as 1280 x 720, dropping a height
    // that would do by itself. The flag is judged apart from them, so the first row keeps
    // fullscreen, while 7 and -1 read as false. Sides of 64 and 16384 are still accepted.
    const Case cases[] = {
        {0, 720, 1, {1280, 720, true}},      {20, 20, 0, {1280, 720, false}},
        {-1600, 900, 7, {1280, 720, false}}, {100000, 900, -1, {1280, 720, false}},
        {64, 64, 0, {64, 64, false}},        {16384, 16384, 1, {16384, 16384, true}},
    };
    for (const Case& c : cases) {
        platform::Log log;
        platform::SettingsStore store(log);
        // Written straight to the keys, not through rememberWindow, so the reader meets these
        // values exactly as they stand.
        store.setInt(tanker::app::kWindowWidthKey, c.width);
        store.setInt(tanker::app::kWindowHeightKey, c.height);
        store.setInt(tanker::app::kWindowFullscreenKey, c.fullscreen);
        const WindowShape s = tanker::app::rememberedWindow(store, WindowShape{1280, 720, false});
        EXPECT_EQ(s.width, c.read.width) << c.width << "x" << c.height;
        EXPECT_EQ(s.height, c.read.height) << c.width << "x" << c.height;
        EXPECT_EQ(s.fullscreen, c.read.fullscreen) << c.fullscreen;
    }
}

}  // namespace
