// Scenes by name: loads at the end of the frame, kept objects, asynchronous loads.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async_load.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/routine.h"
#include "recording_component.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Journal;
using testing_support::RecordingComponent;

// Sets up two named scenes whose roots record their hooks in the fixture's journal, so a test can
// read the teardown of one scene and the building of the next as one ordered list.
class SceneLoadTest : public testing_support::RecordingFixture {
protected:
    SceneLoadTest() {
        // Fixed steps would put extra entries into the journal and break the exact lists below.
        recordFixedSteps = false;
        engine.registerScene("Menu", [this](platform::Scene& s) {
            auto& menu = s.createObject("MenuRoot");
            recorder(menu, "Menu");
        });
        engine.registerScene("Level", [this](platform::Scene& s) {
            auto& level = s.createObject("LevelRoot");
            recorder(level, "Level");
            // An inactive child without a recorder: it adds nothing to the journal and lets a test
            // look up an object that is switched off.
            s.createObject("Hidden", &level).setActive(false);
        });
    }
};

TEST_F(SceneLoadTest, LoadHappensAtTheEndOfTheFrameAndTheRestOfTheHandlerStillRuns) {
    engine.loadSceneNow("Menu");
    // Gets Menu's onStart over with before the journal is cleared; otherwise it would stand in the
    // list checked below.
    frame();
    journal.clear();
    auto* menu = engine.activeScene().findByName("MenuRoot")->getComponent<RecordingComponent>();
    bool rest = false;
    // The request is made in the middle of Menu's update. The handler must run on to its end and
    // still see Menu as the active scene.
    menu->when("onUpdate", [&] {
        engine.loadScene("Level");
        rest = true;
        EXPECT_EQ(engine.activeScene().name(), "Menu");
    });
    // The old scene is taken down completely before the new one is built. Level gets onCreate and
    // onEnable in this frame, and its onStart waits for the next.
    EXPECT_THAT(frameJournal(), ElementsAre("Menu.onUpdate", "Menu.onLateUpdate", "Menu.onDisable",
                                            "Menu.onDestroy", "Level.onCreate", "Level.onEnable"));
    EXPECT_TRUE(rest);
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.activeScene().findByName("MenuRoot"), nullptr);
    journal.clear();
    EXPECT_THAT(frameJournal(), ElementsAre("Level.onStart", "Level.onUpdate", "Level.onLateUpdate"));
}

TEST_F(SceneLoadTest, LoadRequestedBetweenFramesHappensAtTheEndOfTheNextFrame) {
    engine.loadSceneNow("Menu");
    // Taken after Menu has loaded, so the difference below counts the one queued load.
    const auto loads = engine.sceneLoadCount();
    engine.loadScene("Level");
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    frame();
    EXPECT_EQ(engine.activeScene().name(), "Level");
    EXPECT_EQ(engine.sceneLoadCount(), loads + 1);
}

TEST_F(SceneLoadTest, UnknownSceneNameLogsOneErrorAndChangesNothing) {
    engine.loadSceneNow("Menu");
    frame();
    engine.loadScene("Levle");
    frame();
    // loadScene and loadSceneNow report an unknown name alike, one error each, which makes the two
    // counted below.
    engine.loadSceneNow("Nowhere");
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_EQ(engine.log().errorCount(), 2u);
    EXPECT_TRUE(engine.log().contains("error: no scene named 'Levle'"));
    EXPECT_TRUE(engine.log().contains("error: no scene named 'Nowhere'"));
    EXPECT_FALSE(engine.hasScene("menu")) << "scene names are exact";
}

TEST_F(SceneLoadTest, EverythingOfTheOldSceneEndsWithDisableAndDestroy) {
    auto& a = object("A");
    auto& off = object("Off");
    auto& neverCreated = object("NeverCreated");
    recorder(a, "A");
    recorder(off, "Off");
    recorder(neverCreated, "NeverCreated");
    // Switched off before start(), so this component never gets onCreate, and the unload owes it
    // neither onDisable nor onDestroy.
    neverCreated.setActive(false);
    start();
    frame();
    // Its onDisable comes here and is cleared from the journal with the rest, so the unload adds
    // only onDestroy for this object.
    off.setActive(false);
    journal.clear();
    engine.loadScene("Menu");
    frame();
    EXPECT_THAT(journal, ElementsAre("A.onUpdate", "A.onLateUpdate", "A.onDisable", "A.onDestroy",
                                     "Off.onDestroy", "Menu.onCreate", "Menu.onEnable"));
}

