// Lifecycle of components: creation, enable, start, disable and destruction as
// objects are loaded, activated, deactivated and destroyed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "recording_component.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::Journal;
using testing_support::RecordingComponent;

// The tests attach recorders to objects, and each recorder writes its label and the hook's name
// into the shared `journal`. Objects made before `start()` belong to a scene that is still being
// built, while later calls act on the live scene. The journal is cleared between steps so that
// each expectation lists only what the last step caused.
class ActivationTest : public testing_support::RecordingFixture {
protected:
    // Fixed-step entries are kept out of the journal, so the exact lists below need to name only
    // the hooks under test.
    ActivationTest() { recordFixedSteps = false; }
};

TEST_F(ActivationTest, LoadCreatesAndEnablesInSceneOrderThenStartsBeforeTheFirstUpdate) {
    auto& a = object("A");
    auto& child = object("A1", &a);
    auto& b = object("B");
    // Recorders are attached in the order B, A, A1, while the hooks are expected as A, A1, B. The
    // order therefore comes from the object tree, parent before child, and not from the order of
    // attachment.
    recorder(b, "B");
    recorder(a, "A");
    recorder(child, "A1");
    EXPECT_THAT(journal, IsEmpty()) << "nothing runs before the scene is live";

    start();
    EXPECT_THAT(journal, ElementsAre("A.onCreate", "A.onEnable", "A1.onCreate", "A1.onEnable", "B.onCreate",
                                     "B.onEnable"));
    journal.clear();

    // Each phase covers the whole scene before the next begins: all starts, then all updates, then
    // all late updates.
    EXPECT_THAT(frameJournal(),
                ElementsAre("A.onStart", "A1.onStart", "B.onStart", "A.onUpdate", "A1.onUpdate", "B.onUpdate",
                            "A.onLateUpdate", "A1.onLateUpdate", "B.onLateUpdate"));
    EXPECT_THAT(frameJournal(), ElementsAre("A.onUpdate", "A1.onUpdate", "B.onUpdate", "A.onLateUpdate",
                                            "A1.onLateUpdate", "B.onLateUpdate"));
}

TEST_F(ActivationTest, ObjectInactiveAtLoadIsCreatedAtItsFirstActivation) {
    auto& a = object("A");
    recorder(a, "A");
    a.setActive(false);
    start();
    // Several frames run first, to show that creation waits for the activation itself and not just
    // for a frame.
    frames(3);
    EXPECT_THAT(journal, IsEmpty());

    a.setActive(true);
    EXPECT_THAT(journal, ElementsAre("A.onCreate", "A.onEnable"));
    journal.clear();
    EXPECT_THAT(frameJournal(), ElementsAre("A.onStart", "A.onUpdate", "A.onLateUpdate"));
}

TEST_F(ActivationTest, ChildOfAnInactiveParentIsCreatedWhenTheParentActivates) {
    auto& parent = object("P");
    auto& child = object("C", &parent);
    recorder(child, "C");
    parent.setActive(false);
    start();
    frame();
    // The child's own flag stays true. Only the combined state, which depends on its ancestors
    // too, is false.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_THAT(journal, IsEmpty());

    parent.setActive(true);
    // Activating the parent creates the child's component within the call, before another frame
    // runs.
    EXPECT_THAT(journal, ElementsAre("C.onCreate", "C.onEnable"));
}

TEST_F(ActivationTest, DeactivationSendsDisableAndReactivationOnlyEnable) {
    auto& a = object("A");
    recorder(a, "A");
    start();
    frame();
    journal.clear();

    a.setActive(false);
    EXPECT_THAT(journal, ElementsAre("A.onDisable"));
    // An inactive object stays in the scene but drops out of the frame walk.
    EXPECT_THAT(frameJournal(), IsEmpty()) << "no per-frame hooks while inactive";

    journal.clear();
    a.setActive(true);
    EXPECT_THAT(journal, ElementsAre("A.onEnable"));
    journal.clear();
    EXPECT_THAT(frameJournal(), ElementsAre("A.onUpdate", "A.onLateUpdate")) << "start runs only once";
}

