/*
 * Runs the engine inside a window session from opening to shutdown and measures the run as it
 * goes. run() builds the session, calls its frame() with the real time since the previous call
 * until it returns false or the frame limit is reached, then averages the timings and writes the
 * screenshot if one was asked for. Exceptions become a log line and exit code 1.
 */
#include "backend/sdl_gl/window_runner.h"

#include <chrono>
#include <exception>

#include "backend/sdl_gl/gl_window.h"
#include "backend/sdl_gl/window_session.h"
#include "platform/engine.h"

namespace platform::sdl_gl {

bool displayAvailable() {
    return GlWindow::displayAvailable();
}

WindowRunner::WindowRunner() = default;
WindowRunner::~WindowRunner() = default;

int WindowRunner::run(Engine& engine, const WindowOptions& options) {
    report_ = Report{};
    try {
        session_ = std::make_unique<WindowSession>(engine, options);
    } catch (const std::exception& e) {
        engine.log().error(std::string("window: ") + e.what());
        engine.shutdown();
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto firstMeasured = last;
    std::int64_t frames = 0;
    int code = 0;
    try {
        while (!options.frames || frames < *options.frames) {
            const auto now = Clock::now();
            const double real = std::chrono::duration<double>(now - last).count();
            last = now;
            const bool goOn = session_->frame(real);
            ++frames;
            if (frames == 1) {
                // The first frame is left out of the means, so its one-time costs do not distort
                // them: after 100 frames the report covers 99, timed from here.
                firstMeasured = Clock::now();
            } else {
                ++report_.frames;
                report_.stepSeconds += session_->stats().step;
                report_.renderSeconds += session_->stats().render;
            }
            if (!goOn) break;
            // In the background nothing changes; a slow redraw is enough.
            if (session_->suspended()) SDL_Delay(50);
        }
        report_.seconds = std::chrono::duration<double>(Clock::now() - firstMeasured).count();
        if (report_.frames > 0) {
            report_.stepSeconds /= static_cast<double>(report_.frames);
            report_.renderSeconds /= static_cast<double>(report_.frames);
        }
        // The picture is read from the session, so this has to come before the session is let go.
        if (options.screenshotPath) {
            std::string error;
            if (!session_->capture().savePng(*options.screenshotPath, error)) {
                engine.log().error("screenshot: " + error);
                code = 1;
            }
        }
    } catch (const std::exception& e) {
        // The driver refused something mid-run (a framebuffer, a texture): say so and still quit cleanly.
        engine.log().error(std::string("window: ") + e.what());
        code = 1;
    }
    // Reached after a normal end and after an exception alike. The engine shuts down while the
    // window still exists, and the session's destructor still calls the engine, so the engine must
    // outlive it.
    engine.shutdown();
    session_.reset();
    return code;
}

}  // namespace platform::sdl_gl
