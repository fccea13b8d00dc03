// Delayed calls: named operations of a component run after a delay of game time.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each operation writes "<name>@<frame>" when it runs.
class Timed : public platform::Component {
public:
    // Defines the operations by name, so tests can schedule them without passing a function. The
    // journal is not owned and must outlive every run of an operation.
    explicit Timed(std::vector<std::string>& journal) : journal_(&journal) {
        for (const char* name : {"a", "b", "c", "d"}) {
            // The captured name points to a string literal, which lasts for the whole program.
            defineOperation(name, [this, name] { record(name); });
        }
        // Schedules another call from inside a running one, with no delay, to show in which frame
        // the new call lands.
        defineOperation("chain", [this] {
            record("chain");
            invoke("a", 0.0);
        });
    }
    // The frame number is read when the operation runs, not when it was scheduled.
    void record(const std::string& what) {
        journal_->push_back(what + "@" + std::to_string(time().frameCount()));
    }

private:
    std::vector<std::string>* journal_;
};

class DelayedCallTest : public testing_support::EngineFixture {
protected:
    Timed& timed(const std::string& name = "T") { return object(name).addComponent<Timed>(journal); }
    // Shared by all Timed components of a test, so it shows their order across objects. It is
    // destroyed before the base fixture, so a component must not write to it while the engine is
    // being torn down.
    std::vector<std::string> journal;
};

TEST_F(DelayedCallTest, RunsInTheFrameWhereItsGameTimeHasCome) {
    auto& t = timed();
    start();
    t.invoke("a", 0.5);
    t.invoke("b", 2.0);
    // 1/60 s frames: game time reaches 0.5 s in frame 30 and 2 s in frame 120.
    frames(29);
    // After 29 frames game time is 0.483 s, still short of 0.5 s.
    EXPECT_THAT(journal, IsEmpty());
    frame();
    EXPECT_THAT(journal, ElementsAre("a@30"));
    frames(90);
    EXPECT_THAT(journal, ElementsAre("a@30", "b@120"));
}

TEST_F(DelayedCallTest, StillRunsWhenItsObjectIsInactive) {
    auto& t = timed();
    start();
    t.invoke("a", 0.1);
    t.gameObject().setActive(false);
    // Twice the delay, so a call that was merely late would also be counted; the point is that
    // inactivity does not cancel it.
    runFor(0.2);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(t.gameObject().activeSelf() == false);
}

TEST_F(DelayedCallTest, StillRunsWhenItsComponentIsDisabled) {
    auto& t = timed();
    start();
    t.invoke("a", 0.1);
    // Disabling only the component, with its object still active, must not hold the call back
    // either.
    t.setEnabled(false);
    runFor(0.2);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(DelayedCallTest, WaitsWhileTheTimeScaleIsZero) {
    auto& t = timed();
    start();
    t.invoke("a", 0.1);
    engine.time().setTimeScale(0.0f);
    // Ten seconds of real time pass while game time does not move, so the call stays pending and
    // is not dropped.
    frames(600);
    EXPECT_THAT(journal, IsEmpty());
    ASSERT_EQ(engine.scheduler().pending().size(), 1u);
    engine.time().setTimeScale(1.0f);
    runFor(0.1);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(DelayedCallTest, TwoPendingCallsOfOneOperationBothRunAndAreListedByName) {
    auto& t = timed();
    start();
    t.invoke("a", 0.25);
    t.invoke("a", 0.5);
    const auto pending = engine.scheduler().pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].name, "a");
    EXPECT_EQ(pending[0].owner, &t);
    // The due time is absolute game time. It equals the delay here only because no frame has run
    // since the start.
    EXPECT_DOUBLE_EQ(pending[0].due, 0.25);
    EXPECT_EQ(pending[1].name, "a");
    EXPECT_DOUBLE_EQ(pending[1].due, 0.5);
    EXPECT_EQ(engine.scheduler().countFor(t, "a"), 2u);
    runFor(0.5);
    // 0.25 s falls in frame 15 and 0.5 s in frame 30; the second call does not replace the first.
    EXPECT_THAT(journal, ElementsAre("a@15", "a@30"));
    EXPECT_THAT(engine.scheduler().pending(), IsEmpty());
}