TEST_F(ActivationTest, ParentDeactivationDisablesTheWholeTree) {
    auto& parent = object("P");
    auto& child = object("C", &parent);
    recorder(parent, "P");
    recorder(child, "C");
    start();
    frame();
    journal.clear();

    parent.setActive(false);
    // The parent comes first both when disabling and when enabling again, so the order is not
    // reversed on the way down.
    EXPECT_THAT(journal, ElementsAre("P.onDisable", "C.onDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    journal.clear();
    parent.setActive(true);
    EXPECT_THAT(journal, ElementsAre("P.onEnable", "C.onEnable"));
}

TEST_F(ActivationTest, HooksSeeTheObjectInactiveWhileItIsBeingDisabled) {
    auto& a = object("A");
    auto& r = recorder(a, "A");
    // Starts as true so that the test also fails if the hook never runs.
    bool activeInDisable = true;
    r.when("onDisable", [&] { activeInDisable = a.activeInHierarchy(); });
    start();
    a.setActive(false);
    EXPECT_FALSE(activeInDisable);
}

TEST_F(ActivationTest, StartRunsOnceEvenWhenDisabledAndEnabledBeforeIt) {
    auto& a = object("A");
    auto& r = recorder(a, "A");
    start();
    // Disabled after creation but before the first frame, so the start is still owed when the
    // frame passes.
    r.setEnabled(false);
    frame();
    EXPECT_THAT(testing_support::entriesOf(journal, "onStart"), IsEmpty())
        << "a disabled component is not started";

    r.setEnabled(true);
    frames(3);
    // Both ways of switching off and on are tried after the start: the component's own flag and
    // the object's. Neither may bring a second start or a second creation.
    r.setEnabled(false);
    r.setEnabled(true);
    a.setActive(false);
    a.setActive(true);
    frames(2);
    EXPECT_THAT(testing_support::entriesOf(journal, "onStart"), ElementsAre("A.onStart"));
    EXPECT_THAT(testing_support::entriesOf(journal, "onCreate"), ElementsAre("A.onCreate"));
}

TEST_F(ActivationTest, DisabledComponentIsCreatedButNotEnabledAndGetsNoUpdates) {
    auto& a = object("A");
    auto& r = recorder(a, "A");
    r.setEnabled(false);
    start();
    frame();
    // Creation depends on the object being active, while enabling and starting depend on the
    // component's own flag as well.
    EXPECT_THAT(journal, ElementsAre("A.onCreate"));
    journal.clear();

    r.setEnabled(true);
    EXPECT_THAT(journal, ElementsAre("A.onEnable"));
    journal.clear();
    EXPECT_THAT(frameJournal(), ElementsAre("A.onStart", "A.onUpdate", "A.onLateUpdate"));
}

TEST_F(ActivationTest, ComponentAddedToAnActiveObjectIsCreatedAndEnabledAtOnce) {
    auto& a = object("A");
    start();
    frame();
    // The scene is already live, so both hooks run inside the call that adds the component. Only
    // the start waits for the next frame.
    recorder(a, "Late");
    EXPECT_THAT(journal, ElementsAre("Late.onCreate", "Late.onEnable"));
    journal.clear();
    EXPECT_THAT(frameJournal(), ElementsAre("Late.onStart", "Late.onUpdate", "Late.onLateUpdate"));
}

TEST_F(ActivationTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    auto& a = object("A");
    auto& spawner = recorder(a, "A");
    auto& b = object("B");
    // The handler swaps itself for an empty one after its first run. Otherwise each later update
    // would add another recorder and the second frame's list would not match.
    spawner.when("onUpdate", [&] {
        recorder(b, "New");
        spawner.when("onUpdate", [] {});
    });
    start();
    journal.clear();
    frame();
    // The new component gets neither an update nor a late update in the frame that created it,
    // although B comes after A in scene order.
    EXPECT_THAT(journal,
                ElementsAre("A.onStart", "A.onUpdate", "New.onCreate", "New.onEnable", "A.onLateUpdate"))
        << "a component created in this frame's walk waits for its start";
    journal.clear();
    // The start comes ahead of A's update as well, because starts run before the updates of the
    // whole scene.
    EXPECT_THAT(frameJournal(), ElementsAre("New.onStart", "A.onUpdate", "New.onUpdate", "A.onLateUpdate",
                                            "New.onLateUpdate"));
}

TEST_F(ActivationTest, ComponentAddedToAnInactiveObjectWaitsForActivation) {
    auto& a = object("A");
    a.setActive(false);
    start();
    // The scene is live here, but the inactive object holds back creation just as it does at load.
    recorder(a, "A");
    frame();
    EXPECT_THAT(journal, IsEmpty());
    a.setActive(true);
    EXPECT_THAT(journal, ElementsAre("A.onCreate", "A.onEnable"));
}

TEST_F(ActivationTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& a = object("A");
    auto& b = object("B");
    auto& c = object("C");
    recorder(a, "A");
    auto& killer = recorder(b, "B");
    recorder(c, "C");
    start();
    frame();
    journal.clear();
    // Destroying from inside an update splits the work in two: the disable hooks run within the
    // call, while the destroy hooks and the removal wait until the late updates are over.
    killer.when("onUpdate", [&] {
        engine.destroy(a);
        engine.destroy(c);
        // Inactive at once, still there until the frame ends.
        EXPECT_FALSE(a.activeInHierarchy());
        EXPECT_TRUE(a.destroyPending());
        // All three objects still count, so references held by code running later in this frame
        // stay valid.
        EXPECT_EQ(scene().objectCount(), 3u);
        // The handler must not run again: `a` and `c` are gone after this frame, and its captured
        // references would dangle.
        killer.when("onUpdate", [] {});
    });
    // A comes before B in scene order, so its update already ran; C's must not run at all.
    EXPECT_THAT(frameJournal(), ElementsAre("A.onUpdate", "B.onUpdate", "A.onDisable", "C.onDisable",
                                            "B.onLateUpdate", "A.onDestroy", "C.onDestroy"));
    EXPECT_EQ(scene().objectCount(), 1u);
    EXPECT_EQ(scene().findByName("A"), nullptr);
    journal.clear();
    EXPECT_THAT(frameJournal(), ElementsAre("B.onUpdate", "B.onLateUpdate"));
}

TEST_F(ActivationTest, DestroyingTwiceRunsDestructionHooksOnce) {
    auto& a = object("A");
    recorder(a, "A");
    start();
    engine.destroy(a);
    engine.destroy(a);
    frame();
    // The object is inactive before its first frame, so neither a start nor an update appears. The
    // second request adds no entry of its own.
    EXPECT_THAT(journal, ElementsAre("A.onCreate", "A.onEnable", "A.onDisable", "A.onDestroy"));
}

TEST_F(ActivationTest, DestroyingAnInactiveObjectSendsNoDisable) {
    auto& a = object("A");
    recorder(a, "A");
    start();
    a.setActive(false);
    journal.clear();
    engine.destroy(a);
    frame();
    // The disable hook was already sent by the deactivation and is not repeated on destruction.
    EXPECT_THAT(journal, ElementsAre("A.onDestroy"));
}

TEST_F(ActivationTest, NeverCreatedComponentGetsNoDestructionHook) {
    auto& a = object("A");
    recorder(a, "A");
    a.setActive(false);
    start();
    engine.destroy(a);
    frame();
    // Hooks come in pairs: a component that never had its creation hook gets no destruction hook,
    // though its object is still removed.
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(ActivationTest, DestroyingAParentDestroysItsChildren) {
    auto& parent = object("P");
    auto& child = object("C", &parent);
    auto& grandChild = object("G", &child);
    recorder(parent, "P");
    recorder(child, "C");
    recorder(grandChild, "G");
    // The grandchild is inactive from the start and so never created. It must leave no entry in
    // the journal, yet still be removed with the tree.
    grandChild.setActive(false);
    start();
    journal.clear();
    engine.destroy(parent);
    // The call comes between frames here, and the disable hooks still run at once, down the tree.
    // Only destruction waits for the next frame.
    EXPECT_THAT(journal, ElementsAre("P.onDisable", "C.onDisable"));
    journal.clear();
    frame();
    EXPECT_THAT(journal, ElementsAre("P.onDestroy", "C.onDestroy"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(ActivationTest, DestroyingAComponentKeepsItsObject) {
    auto& a = object("A");
    auto& first = recorder(a, "First");
    recorder(a, "Second");
    start();
    frame();
    journal.clear();
    engine.destroy(first);
    EXPECT_THAT(journal, ElementsAre("First.onDisable"));
    // The lookup already skips the component waiting for destruction and returns the next of its
    // type, even though the frame has not ended.
    EXPECT_EQ(a.getComponent<RecordingComponent>()->label(), "Second")
        << "a destroyed component is not found";
    journal.clear();
    // The destroyed component gets no more updates, and its destruction hook comes after the late
    // updates of the components that remain.
    EXPECT_THAT(frameJournal(), ElementsAre("Second.onUpdate", "Second.onLateUpdate", "First.onDestroy"));
    EXPECT_EQ(a.components().size(), 1u);
}

TEST_F(ActivationTest, DestroyingAnotherObjectOfTheTreeFromItsDestructionHookIsSafe) {
    // The child's destroy is queued while its parent's tree is being freed.
    auto& parent = object("P");
    auto& child = object("C", &parent);
    auto& r = recorder(parent, "P");
    recorder(child, "C");
    // By the time this hook runs, the child is already due to go with its parent, so the request
    // names an object that is being removed.
    r.when("onDestroy", [&] { engine.destroy(child); });
    start();
    engine.destroy(parent);
    frame();
    // A second frame gives a request left over from the first the chance to act. The child must
    // still have just one destruction entry.
    frame();
    EXPECT_THAT(testing_support::entriesOf(journal, "onDestroy"), ElementsAre("P.onDestroy", "C.onDestroy"));
    EXPECT_EQ(scene().objectCount(), 0u);
}

TEST_F(ActivationTest, ObjectDestroyedWhileItsSceneIsBeingBuiltGoesAfterTheFirstFrame) {
    auto& a = object("A");
    recorder(a, "A");
    // Destroyed before the scene goes live, so `start()` finds an object it must pass over. No
    // hook runs, but the object still has to be removed.
    engine.destroy(a);
    start();
    EXPECT_THAT(journal, IsEmpty()) << "a destroyed object is never created";
    frame();
    EXPECT_EQ(scene().objectCount(), 0u);
}

}  // namespace
