#pragma once
// The game in a window: real-time frames with vsync, the engine standing still
// while the window is in the background (its time scale untouched), and a
// clean quit through the engine's shutdown.
//
//   platform::sdl_gl::WindowRunner runner;
//   return runner.run(engine, options);   // 0 on a clean quit
//
// With `frames` the run stops after that many frames; with `screenshotPath`
// the last frame is written there as a PNG first.

#include <memory>
#include <optional>
#include <string>

#include "backend/sdl_gl/frame_stats.h"
#include "backend/sdl_gl/window_options.h"

namespace platform {
class Engine;
}

namespace platform::sdl_gl {

class WindowSession;

// SDL's video starts with a driver that shows windows.
bool displayAvailable();

class WindowRunner {
public:
    WindowRunner();
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    // Runs until the game or the window asks to quit (or `frames` have run), then shuts the engine
    // down. 0 on a clean quit; 1 when the window cannot open or the screenshot cannot be written
    // (one error line in the engine's log says why).
    int run(Engine& engine, const WindowOptions& options);

    // Frames per second and the split of a frame over the run (means of the frames after the first).
    struct Report {
        long long frames = 0;
        double seconds = 0.0;
        double stepSeconds = 0.0;
        double renderSeconds = 0.0;
        double framesPerSecond() const { return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0; }
    };
    const Report& report() const { return report_; }

private:
    std::unique_ptr<WindowSession> session_;
    Report report_;
};

}  // namespace platform::sdl_gl