TEST_F(SceneLoadTest, SceneLoadDropsPendingCallsAndRoutinesOfTheOldScene) {
    // Leaves one delayed call and one endless routine behind, the two kinds of pending work that
    // an unload has to drop.
    struct Busy : platform::Component {
        // The counters live in the test body, so they can still be read after the component has
        // been freed.
        int* calls;
        int* steps;
        Busy(int& c, int& s) : calls(&c), steps(&s) {
            defineOperation("tick", [this] { ++*calls; });
        }
        platform::Routine loop() {
            for (;;) {
                co_await platform::NextFrame{};
                ++*steps;
            }
        }
        void onStart() override {
            // The load comes in the third frame, long before 0.5 s have passed, so the call is
            // still pending when its scene goes.
            invoke("tick", 0.5);
            startRoutine(loop());
        }
    };
    int calls = 0;
    int steps = 0;
    object("Busy").addComponent<Busy>(calls, steps);
    start();
    frames(2);
    ASSERT_EQ(engine.scheduler().pending().size(), 1u);
    ASSERT_EQ(engine.routines().size(), 1u);
    const int stepsBefore = steps;
    engine.loadScene("Menu");
    frame();
    EXPECT_THAT(engine.scheduler().pending(), IsEmpty());
    EXPECT_EQ(engine.routines().size(), 0u);
    // One second runs well past the time at which the dropped call was due.
    runFor(1.0);
    EXPECT_EQ(calls, 0);
    // Routines resume before the load at the end of the frame, hence exactly one more step.
    EXPECT_EQ(steps, stepsBefore + 1) << "the routine ran in the frame of the load, then never again";
}

TEST_F(SceneLoadTest, ARoutinesLocalsAreCleanedUpWhileItsComponentStillExists) {
    // A routine suspended in a scene that unloads is ended before its component is freed.
    struct Holder : platform::Component {
        Journal* out = nullptr;
        std::string label = "holder";
        // Its destructor reads the component's own string and journal pointer, so it depends on
        // the component still being there when the routine's locals are destroyed.
        struct Guard {
            Holder* owner;
            ~Guard() { owner->out->push_back(owner->label + " cleaned up"); }
        };
        platform::Routine hold() {
            Guard g{this};
            // The loop has no end, so the guard can go only when the suspended routine itself is
            // destroyed.
            for (;;) co_await platform::NextFrame{};
        }
        void onStart() override { startRoutine(hold()); }
    };
    object("H").addComponent<Holder>().out = &journal;
    start();
    frames(2);
    engine.loadScene("Menu");
    frame();
    // One entry means that the locals were destroyed, and not twice.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "holder cleaned up"), 1);
}

TEST_F(SceneLoadTest, WhatHangsUnderAKeptObjectIsKeptAndWhatHangsUnderASceneObjectIsNot) {
    auto& kept = object("Kept");
    kept.dontDestroyOnLoad();
    auto& sceneRoot = object("SceneRoot");
    auto& adopted = object("Adopted");
    auto& wasKept = object("WasKept");
    wasKept.dontDestroyOnLoad();
    start();
    // Whether an object is kept follows its root: under a kept parent Adopted moves to the
    // persistent scene, and under a scene object WasKept loses its own earlier mark.
    adopted.transform().setParent(&kept.transform());
    wasKept.transform().setParent(&sceneRoot.transform());
    // Checked before the load, because the move happens with setParent and not at the scene
    // change.
    EXPECT_EQ(&adopted.scene(), &engine.persistentScene());
    EXPECT_EQ(&wasKept.scene(), &scene());
    engine.loadScene("Menu");
    frame();
    EXPECT_EQ(engine.findByName("Adopted"), &adopted);
    EXPECT_EQ(engine.findByName("WasKept"), nullptr);
    EXPECT_EQ(engine.findByName("SceneRoot"), nullptr);
}

