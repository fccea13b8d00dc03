/*
 * Steps the engine by one fixed frame time per loop pass; each loop looks at the quit request
 * before it steps.
 */
#include "backend/headless/headless_runner.h"

namespace platform::headless {

void HeadlessRunner::runFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !engine_.app().quitRequested(); ++i) runFrame();
}

bool HeadlessRunner::runUntilGameTime(double gameTime, std::int64_t maxFrames) {
    // The 1e-9 of slack accepts a sum of frame times that rounding left just short of the target.
    return runUntil([&] { return engine_.time().time() + 1e-9 >= gameTime; }, maxFrames);
}

bool HeadlessRunner::runUntil(const std::function<bool()>& done, std::int64_t maxFrames) {
    for (std::int64_t i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        if (engine_.app().quitRequested()) return false;
        runFrame();
    }
    // The last frame may have met the condition.
    return done();
}

std::int64_t HeadlessRunner::runUntilQuit(std::int64_t maxFrames) {
    std::int64_t frames = 0;
    while (!engine_.app().quitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        runFrame();
        ++frames;
    }
    engine_.shutdown();
    return frames;
}

}  // namespace platform::headless
