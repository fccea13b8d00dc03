// The window's own keys through SDL's event queue: F11 fills the screen and
// back, F12 writes a screenshot into the data folder's screenshots/ and says
// where, F3 shows the frame rate in every scene; and the window opens again as
// it was last left.

#include <SDL.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/window_memory.h"
#include "backend/sdl_gl/window_runner.h"
#include "game/diagnostics/fps_display.h"
#include "game_window.h"
#include "platform/log.h"
#include "platform/settings_store.h"

// Drives an open game window with key events pushed into SDL's queue and checks what the window,
// the labels, the log and the disk show afterwards. The fixture holds one game, and each test
// opens it with its own size and options before tapping keys, since a tap needs the window's id
// and runs frames. The last test launches the built executable twice as child processes sharing
// one data folder, so what passes between the runs must go through the settings on disk. The
// environment declared here is handed to those children, so they find the same display.
extern char** environ;

namespace {

namespace fs = std::filesystem;
namespace n = tanker::scene_names;
using window_testing::GameWindow;

class WindowKeys : public testing::Test {
protected:
    void SetUp() override {
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }
    // Sends the key down, then up, with a frame after each so that the press is handled before the
    // release is queued. A failed ASSERT leaves only this helper; the calling test goes on.
    void tap(SDL_Keycode key) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = SDL_GetWindowID(game.session().window().window());
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = key;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            game.frames(1);
        }
    }
    // rfind from position 0 can match only at the very start, so this is a prefix test on each
    // label.
    bool frameRateShown() {
        for (const platform::GuiLabel& l : game.engine().service<platform::UiSystem>().labels()) {
            if (l.text.rfind("FPS:", 0) == 0) return true;
        }
        return false;
    }

    GameWindow game;
};

TEST_F(WindowKeys, F11FillsTheScreenAndBackAndTheShapeIsTold) {
    struct Told {
        int width, height;
        bool fullscreen;
    };
    // Reports are appended in order: front is the shape at opening, back the latest one.
    std::vector<Told> told;
    game.open(1024, 576, {}, [&](platform::sdl_gl::WindowOptions& o) {
        o.onWindowChanged = [&](int w, int h, bool f) { told.push_back({w, h, f}); };
    });
    // Has to stop the test, because front() and back() on an empty vector are undefined.
    ASSERT_FALSE(told.empty()) << "the shape it opened with";
    EXPECT_EQ(told.front().width, 1024);
    EXPECT_FALSE(told.front().fullscreen);
    tap(SDLK_F11);
    EXPECT_TRUE(game.session().window().fullscreen());
    EXPECT_TRUE(told.back().fullscreen);
    tap(SDLK_F11);
    EXPECT_FALSE(game.session().window().fullscreen());
    EXPECT_FALSE(told.back().fullscreen);
    EXPECT_EQ(told.back().width, 1024) << "back to the window it was";
    EXPECT_EQ(game.sceneName(), n::kMainMenu) << "the game heard nothing of it";
}

TEST_F(WindowKeys, F12WritesAScreenshotIntoTheScreenshotsFolderAndSaysWhere) {
    // The process id keeps test processes running side by side apart; clearing the folder first
    // keeps old pictures out of the counts below.
    const fs::path out = fs::temp_directory_path() / ("tanker-shots-" + std::to_string(::getpid()));
    fs::remove_all(out);
    game.open(640, 360, {}, [&](platform::sdl_gl::WindowOptions& o) { o.screenshotFolder = out; });
    game.frames(3);
    tap(SDLK_F12);
    std::vector<fs::path> written;
    // Iterating a missing folder would throw; with this check the test fails at the size assertion
    // instead.
    if (fs::exists(out)) {
        for (const auto& e : fs::directory_iterator(out)) written.push_back(e.path());
    }
    ASSERT_EQ(written.size(), 1u) << "one picture, the folder made for it";
    EXPECT_EQ(written[0].extension(), ".png");
    EXPECT_GT(fs::file_size(written[0]), 1000u);
    EXPECT_NE(game.session().message().showing().find(written[0].string()), std::string::npos)
        << "the screen says where: " << game.session().message().showing();
    EXPECT_TRUE(game.engine().log().contains("screenshot: saved to " + written[0].string()));
    tap(SDLK_F12);
    std::size_t count = 0;
    // The comparison adds 1 for a .png and 0 for anything else.
    for (const auto& e : fs::directory_iterator(out)) count += e.path().extension() == ".png";
    EXPECT_EQ(count, 2u) << "a second picture does not overwrite the first";
    fs::remove_all(out);
}

TEST_F(WindowKeys, F3ShowsTheFrameRateInEveryScene) {
    game.open(640, 360);
    game.frames(3);
    EXPECT_FALSE(frameRateShown());
    tap(SDLK_F3);
    game.frames(1);
    EXPECT_TRUE(frameRateShown());
    // Accepting the policy and pressing play leads out of the main menu, so a real scene load lies
    // between the two looks at the label.
    ASSERT_TRUE(game.press(tanker::scene_names::buttons::kAcceptPolicy));
    ASSERT_TRUE(game.press(tanker::scene_names::buttons::kPlay));
    ASSERT_TRUE(game.waitForScene(n::kModeSelection));
    game.frames(2);
    EXPECT_TRUE(frameRateShown()) << "still shown after a scene load";
    tap(SDLK_F3);
    game.frames(1);
    EXPECT_FALSE(frameRateShown());
}

// Run as a player runs it, twice: the second window opens the size the first one had.
TEST(WindowMemoryAcrossRuns, TheNextRunOpensTheWindowAsTheLastOneWasLeft) {
    if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    const fs::path dir = fs::temp_directory_path() / ("tanker-memory-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Returns the child's exit code, or -1 if it could not be started or did not exit normally.
    // The shared arguments follow the caller's own.
    auto runGame = [&](std::vector<std::string> args) {
        args.insert(args.begin(), TANKER_EXECUTABLE);
        for (const char* a : {"--data-dir", dir.c_str(), "--mute", "--frames", "3"}) args.push_back(a);
        // These pointers reach into the strings of args, so args must be complete by now: growing
        // it later could move the strings. The closing null ends the list for posix_spawn.
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
        int status = 0;
        // An interrupted wait returns -1 and is repeated, so status is read only once the child
        // has been collected.
        while (waitpid(pid, &status, 0) == -1) {
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(runGame({"--window", "900x500"}), 0);
    {
        // The store lives in its own block and is gone before the second run uses the folder.
        platform::Log log;
        platform::SettingsStore store(log, dir);
        EXPECT_EQ(store.getInt(tanker::app::kWindowWidthKey, 0), 900);
        EXPECT_EQ(store.getInt(tanker::app::kWindowHeightKey, 0), 500);
        // The fallback of -1 makes a key that was never written fail, where 0 would pass as
        // windowed.
        EXPECT_EQ(store.getInt(tanker::app::kWindowFullscreenKey, -1), 0);
    }
    const fs::path shot = dir / "second.png";
    // No --window this time: the size has to come from what the first run saved.
    ASSERT_EQ(runGame({"--screenshot", shot.string()}), 0);
    ASSERT_TRUE(fs::exists(shot));
    // The PNG's size is in its header: width and height, big-endian, after the signature and the chunk head.
    std::ifstream in(shot, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // For a width of 900 the four bytes are 0, 0, 3 and 132: 3 * 256 + 132 = 900. The height
    // follows in the next four.
    const int w = (head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19];
    const int h = (head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23];
    EXPECT_EQ(w, 900);
    EXPECT_EQ(h, 500);
    fs::remove_all(dir);
}

}  // namespace
