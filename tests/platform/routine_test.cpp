// Routines: coroutines owned by a component that wait for game time or the next frame.

#include "platform/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using platform::NextFrame;
using platform::Routine;
using platform::WaitForSeconds;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Routines that write "<step>@<frame>" as they go.
class Scripted : public platform::Component {
public:
    // The journal is taken by reference and kept as a pointer, so the caller's list must outlive
    // the component.
    explicit Scripted(std::vector<std::string>& journal) : journal_(&journal) {}

    // The frame number is read when the step runs, so an entry proves when it happened: "begin@0"
    // was written before the first frame, "end@30" in the thirtieth.
    void mark(const std::string& what) {
        journal_->push_back(what + "@" + std::to_string(time().frameCount()));
    }

    Routine waitSeconds(double seconds) {
        mark("begin");
        // The wait is measured in scaled game time, so the frame in which "end" appears depends on
        // the time scale as well as on the seconds.
        co_await WaitForSeconds{seconds};
        mark("end");
    }
    // Writes one tick per round and "done" one resume after the last tick: with frames = 3 that is
    // tick@0, tick@1, tick@2, done@3.
    Routine everyFrame(int frames) {
        for (int i = 0; i < frames; ++i) {
            mark("tick");
            co_await NextFrame{};
        }
        mark("done");
    }
    Routine outer() {
        mark("outer");
        // The new routine runs up to its first wait inside this call, so "inner" lands in the
        // journal before "outer-after-start".
        startRoutine(inner());
        mark("outer-after-start");
        co_await NextFrame{};
        mark("outer-resumed");
    }
    Routine inner() {
        mark("inner");
        co_await NextFrame{};
        mark("inner-resumed");
    }
    // With true the object goes inactive during the startRoutine call itself, with false during a
    // later resume; the two cases end the routine from different places.
    Routine deactivateSelf(bool beforeFirstWait) {
        mark("before");
        if (!beforeFirstWait) co_await NextFrame{};
        // Deactivating does not cut the running body short. It goes on to its next co_await and is
        // not resumed from there, so "after-deactivate" is still written.
        gameObject().setActive(false);
        mark("after-deactivate");
        co_await NextFrame{};
        mark("never");
    }
    Routine destroySelf() {
        co_await NextFrame{};
        // The component must stay usable until the body suspends, because the next line still
        // reads the frame count and the journal through it.
        engine().destroy(gameObject());
        mark("after-destroy");
        co_await NextFrame{};
        mark("never");
    }
    Routine failing() {
        co_await NextFrame{};
        // Thrown after a wait, so the exception comes out of a resume inside a frame and not out
        // of startRoutine.
        throw std::runtime_error("boom");
    }

    bool startOnUpdate = false;
    void onUpdate() override {
        if (!startOnUpdate) return;
        // Cleared before the start, so later updates do not start a second routine.
        startOnUpdate = false;
        startRoutine(everyFrame(2));
    }

private:
    // Not owned; it points at the fixture's list, which the test body reads.
    std::vector<std::string>* journal_;
};

class RoutineTest : public testing_support::EngineFixture {
protected:
    Scripted& scripted(const std::string& name = "R") { return object(name).addComponent<Scripted>(journal); }
    std::vector<std::string> journal;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    auto& r = scripted();
    start();
    // Calling waitSeconds only makes the routine; startRoutine is what runs it, and it has
    // returned by the time the journal is checked.
    r.startRoutine(r.waitSeconds(1.0));
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    EXPECT_EQ(r.runningRoutines(), 1);
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTime) {
    auto& r = scripted();
    start();
    r.startRoutine(r.waitSeconds(0.5));
    // 0.5 s at 1/60 s per frame is 30 frames, so after 29 the wait must still hold.
    frames(29);
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    frame();
    EXPECT_THAT(journal, ElementsAre("begin@0", "end@30"));
    EXPECT_EQ(r.runningRoutines(), 0);
}