TEST_F(SceneLoadTest, KeptObjectsSurviveWithTheirComponentsCallsAndRoutines) {
    // Counts a delayed call and routine steps, so the test can tell that both went on across the
    // load.
    struct Keeper : platform::Component {
        int calls = 0;
        int steps = 0;
        Keeper() {
            defineOperation("later", [this] { ++calls; });
        }
        platform::Routine loop() {
            for (;;) {
                co_await platform::NextFrame{};
                ++steps;
            }
        }
    };
    auto& kept = object("Kept");
    auto& child = object("KeptChild", &kept);
    auto& keeper = child.addComponent<Keeper>();
    recorder(kept, "Kept");
    child.dontDestroyOnLoad();  // keeps the whole root
    start();
    frame();
    // Due after 0.5 s, while the load happens at the end of the next frame, so the call must cross
    // the scene change to arrive.
    keeper.invoke("later", 0.5);
    keeper.startRoutine(keeper.loop());
    journal.clear();
    engine.loadScene("Menu");
    frame();
    // Surviving also means that the unload sends no hooks: neither onDisable nor onDestroy is
    // recorded for the kept root.
    EXPECT_THAT(testing_support::entriesOf(journal, "onDestroy"), IsEmpty());
    EXPECT_THAT(testing_support::entriesOf(journal, "onDisable"), IsEmpty());
    EXPECT_EQ(engine.findByName("KeptChild"), &child);
    EXPECT_EQ(&kept.scene(), &engine.persistentScene());
    EXPECT_EQ(engine.scheduler().countFor(keeper, "later"), 1u);
    runFor(0.5);
    EXPECT_EQ(keeper.calls, 1);
    // 0.5 s is about 30 frames, and the frame of the load adds a step of its own, so the check is
    // a lower bound.
    EXPECT_GE(keeper.steps, 30);
    EXPECT_GE(std::count(journal.begin(), journal.end(), "Kept.onUpdate"), 30);
}

TEST_F(SceneLoadTest, NewSceneIsCreatedAtOnceAndStartedInTheNextFrame) {
    engine.loadSceneNow("Level");
    // No onStart is listed, since no frame has run yet.
    EXPECT_THAT(journal, ElementsAre("Level.onCreate", "Level.onEnable"));
    auto* hidden = engine.activeScene().findByName("Hidden");
    // The pointer is used on the next line, so a failed lookup has to end the test here.
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(SceneLoadTest, ABuilderFaultIsOneErrorLineAndTheSceneStillLoads) {
    // Throws after one object has been made, to show that what was built before the fault stays
    // and gets its hooks.
    engine.registerScene("Broken", [this](platform::Scene& s) {
        s.createObject("Before").addComponent<RecordingComponent>(journal, "Before");
        throw std::runtime_error("missing level data");
    });
    // The exception must not come out of this call; it ends up as a log line.
    engine.loadSceneNow("Broken");
    EXPECT_EQ(engine.activeScene().name(), "Broken");
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(engine.log().lines().back().text,
              "error: engine in building scene 'Broken': missing level data");
    EXPECT_THAT(journal, ElementsAre("Before.onCreate", "Before.onEnable"));
}

TEST_F(SceneLoadTest, BeginSceneDuringAFrameIsRefusedAndTheFrameGoesOn) {
    auto& a = object("A");
    auto& r = recorder(a, "A");
    recorder(object("B"), "B");
    // Replacing the scene here would free A while its own hook is running, and B's update would be
    // lost.
    r.when("onUpdate", [&] { engine.beginScene("Other"); });
    start();
    frame();
    // "Test" is the fixture's own scene.
    EXPECT_EQ(engine.activeScene().name(), "Test");
    EXPECT_EQ(testing_support::entriesOf(journal, "onUpdate"), (Journal{"A.onUpdate", "B.onUpdate"}));
    EXPECT_EQ(engine.log().errorCount(), 1u);
}

// ---- asynchronous loads ---------------------------------------------------

class AsyncLoadTest : public SceneLoadTest {
protected:
    // Keeps a component across loads that writes the load's progress in each routine step.
    struct Watcher : platform::Component {
        // Shared ownership lets the routine go on asking the load after the scene change it
        // describes.
        std::shared_ptr<platform::AsyncLoad> op;
        std::vector<float> seen;
        platform::Routine watch() {
            // The check comes before the record, so the final 1.0 is not written and the last
            // value seen is the one before completion.
            while (!op->isDone()) {
                seen.push_back(op->progress());
                co_await platform::NextFrame{};
            }
        }
    };
    Watcher& keptWatcher() {
        auto& w = object("Watcher").addComponent<Watcher>();
        // Without this the watcher would go with the old scene, and its routine would end before
        // the load was done.
        w.gameObject().dontDestroyOnLoad();
        return w;
    }
};

TEST_F(AsyncLoadTest, ProgressRisesToExactlyPointNineAndWaitsForActivation) {
    start();
    auto op = engine.loadSceneAsync("Level");
    // Set before a frame runs, so the load has no chance to activate first.
    op->allowSceneActivation = false;
    EXPECT_EQ(op->progress(), 0.0f);
    float last = 0.0f;
    for (int i = 0; i < 20; ++i) {
        frame();
        EXPECT_GE(op->progress(), last) << "never goes back";
        EXPECT_LE(op->progress(), 0.9f);
        last = op->progress();
    }
    // Compared exactly: a caller may wait for progress to equal 0.9f, so a value just below it
    // would not do.
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Test");

    // Allowed during a frame: the scene takes over at the end of that frame.
    auto& trigger = recorder(object("Trigger"), "Trigger");
    // Allowed from an update hook, so the load must look at the flag again at the end of the
    // frame, not just at its start.
    trigger.when("onUpdate", [&] { op->allowSceneActivation = true; });
    frame();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "Level");
}

