// The order of one frame, the fixed physics steps and the time scale.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_module.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "recording_component.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using testing_support::Journal;
using testing_support::RecordingComponent;

// A frame-loop service that writes down when the engine calls it.
struct RecordingModule : platform::EngineModule {
    // Keeps a pointer to the fixture's journal, so module calls and component hooks land in one
    // list and their relative order can be compared.
    explicit RecordingModule(Journal& j) : journal(&j) {}
    void fixedStep(double dt) override {
        journal->push_back("M.fixedStep");
        lastDt = dt;
    }
    void dispatchFixedEvents() override { journal->push_back("M.dispatchFixedEvents"); }
    void beforeUpdate() override { journal->push_back("M.beforeUpdate"); }
    void afterLateUpdate() override { journal->push_back("M.afterLateUpdate"); }
    void sceneLoaded() override { journal->push_back("M.sceneLoaded"); }
    Journal* journal;
    double lastDt = 0.0;
};

class FrameOrderTest : public testing_support::RecordingFixture {
protected:
    // The module member is already built when the body runs, so the engine never gets a half-made
    // module.
    FrameOrderTest() : module(journal) { engine.addModule(module); }
    // Runs before the module member is destroyed, so the engine is not left holding a pointer to
    // it.
    ~FrameOrderTest() override { engine.removeModule(module); }
    RecordingModule module;
};

// The callback is taken by value so that it lives in the coroutine's own frame across the wait; a
// reference would point to the caller's temporary, gone by then. The component is held by
// reference and must still exist when the routine resumes.
platform::Routine waitThen(RecordingComponent& c, double seconds, std::function<void()> then) {
    co_await platform::WaitForSeconds{seconds};
    c.note("routine");
    then();
}

TEST_F(FrameOrderTest, OneFrameRunsItsStepsInTheWrittenOrder) {
    engine.registerScene("Next", [this](platform::Scene& s) { recorder(s.createObject("N"), "N"); });
    engine.setInterfacePass(true);
    auto& a = recorder(object("A"), "A");
    recorder(object("B"), "B");
    auto& c = object("C");
    recorder(c, "C");
    // Both waits begin in onStart of frame 1, at 1/60 s, and end at about 0.0267 s, before frame
    // 2's time of about 0.0333 s. In frame 2 the call destroys C, which is disabled at once but
    // gets onDestroy only after afterLateUpdate. The routine then asks for "Next", and that load
    // too waits until the frame's steps are done.
    a.when("onStart", [&] {
        a.invoke("call", 0.01, [&] {
            a.note("call");
            engine.destroy(c);
        });
        a.startRoutine(waitThen(a, 0.01, [&] { engine.loadScene("Next"); }));
    });
    start();
    // Drops what building and starting the scene wrote, so the lists below hold frame entries
    // only.
    journal.clear();

    // Frame 1 (game time 1/60 s): no physics step yet.
    EXPECT_THAT(frameJournal(),
                ElementsAre("A.onStart", "B.onStart", "C.onStart", "M.beforeUpdate", "A.onUpdate",
                            "B.onUpdate", "C.onUpdate", "A.onLateUpdate", "B.onLateUpdate", "C.onLateUpdate",
                            "A.onGui", "B.onGui", "C.onGui", "M.afterLateUpdate"));
    // Frame 2 (game time 2/60 s): one physics step; the call and the routine, 0.01 s after
    // frame 1, are due.
    EXPECT_THAT(
        frameJournal(),
        ElementsAre("A.onFixedUpdate", "B.onFixedUpdate", "C.onFixedUpdate", "M.fixedStep",
                    "M.dispatchFixedEvents", "M.beforeUpdate", "A.onUpdate", "B.onUpdate", "C.onUpdate",
                    "A.call", "C.onDisable", "A.routine", "A.onLateUpdate", "B.onLateUpdate", "A.onGui",
                    "B.onGui", "M.afterLateUpdate", "C.onDestroy", "A.onDisable", "B.onDisable",
                    "A.onDestroy", "B.onDestroy", "N.onCreate", "N.onEnable", "M.sceneLoaded"));
    EXPECT_DOUBLE_EQ(module.lastDt, 0.02);
}

TEST_F(FrameOrderTest, InterfacePassRunsOnlyWhenSwitchedOn) {
    recorder(object("A"), "A");
    start();
    frame();
    EXPECT_TRUE(testing_support::entriesOf(journal, "onGui").empty());
}