TEST_F(RoutineTest, WaitForSecondsStandsStillAtTimeScaleZero) {
    auto& r = scripted();
    start();
    r.startRoutine(r.waitSeconds(0.1));
    engine.time().setTimeScale(0.0f);
    // The frame count goes on while game time stands still, which is why the end below falls in
    // frame 300 + 12 = 312.
    frames(300);
    EXPECT_THAT(journal, ElementsAre("begin@0"));
    engine.time().setTimeScale(0.5f);
    // 0.1 s of game time at half speed takes 12 frames of 1/60 s.
    frames(11);
    EXPECT_EQ(journal.size(), 1u);
    frame();
    EXPECT_THAT(journal, ElementsAre("begin@0", "end@312"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    auto& r = scripted();
    start();
    r.startRoutine(r.everyFrame(3));
    frames(5);
    EXPECT_THAT(journal, ElementsAre("tick@0", "tick@1", "tick@2", "done@3"));
}

TEST_F(RoutineTest, NextFrameStartedInAPerFrameHookWaitsForTheNextFrame) {
    auto& r = scripted();
    // The routine starts inside onUpdate of frame 1 and ticks there at once. Its NextFrame must
    // not be met later in that same frame, so the second tick belongs to frame 2.
    r.startOnUpdate = true;
    start();
    frames(3);
    EXPECT_THAT(journal, ElementsAre("tick@1", "tick@2", "done@3"));
}

TEST_F(RoutineTest, NextFrameRunsAlsoAtTimeScaleZero) {
    auto& r = scripted();
    start();
    // Set before the start, so the whole wait passes with no game time; NextFrame counts frames
    // and still ends.
    engine.time().setTimeScale(0.0f);
    r.startRoutine(r.everyFrame(1));
    frames(2);
    EXPECT_THAT(journal, ElementsAre("tick@0", "done@1"));
}

TEST_F(RoutineTest, RoutineStartedFromARoutineRunsAtOnceAndBothGoOn) {
    auto& r = scripted();
    start();
    r.startRoutine(r.outer());
    EXPECT_THAT(journal, ElementsAre("outer@0", "inner@0", "outer-after-start@0"));
    EXPECT_EQ(r.runningRoutines(), 2);
    frame();
    ASSERT_EQ(journal.size(), 5u);
    // The first three entries were checked above. The order in which the two routines resume
    // within a frame is left open, so the rest is compared unordered.
    EXPECT_THAT(std::vector<std::string>(journal.begin() + 3, journal.end()),
                UnorderedElementsAre("outer-resumed@1", "inner-resumed@1"));
    EXPECT_EQ(r.runningRoutines(), 0);
}

TEST_F(RoutineTest, RoutineStartedWhileRoutinesResumeWaitsForTheNextFrame) {
    struct Starter : Scripted {
        using Scripted::Scripted;
        // Starts inner from a resume, while the engine is already working through the waiting
        // routines.
        Routine later() {
            co_await NextFrame{};
            startRoutine(inner());
        }
    };
    auto& s = object("S").addComponent<Starter>(journal);
    start();
    s.startRoutine(s.later());
    frame();
    // A resume pass that also took in routines added during it would write "inner-resumed@1" here.
    EXPECT_THAT(journal, ElementsAre("inner@1"));
    frame();
    EXPECT_THAT(journal, ElementsAre("inner@1", "inner-resumed@2"));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivatedAndIsNotResumedAfterReactivation) {
    auto& r = scripted();
    start();
    r.startRoutine(r.everyFrame(10));
    frame();
    r.gameObject().setActive(false);
    // The count drops at once, with no frame in between.
    EXPECT_EQ(r.runningRoutines(), 0);
    frames(2);
    r.gameObject().setActive(true);
    frames(3);
    EXPECT_THAT(journal, ElementsAre("tick@0", "tick@1"));
}

TEST_F(RoutineTest, EndsWhenAParentIsDeactivated) {
    auto& parent = object("P");
    auto& r = object("C", &parent).addComponent<Scripted>(journal);
    start();
    r.startRoutine(r.waitSeconds(0.1));
    parent.setActive(false);
    // Switched back on before a frame runs, so the routine must end through the deactivation
    // itself; a check of the active state at the next resume would miss it.
    parent.setActive(true);
    runFor(0.5);
    EXPECT_THAT(journal, ElementsAre("begin@0"));
}

TEST_F(RoutineTest, KeepsRunningWhileOnlyItsComponentIsDisabled) {
    auto& r = scripted();
    start();
    r.startRoutine(r.waitSeconds(0.1));
    // Disabling the component is weaker than deactivating its object: the wait goes on and ends
    // after 0.1 s, which is 6 frames.
    r.setEnabled(false);
    runFor(0.2);
    EXPECT_THAT(journal, ElementsAre("begin@0", "end@6"));
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDestroyed) {
    auto& r = scripted();
    start();
    r.startRoutine(r.everyFrame(10));
    engine.destroy(r.gameObject());
    frames(3);
    EXPECT_THAT(journal, ElementsAre("tick@0"));
    // Counted on the engine, since the component is gone by now and can't be asked.
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
    auto& r = scripted("Sleeper");
    start();
    r.gameObject().setActive(false);
    r.startRoutine(r.everyFrame(1));
    // An empty journal shows that the body did not run even up to its first wait.
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, DeactivatingItsOwnObjectEndsTheRoutineSafely) {
    for (const bool beforeFirstWait : {true, false}) {
        SCOPED_TRACE(beforeFirstWait ? "in its first run" : "after a resume");
        journal.clear();
        auto& r = scripted();
        start();
        r.startRoutine(r.deactivateSelf(beforeFirstWait));
        frames(3);
        EXPECT_EQ(journal.size(), 2u);
        // The frame number differs between the two passes because they share one engine, so only
        // the 16 characters of "after-deactivate" are compared.
        EXPECT_EQ(journal.back().substr(0, 16), "after-deactivate");
        EXPECT_EQ(r.runningRoutines(), 0);
        r.gameObject().setActive(true);
        frames(2);
        EXPECT_EQ(journal.size(), 2u) << "never resumed";
        // Clears away this pass's object, so the next pass builds its own and the final count
        // covers both.
        engine.destroy(r.gameObject());
        frame();
    }
    EXPECT_EQ(engine.routines().size(), 0u);
}

TEST_F(RoutineTest, DestroyingItsOwnObjectEndsTheRoutineSafely) {
    auto& r = scripted();
    start();
    r.startRoutine(r.destroySelf());
    frames(3);
    EXPECT_THAT(journal, ElementsAre("after-destroy@1"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(RoutineTest, ARoutineThatThrowsLogsOneErrorNamingItsComponent) {
    auto& r = scripted("Fader");
    start();
    r.startRoutine(r.failing());
    frames(3);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    // The line names the component's type, its object and the exception's text.
    EXPECT_EQ(engine.log().lines().back().text, "error: Scripted on 'Fader' in routine: boom");
    EXPECT_EQ(r.runningRoutines(), 0);
}

TEST_F(RoutineTest, StopAllRoutinesEndsThemAll) {
    auto& r = scripted();
    start();
    r.startRoutine(r.everyFrame(5));
    // 0.05 s is 3 frames, so without the stop this routine would write its end within the 5 frames
    // below.
    r.startRoutine(r.waitSeconds(0.05));
    r.stopAllRoutines();
    EXPECT_EQ(r.runningRoutines(), 0);
    frames(5);
    EXPECT_THAT(journal, ElementsAre("tick@0", "begin@0"));
}

}  // namespace