TEST_F(AsyncLoadTest, APollingRoutineSeesPointNineForAFrameEvenWhenActivationIsAllowedFromTheStart) {
    auto& w = keptWatcher();
    start();
    // Must be set before startRoutine, because watch() runs at once and reads op.
    w.op = engine.loadSceneAsync("Level");
    ASSERT_TRUE(w.op->allowSceneActivation);
    w.startRoutine(w.watch());
    frames(20);
    EXPECT_TRUE(w.op->isDone());
    EXPECT_EQ(engine.activeScene().name(), "Level");
    ASSERT_FALSE(w.seen.empty());
    EXPECT_EQ(w.seen.front(), 0.0f);
    // The load may not jump from a lower value straight to done. A routine that waits for 0.9 must
    // get one step in which it sees it.
    EXPECT_EQ(w.seen.back(), 0.9f);
    for (std::size_t i = 1; i < w.seen.size(); ++i) EXPECT_GE(w.seen[i], w.seen[i - 1]);
    EXPECT_EQ(engine.sceneLoadCount(), 2u) << "the fixture's scene, then Level once";
}

TEST_F(AsyncLoadTest, ALoadOvertakenByAnotherSceneChangeIsCancelled) {
    start();
    auto first = engine.loadSceneAsync("Level");
    auto second = engine.loadSceneAsync("Menu");
    // Holds the second load back, so that the first one is sure to take over and overtake it.
    second->allowSceneActivation = false;
    ASSERT_TRUE(runner.runUntil([&] { return engine.activeScene().name() == "Level"; }, 30));
    EXPECT_TRUE(first->isDone());
    EXPECT_FALSE(first->cancelled());
    // Cancelled and done exclude each other here: the overtaken load is cancelled and does not
    // count as done.
    EXPECT_TRUE(second->cancelled());
    EXPECT_FALSE(second->isDone());

    auto overtaken = engine.loadSceneAsync("Level");
    overtaken->allowSceneActivation = false;
    frame();
    engine.loadScene("Menu");
    frame();
    EXPECT_EQ(engine.activeScene().name(), "Menu");
    EXPECT_TRUE(overtaken->cancelled()) << "a plain scene change overtakes it too";
    // Allowing activation after the cancellation must not bring the load back; Menu stays for the
    // next 20 frames.
    overtaken->allowSceneActivation = true;
    frames(20);
    EXPECT_EQ(engine.activeScene().name(), "Menu");
}

TEST_F(AsyncLoadTest, UnknownSceneNameIsOneErrorAndNeverCompletes) {
    start();
    // A usable handle comes back even for an unknown name. A caller that waits for isDone() alone
    // would wait forever, so it must look at cancelled() too.
    auto op = engine.loadSceneAsync("Nowhere");
    frames(10);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(op->cancelled());
    EXPECT_EQ(op->progress(), 0.0f);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_EQ(engine.activeScene().name(), "Test");
}

}  // namespace
