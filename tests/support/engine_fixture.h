#pragma once
// The smallest world a test needs: an engine with saved settings in memory,
// an empty live scene to build in, and a headless runner at 1/60 s per frame.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "backend/headless/headless_runner.h"
#include "platform/engine.h"

namespace testing_support {

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : EngineFixture(makeConfig()) {}
    // Another configuration, for instance saved settings on disk.
    explicit EngineFixture(platform::EngineConfig config) : engine(std::move(config)), runner(engine) {
        engine.beginScene("Test");
    }

    static platform::EngineConfig makeConfig() {
        platform::EngineConfig c;
        return c;
    }

    platform::Scene& scene() { return engine.activeScene(); }
    platform::GameObject& object(const std::string& name, platform::GameObject* parent = nullptr) {
        return scene().createObject(name, parent);
    }
    // Makes the scene built so far live: creation and enable hooks run.
    void start() { engine.startBuiltScene(); }
    void frames(int n) { runner.runFrames(n); }
    void frame() { runner.runFrame(); }
    // Bounded: at time scale 0 (a paused or finished level) game time never advances, so this
    // gives up after a generous number of frames instead of spinning for ever.
    void runFor(double gameSeconds) {
        const auto budget = static_cast<std::int64_t>(gameSeconds / runner.frameTime()) * 100 + 100;
        runner.runUntilGameTime(engine.time().time() + gameSeconds, budget);
    }

    platform::Engine engine;
    platform::headless::HeadlessRunner runner;
};

}  // namespace testing_support
