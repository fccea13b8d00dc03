// The headless frame loop: fixed frame time, runs of N frames or up to a game time,
// and the same state every time.

#include "backend/headless/headless_runner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/routine.h"

namespace {

using platform::headless::HeadlessRunner;

// Drives an Engine through HeadlessRunner with no fixture, so each test owns its engine and sees
// exact frame counts. The first tests cover the ways to run: a number of frames, up to a game
// time, until a condition holds, or until the game quits. The last one uses runScene() to play a
// scene of Drifters in a new engine and returns its log and final rotations as text, so that whole
// runs can be compared.
TEST(HeadlessRunnerTest, RunsNFramesOfTheFixedFrameTime) {
    platform::Engine engine;
    HeadlessRunner runner(engine);
    EXPECT_DOUBLE_EQ(runner.frameTime(), 1.0 / 60.0);
    runner.runFrames(90);
    EXPECT_EQ(engine.time().frameCount(), 90u);
    EXPECT_NEAR(engine.time().time(), 1.5, 1e-9);
    runner.setFrameTime(0.05);
    runner.runFrames(2);
    EXPECT_NEAR(engine.time().time(), 1.6, 1e-9);
}

TEST(HeadlessRunnerTest, RunsUntilAGameTime) {
    platform::Engine engine;
    HeadlessRunner runner(engine);
    EXPECT_TRUE(runner.runUntilGameTime(2.0));
    EXPECT_EQ(engine.time().frameCount(), 120u);
    EXPECT_TRUE(runner.runUntilGameTime(1.0)) << "already there";
    EXPECT_EQ(engine.time().frameCount(), 120u);
}

TEST(HeadlessRunnerTest, GivesUpAtTimeScaleZeroAfterTheFrameLimit) {
    platform::Engine engine;
    HeadlessRunner runner(engine);
    engine.time().setTimeScale(0.0f);
    EXPECT_FALSE(runner.runUntilGameTime(1.0, 50));
    EXPECT_EQ(engine.time().frameCount(), 50u);
    int polls = 0;
    // The condition is asked before each frame: it is false three times and true on the fourth, so
    // three frames run and the count goes from 50 to 53.
    EXPECT_TRUE(runner.runUntil([&] { return ++polls > 3; }, 10));
    EXPECT_EQ(engine.time().frameCount(), 53u);
}

TEST(HeadlessRunnerTest, StopsWhenTheGameAsksToQuit) {
    platform::Engine engine;
    HeadlessRunner runner(engine);
    runner.runFrames(5);
    engine.app().quit();
    // The quit request is already in place, so none of these five frames runs.
    runner.runFrames(5);
    EXPECT_EQ(engine.time().frameCount(), 5u);
    EXPECT_FALSE(runner.runUntilGameTime(10.0));
    EXPECT_EQ(runner.runUntilQuit(), 0);
    EXPECT_TRUE(engine.isShutDown());
}

// A small busy scene: physics-step motion, per-frame turning, delayed calls that
// chain, and a routine that reports positions.
class Drifter : public platform::Component {
public:
    // Each bump turns the drift round and halves it, then books the next one 0.37 s later, so the
    // chain goes on as long as the component does. Starting at 1, the speed becomes -0.5, then
    // 0.25.
    explicit Drifter(float speed) : speed_(speed) {
        defineOperation("bump", [this] {
            speed_ *= -0.5f;
            log().info(gameObject().name() + " bump " + std::to_string(speed_));
            invoke("bump", 0.37);
        });
    }
    void onStart() override {
        invoke("bump", 0.25);
        startRoutine(report());
    }
    // Inside a physics step deltaTime is the fixed step, so the path does not depend on the frame
    // time.
    void onFixedUpdate() override { transform().translate({speed_ * time().deltaTime(), 0, 1}); }
    void onUpdate() override { transform().rotate({0, 90.0f * time().deltaTime(), 0}); }

private:
    platform::Routine report() {
        // The loop has no end of its own; each turn gives control back to the engine at the wait.
        for (;;) {
            co_await platform::WaitForSeconds{0.3};
            const auto p = transform().position();
            char line[160];
            // %a writes the exact value in hexadecimal, so two runs match only if their positions
            // are equal to the last bit.
            std::snprintf(line, sizeof line, "%s at %a %a %a", gameObject().name().c_str(), p.x, p.y, p.z);
            log().info(line);
        }
    }
    float speed_;
};

// Everything is built anew on each call, so no state passes from one run to the next. The
// rotations are added after the log because the log lines hold positions and speeds only.
std::vector<std::string> runScene(int frames) {
    platform::Engine engine;
    engine.registerScene("Drift", [](platform::Scene& s) {
        for (int i = 0; i < 3; ++i) {
            std::string name = "D";
            name += std::to_string(i);  // not "D" + ...: GCC 12 warns falsely on that at -O2
            auto& o = s.createObject(name);
            o.addComponent<Drifter>(1.0f + static_cast<float>(i));
        }
    });
    engine.loadSceneNow("Drift");
    HeadlessRunner runner(engine);
    runner.runFrames(frames);
    std::vector<std::string> state = engine.log().texts();
    engine.activeScene().forEachObject([&](platform::GameObject& o) {
        const auto q = o.transform().rotation();
        char line[200];
        std::snprintf(line, sizeof line, "%s rot %a %a %a %a", o.name().c_str(), q.w, q.x, q.y, q.z);
        state.push_back(line);
    });
    return state;
}

TEST(HeadlessRunnerTest, TwoRunsOfTheSameSceneGiveTheSameStateAndLog) {
    const auto first = runScene(600);
    const auto second = runScene(600);
    // Guards against an empty comparison: in 10 s of game time each of the three Drifters reports
    // about every 0.3 s, roughly 100 lines even without the bumps.
    EXPECT_GT(first.size(), 60u) << "the scene did something worth comparing";
    EXPECT_EQ(first, second);
    // One frame turns each Drifter by about 1.5 degrees, so the final rotations must differ.
    EXPECT_NE(first, runScene(599)) << "one frame more changes the state";
}

}  // namespace
