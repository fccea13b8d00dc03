#pragma once
// The frame loop without a window: every frame lasts the same fixed real
// time, so a run of N frames gives the same state every time.

#include <cstdint>
#include <functional>

#include "platform/engine.h"

namespace platform::headless {

class HeadlessRunner {
public:
    explicit HeadlessRunner(Engine& engine, double frameTime = 1.0 / 60.0)
        : engine_(engine), frameTime_(frameTime) {}

    double frameTime() const { return frameTime_; }
    void setFrameTime(double seconds) { frameTime_ = seconds; }

    void runFrame() { engine_.step(frameTime_); }
    void runFrames(std::int64_t count);
    // Runs frames until game time reaches `gameTime`; false if `maxFrames` pass first (time scale 0).
    bool runUntilGameTime(double gameTime, std::int64_t maxFrames = 10'000'000);
    // Runs frames until `done` returns true (checked after each frame); false after `maxFrames`.
    bool runUntil(const std::function<bool()>& done, std::int64_t maxFrames);
    // Runs until the application asks to quit or `maxFrames` have run (negative: no limit),
    // then shuts the engine down. Returns the frames run.
    std::int64_t runUntilQuit(std::int64_t maxFrames = -1);

private:
    Engine& engine_;
    double frameTime_;
};

}  // namespace platform::headless