TEST_F(FrameOrderTest, StartComesBeforeTheFirstPhysicsStep) {
    recorder(object("A"), "A");
    start();
    journal.clear();
    // One frame as long as the fixed step makes a physics step due in the very first frame; at
    // 1/60 s there would be none.
    runner.setFrameTime(0.02);
    EXPECT_THAT(frameJournal(),
                ElementsAre("A.onStart", "A.onFixedUpdate", "M.fixedStep", "M.dispatchFixedEvents",
                            "M.beforeUpdate", "A.onUpdate", "A.onLateUpdate", "M.afterLateUpdate"));
}

TEST_F(FrameOrderTest, ComponentActivatedInAPhysicsStepStartsBeforeTheNextStep) {
    auto& a = recorder(object("A"), "A");
    auto& spawnHere = object("Spawned");
    a.when("onFixedUpdate", [&] {
        recorder(spawnHere, "S");
        // Swaps the action for an empty one, so that later physics steps do not add another
        // recorder to Spawned.
        a.when("onFixedUpdate", [] {});
    });
    start();
    // At 1/60 s this frame gets A started without a physics step, which leaves S to be added in
    // the recorded frame.
    frame();
    journal.clear();
    // The 1/60 s left over plus 0.04 s is about 0.0567 s, enough for two steps of 0.02 s. S is
    // added in the first and must have its onStart before the second.
    runner.setFrameTime(0.04);
    const Journal j = frameJournal();
    // Only the entries up to the end of the second physics step are compared; the per-frame hooks
    // after them are not the subject here.
    EXPECT_THAT(Journal(j.begin(), j.begin() + 10),
                ElementsAre("A.onFixedUpdate", "S.onCreate", "S.onEnable", "M.fixedStep",
                            "M.dispatchFixedEvents", "S.onStart", "A.onFixedUpdate", "S.onFixedUpdate",
                            "M.fixedStep", "M.dispatchFixedEvents"));
}

struct StepCase {
    const char* name;
    double frameTime;
    float timeScale;
    // The expected physics steps of each frame in turn; its length also sets how many frames are
    // run.
    std::vector<int> stepsPerFrame;
};

class PhysicsStepTest : public testing_support::RecordingFixture,
                        public ::testing::WithParamInterface<StepCase> {};

TEST_P(PhysicsStepTest, StepsAtFixedGameTimeWhileTheAccumulatorAllows) {
    const StepCase& c = GetParam();
    auto& a = recorder(object("A"), "A");
    start();
    engine.time().setTimeScale(c.timeScale);
    runner.setFrameTime(c.frameTime);
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
        journal.clear();
        frame();
        steps.push_back(static_cast<int>(testing_support::entriesOf(journal, "onFixedUpdate").size()));
        EXPECT_EQ(testing_support::entriesOf(journal, "onUpdate").size(), 1u)
            << "one per-frame step per frame";
    }
    EXPECT_THAT(steps, ElementsAreArray(c.stepsPerFrame));
    // fixedDelta stays negative while no physics step has run, as in the TimeScaleZero case, and
    // then there is nothing to compare.
    if (a.fixedDelta >= 0.0f) {
        EXPECT_FLOAT_EQ(a.fixedDelta, 0.02f);
    }
}

// Time left over is carried to the next frame. TwentyHertz: 0.05 s gives 2 steps and leaves 0.01,
// then 0.06 gives 3 and leaves nothing. SlowFramesAreCapped: 0.5 s counts as 0.1 s, hence 5 steps.
// DoubleSpeed: about 0.0333 s a frame gives 1, then 2, 2 and 1.
INSTANTIATE_TEST_SUITE_P(Frames, PhysicsStepTest,
                         ::testing::Values(StepCase{"SixtyHertz", 1.0 / 60.0, 1.0f, {0, 1, 1, 1, 1, 1, 0, 1}},
                                           StepCase{"FiftyHertz", 0.02, 1.0f, {1, 1, 1}},
                                           StepCase{"TwentyHertz", 0.05, 1.0f, {2, 3, 2, 3}},
                                           StepCase{"SlowFramesAreCapped", 0.5, 1.0f, {5, 5, 5}},
                                           StepCase{"TimeScaleZero", 1.0 / 60.0, 0.0f, {0, 0, 0, 0, 0}},
                                           StepCase{"HalfSpeed", 0.1, 0.5f, {2, 3, 2}},
                                           StepCase{"DoubleSpeed", 1.0 / 60.0, 2.0f, {1, 2, 2, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameOrderTest, TimeScaleAppliesToFrameTimeButNotToTheFixedStep) {
    auto& a = recorder(object("A"), "A");
    start();
    engine.time().setTimeScale(0.5f);
    // Scaled by 0.5 this is 0.04 s of game time, exactly two physics steps, so fixedTime and time
    // agree at the end.
    runner.setFrameTime(0.08);
    frame();
    EXPECT_FLOAT_EQ(a.updateDelta, 0.04f);
    EXPECT_FLOAT_EQ(a.fixedDelta, 0.02f) << "deltaTime inside a physics step is the fixed step";
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.04);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.08f);
    EXPECT_DOUBLE_EQ(engine.time().fixedTime(), 0.04);
    EXPECT_FALSE(engine.time().inFixedStep());
}

TEST_F(FrameOrderTest, GameTimeReadInAPhysicsStepIsThatStepsOwnTime) {
    auto& a = recorder(object("A"), "A");
    std::vector<double> seen;
    a.when("onFixedUpdate", [&] { seen.push_back(engine.time().time()); });
    start();
    // Three steps fit into 0.07 s and 0.01 s is left over, which is why the last step reads 0.06
    // and the frame itself 0.07.
    runner.setFrameTime(0.07);
    frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.02, 1e-12);
    EXPECT_NEAR(seen[1], 0.04, 1e-12);
    EXPECT_NEAR(seen[2], 0.06, 1e-12);
    EXPECT_NEAR(engine.time().time(), 0.07, 1e-12) << "and the frame's own time after the steps";
}