TEST_F(DelayedCallTest, OldestDueRunsFirstAndTiesRunInTheOrderScheduled) {
    auto& first = timed("First");
    auto& second = timed("Second");
    start();
    second.invoke("c", 0.05);
    first.invoke("b", 0.02);
    second.invoke("a", 0.02);
    first.invoke("d", 0.01);
    // One frame of 0.1 s makes all four due together.
    runner.setFrameTime(0.1);
    frame();
    // Due times come first: d at 0.01, then b and a at 0.02, then c at 0.05. The tie goes to b,
    // which was scheduled before a, although they belong to different components.
    EXPECT_THAT(journal, ElementsAre("d@1", "b@1", "a@1", "c@1"));
}

TEST_F(DelayedCallTest, CallScheduledFromADelayedCallWithNoDelayWaitsForTheNextFrame) {
    auto& t = timed();
    start();
    t.invoke("chain", 0.0);
    frame();
    // The inner call is already due, but waits. Otherwise an operation that reschedules itself
    // with no delay could keep one frame from ending.
    EXPECT_THAT(journal, ElementsAre("chain@1"));
    frame();
    EXPECT_THAT(journal, ElementsAre("chain@1", "a@2"));
}

TEST_F(DelayedCallTest, CallWithNoDelayScheduledBeforeTheCallStepRunsThatFrame) {
    auto& t = timed();
    start();
    t.invoke("a", 0.0);
    frame();
    // Scheduled between frames, so the call step of the next frame, frame 1, already picks it up.
    EXPECT_THAT(journal, ElementsAre("a@1"));
}

TEST_F(DelayedCallTest, DestroyedComponentsCallsNeverRun) {
    auto& t = timed();
    start();
    t.invoke("a", 0.1);
    engine.destroy(t);
    runFor(0.5);
    EXPECT_THAT(journal, IsEmpty());
    // Destroying the component also removes its entry, so nothing is left pointing at it.
    EXPECT_THAT(engine.scheduler().pending(), IsEmpty());
}

