// The whole run: a fixed number of frames, a screenshot of the last one, and
// a clean quit through the engine's shutdown.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/component.h"
#include "platform/engine.h"
#include "window_fixture.h"

namespace {

// Runs the window loop to its end and checks what it leaves behind: the exit code, the frame
// count, the picture on disk and an engine that is shut down. Three tests hand an engine and
// options to the runner; the last steps a session frame by frame, so that it can push focus events
// in between and compare the engine's clock. The component here counts quit calls into an int that
// belongs to the test, which must outlive those calls.
class QuitRecorder : public platform::Component {
public:
    explicit QuitRecorder(int& quits) : quits_(quits) {}
    void onQuit() override { ++quits_; }

private:
    int& quits_;
};

class WindowRunnerTest : public window_testing::WindowFixture {
protected:
    // Named after the running test, so it must be called from inside one: current_test_info() is
    // null elsewhere.
    std::filesystem::path shotPath() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::temp_directory_path() / (std::string("tanker-") + info->name() + ".png");
    }
};

TEST_F(WindowRunnerTest, RunsTheFramesWritesTheLastOneAndShutsTheEngineDown) {
    buildBoxScene();
    int quits = 0;
    // Added before start() makes the scene live, so the recorder is part of it for the whole run.
    object("Recorder").addComponent<QuitRecorder>(quits);
    start();
    const std::filesystem::path shot = shotPath();
    // A picture left by an earlier run would let the checks below pass with nothing written.
    std::filesystem::remove(shot);
    platform::sdl_gl::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.mute = true;
    options.vsync = false;
    options.frames = 4;
    options.screenshotPath = shot.string();
    platform::sdl_gl::WindowRunner runner;
    EXPECT_EQ(runner.run(engine, options), 0);
    EXPECT_EQ(engine.time().frameCount(), 4u);
    EXPECT_TRUE(engine.isShutDown());
    EXPECT_EQ(quits, 1);
    std::ifstream file(shot, std::ios::binary);
    ASSERT_TRUE(file.good()) << "screenshot written";
    char magic[8] = {};
    file.read(magic, 8);
    // A PNG begins with a non-letter byte, so the three letters are read from the second byte on.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a real picture, not an empty file";
    std::filesystem::remove(shot);
}

TEST_F(WindowRunnerTest, AScreenshotThatCannotBeWrittenFailsTheRunWithAClearLine) {
    start();
    platform::sdl_gl::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.mute = true;
    options.frames = 1;
    // The parent folder does not exist, so the file cannot be opened for writing.
    options.screenshotPath.emplace("/nonexistent-folder/shot.png");
    platform::sdl_gl::WindowRunner runner;
    EXPECT_EQ(runner.run(engine, options), 1);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_THAT(
        engine.log().texts(),
        ::testing::Contains(::testing::HasSubstr("screenshot: cannot write '/nonexistent-folder/shot.png'")));
    EXPECT_TRUE(engine.isShutDown()) << "the engine still shuts down cleanly";
}

TEST_F(WindowRunnerTest, TheGameAskingToQuitEndsTheRun) {
    start();
    platform::sdl_gl::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.hidden = true;
    options.mute = true;
    // An upper bound: if the quit request were ignored, the run would still end and fail on the
    // frame count instead of hanging.
    options.frames = 1000;
    // Asked before the loop begins, so the request must still stand when the runner first looks;
    // one frame at most may pass.
    engine.app().quit();
    platform::sdl_gl::WindowRunner runner;
    EXPECT_EQ(runner.run(engine, options), 0);
    EXPECT_LT(engine.time().frameCount(), 2u);
    EXPECT_TRUE(engine.isShutDown());
}

TEST_F(WindowRunnerTest, TheEngineStandsStillWhileTheWindowIsInTheBackground) {
    buildBoxScene();
    auto& session = open();
    session.frame(1.0 / 60.0);
    const double timeScale = engine.time().timeScale();
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(session.window().window());
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    // This frame takes the event from the queue. The baseline is read after it, so the test does
    // not depend on whether this frame still advances the engine.
    session.frame(1.0 / 60.0);
    const auto stoppedAt = engine.time().frameCount();
    const double gameTime = engine.time().time();
    // Were the engine running, these would add 3 frames and 0.05 s, so the exact comparisons below
    // would fail.
    for (int i = 0; i < 3; ++i) session.frame(1.0 / 60.0);
    EXPECT_TRUE(session.suspended());
    EXPECT_EQ(engine.time().frameCount(), stoppedAt);
    EXPECT_EQ(engine.time().time(), gameTime);
    EXPECT_EQ(engine.time().timeScale(), timeScale) << "the game's own time scale is left alone";
    // The same event is sent again with only its kind changed; it still carries the window's id.
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&e);
    session.frame(1.0 / 60.0);
    EXPECT_FALSE(session.suspended());
    EXPECT_EQ(engine.time().frameCount(), stoppedAt + 1);
    // The first frame back is counted but adds no time, even though 1/60 s was passed in.
    EXPECT_EQ(engine.time().time(), gameTime) << "the time away does not count as game time";
}

}  // namespace