TEST_F(FrameOrderTest, RealFrameTimeIsCappedBeforeScaling) {
    auto& a = recorder(object("A"), "A");
    start();
    engine.time().setTimeScale(2.0f);
    // The 3 s are cut to 0.1 s first and then doubled to 0.2 s, which makes 10 physics steps.
    // Capping after scaling would give 0.1 s and 5 steps.
    runner.setFrameTime(3.0);
    frame();
    EXPECT_FLOAT_EQ(a.updateDelta, 0.2f);
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.2);
    EXPECT_EQ(testing_support::entriesOf(journal, "onFixedUpdate").size(), 10u);
}

TEST_F(FrameOrderTest, AtTimeScaleZeroPerFrameHooksStillRunWithNoFrameTime) {
    auto& a = recorder(object("A"), "A");
    start();
    frame();
    engine.time().setTimeScale(0.0f);
    // Taken after one normal frame, so the later comparison is with a time above zero that has to
    // stand still.
    const double before = engine.time().time();
    journal.clear();
    frames(10);
    EXPECT_EQ(testing_support::entriesOf(journal, "onUpdate").size(), 10u);
    EXPECT_EQ(testing_support::entriesOf(journal, "onLateUpdate").size(), 10u);
    EXPECT_TRUE(testing_support::entriesOf(journal, "onFixedUpdate").empty());
    EXPECT_EQ(a.updateDelta, 0.0f);
    EXPECT_EQ(engine.time().time(), before);
    // Real time ignores the scale: it counts the first frame and the ten stopped ones.
    EXPECT_GT(engine.time().realtimeSinceStartup(), 10.0 / 60.0);
}

TEST_F(FrameOrderTest, TimeScaleRefusesValuesThatWouldBreakTime) {
    struct Case {
        float requested, kept;
    };
    // The order matters, as a refused value leaves the one before it: -1 and NaN both keep 0.5. A
    // value that is too large is not refused but cut to 100, and zero is allowed.
    const Case cases[] = {{0.5f, 0.5f}, {-1.0f, 0.5f}, {std::nanf(""), 0.5f}, {1e30f, 100.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        engine.time().setTimeScale(c.requested);
        EXPECT_EQ(engine.time().timeScale(), c.kept) << c.requested;
    }
}

TEST_F(FrameOrderTest, BadFrameTimesCountAsZero) {
    start();
    // Each of these still counts as a frame, though game time does not move; a NaN let through
    // would spoil all later sums.
    for (double bad : {-1.0, std::nan(""), -0.0}) engine.step(bad);
    EXPECT_EQ(engine.time().time(), 0.0);
    EXPECT_EQ(engine.time().frameCount(), 3u);
}

TEST_F(FrameOrderTest, AStepFromInsideAFrameIsRefused) {
    auto& a = recorder(object("A"), "A");
    // The inner call must neither count as a frame nor run the hooks again, which would recurse
    // without end; it leaves one error in the log.
    a.when("onUpdate", [&] { engine.step(0.1); });
    start();
    frame();
    EXPECT_EQ(engine.time().frameCount(), 1u);
    EXPECT_EQ(testing_support::entriesOf(journal, "onUpdate").size(), 1u);
    EXPECT_EQ(engine.log().errorCount(), 1u);
}

}  // namespace