TEST_F(DelayedCallTest, CallOfAComponentDestroyedEarlierInTheSameFrameDoesNotRun) {
    // The destroy happens in the per-frame step; the call is due in the call step of that frame.
    struct Destroyer : platform::Component {
        // Both stay null through the first frame, so the destruction happens only once the test
        // has set them.
        platform::Component* victim = nullptr;
        platform::GameObject* victimObject = nullptr;
        void onUpdate() override {
            if (victim) engine().destroy(*victim);
            if (victimObject) engine().destroy(*victimObject);
        }
    };
    auto& byComponent = timed("ByComponent");
    auto& byObject = timed("ByObject");
    // A child of the destroyed object, so its call must vanish although the child itself is not
    // named as a victim.
    auto& child = object("Child", &byObject.gameObject()).addComponent<Timed>(journal);
    auto& d = object("D").addComponent<Destroyer>();
    start();
    frame();
    // No delay makes all three calls due in the very frame whose update step destroys their
    // owners.
    byComponent.invoke("a", 0.0);
    byObject.invoke("b", 0.0);
    child.invoke("c", 0.0);
    d.victim = &byComponent;
    d.victimObject = &byObject.gameObject();
    frame();
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(DelayedCallTest, InvokingAnUnknownOperationLogsOneErrorAndSchedulesNothing) {
    auto& t = timed("Truck");
    start();
    // Compared as a difference, so errors logged during setup would not matter.
    const auto errorsBefore = engine.log().errorCount();
    t.invoke("nope", 0.1);
    EXPECT_EQ(engine.log().errorCount(), errorsBefore + 1);
    EXPECT_EQ(engine.log().lines().back().text, "error: Timed on 'Truck' has no operation 'nope' to invoke");
    EXPECT_THAT(engine.scheduler().pending(), IsEmpty());
}

TEST_F(DelayedCallTest, ANonFiniteDelayIsRefusedWithoutDisturbingOtherCalls) {
    auto& t = timed();
    start();
    t.invoke("a", 0.1);
    t.invoke("b", std::numeric_limits<double>::quiet_NaN());
    t.invoke("c", 0.2);
    // Only the NaN is reported. Every ordering comparison with NaN is false, so a queue sorted by
    // due time could not place it among the others.
    EXPECT_EQ(engine.log().errorCount(), 1u);
    runFor(0.3);
    EXPECT_THAT(journal, ElementsAre("a@6", "c@12"));
}

TEST_F(DelayedCallTest, ANegativeDelayRunsAsSoonAsPossible) {
    auto& t = timed();
    start();
    frames(10);
    t.invoke("a", -5.0);
    frame();
    // Ten frames have passed, so the call runs in frame 11, just as one with no delay would.
    EXPECT_THAT(journal, ElementsAre("a@11"));
}

TEST_F(DelayedCallTest, ACallSeesTheCallsStillPendingAndMayDropThemAll) {
    auto& t = timed();
    start();
    std::vector<std::string> seenFromInside;
    // Due together with a but scheduled before it, so this function runs first and can still drop
    // a within the same step.
    t.invoke("first", 0.1, [&] {
        for (const auto& p : engine.scheduler().pending()) seenFromInside.push_back(p.name);
        engine.scheduler().clear();
    });
    t.invoke("a", 0.1);
    t.invoke("b", 0.5);
    runFor(1.0);
    // The running call is no longer listed, while a, due in this same step, still is.
    EXPECT_EQ(seenFromInside, (std::vector<std::string>{"a", "b"}));
    EXPECT_THAT(journal, IsEmpty()) << "cleared, also the rest of the step";
    EXPECT_EQ(engine.scheduler().size(), 0u);
    t.invoke("c", 0.0);
    frame();
    EXPECT_EQ(journal.size(), 1u) << "and scheduling goes on";
}

TEST_F(DelayedCallTest, ManyCallsAtAFewTimesKeepTheirOrder) {
    std::vector<int> order;
    auto& t = timed();
    start();
    // Seven due times from 0 to 0.06 s, shared by 3000 calls. Some groups fall due in the same
    // frame and others in later ones, so the order must hold both within a step and across frames.
    for (int i = 0; i < 3000; ++i) t.invoke("n", (i % 7) * 0.01, [&order, i] { order.push_back(i); });
    runFor(0.1);
    ASSERT_EQ(order.size(), 3000u);
    for (std::size_t k = 1; k < order.size(); ++k) {
        const int a = order[k - 1];
        const int b = order[k];
        // Groups run by rising remainder, and inside a group by rising index: 0, 7, 14 up to 2996,
        // then 1, 8 and so on.
        ASSERT_TRUE(a % 7 < b % 7 || (a % 7 == b % 7 && a < b)) << a << " before " << b;
    }
}

TEST_F(DelayedCallTest, FunctionCallKeepsTheNameItWasGiven) {
    auto& t = timed();
    start();
    int runs = 0;
    // No operation of this name is defined; a call that brings its own function needs none, and
    // the name serves for listing.
    t.invoke("fadeIn", 0.1, [&] { ++runs; });
    ASSERT_EQ(engine.scheduler().pending().size(), 1u);
    EXPECT_EQ(engine.scheduler().pending()[0].name, "fadeIn");
    runFor(0.1);
    EXPECT_EQ(runs, 1);
}

TEST_F(DelayedCallTest, CallOperationRunsANamedOperationNow) {
    auto& t = timed();
    start();
    EXPECT_TRUE(t.hasOperation("a"));
    EXPECT_TRUE(t.callOperation("a"));
    EXPECT_FALSE(t.callOperation("missing"));
    EXPECT_FALSE(t.hasOperation("missing"));
    // Ran at once, before any frame, hence frame 0. The missing operation is reported by the
    // return value and writes nothing.
    EXPECT_THAT(journal, ElementsAre("a@0"));
}

}  // namespace
