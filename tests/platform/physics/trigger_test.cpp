// Trigger volumes: enter, stay and exit on both sides, activation, kinematic and static movers.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/engine.h"
#include "platform/physics/mesh_collider.h"

namespace {

using physics_testing::Journal;
using physics_testing::PhysicsFixture;
using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerTest : public PhysicsFixture {
protected:
    // Lines of `journal` that start with `label`.
    Journal heard(const std::string& label) const {
        Journal out;
        for (const auto& line : journal) {
            // Matches at position 0 only, and the dot keeps a label from also picking up longer
            // labels that begin with it.
            if (line.rfind(label + ".", 0) == 0) out.push_back(line);
        }
        return out;
    }
    // Collapses runs of one line into "line x n".
    static Journal runs(const Journal& lines) {
        Journal out;
        // There is no increment here: the body jumps to the end of the run. Because j moves past
        // at least the line at i, the loop always advances.
        for (std::size_t i = 0; i < lines.size();) {
            std::size_t j = i;
            while (j < lines.size() && lines[j] == lines[i]) ++j;
            // A line that occurs once keeps its text without a count, so enter and exit can be
            // compared as they are.
            out.push_back(j - i == 1 ? lines[i] : lines[i] + " x" + std::to_string(j - i));
            i = j;
        }
        return out;
    }
};

// The half widths add up to 1 + 0.25 = 1.25, so the two touch while the crate's x is within that
// of 0. Steps 18 to 42 are 25 steps: the first gives the enter and the other 24 the stays. The
// exit comes in step 43.
TEST_F(TriggerTest, BodyDrivenThroughAVolumeGivesEnterStaysExitOnBothSides) {
    // Volume spans x in [-1, 1]; the crate's collider (0.5 wide, on a child) moves 0.1 per step from x = -3,
    // so it overlaps from step 18 (x = -1.2) to step 42 (x = 1.2) and is out at step 43 (x = 1.3).
    auto& zone = volume("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    auto& truck = object("Truck");
    truck.transform().setPosition({-3.0f, 0.0f, 0.0f});
    auto& rb = body(truck, false, false);
    auto& cab = object("Cab", &truck);
    cab.addComponent<platform::BoxCollider>().setSize({0.5f, 0.5f, 0.5f});
    record(zone, "Zone");
    record(truck, "Truck");
    record(cab, "Cab");
    start();
    rb.setVelocity({5.0f, 0.0f, 0.0f});

    std::vector<std::uint64_t> enterSteps;
    for (int i = 0; i < 50; ++i) {
        // Looks only at lines added by this step, so that the step count noted belongs to the
        // event.
        const std::size_t before = journal.size();
        steps(1);
        for (std::size_t k = before; k < journal.size(); ++k) {
            if (journal[k] == "Zone.enter(Cab)") enterSteps.push_back(world().stepCount());
        }
    }

    EXPECT_THAT(enterSteps, ElementsAre(18u));
    EXPECT_THAT(runs(heard("Zone")), ElementsAre("Zone.enter(Cab)", "Zone.stay(Cab) x24", "Zone.exit(Cab)"));
    // The collider's object and its body's object both hear it, with the zone as the other side.
    EXPECT_THAT(runs(heard("Cab")), ElementsAre("Cab.enter(Zone)", "Cab.stay(Zone) x24", "Cab.exit(Zone)"));
    EXPECT_THAT(runs(heard("Truck")),
                ElementsAre("Truck.enter(Zone)", "Truck.stay(Zone) x24", "Truck.exit(Zone)"));
}

// A new scene is built for each way of leaving, and the journal is emptied so that lines from the
// case before do not count. Going away must be silent for both sides; on return the pair counts as
// new, with an enter first and a stay in the second step.
TEST_F(TriggerTest, LeavingTheWorldInsideSendsNoExitAndComingBackSendsEnter) {
    enum class Away { DeactivateBody, DeactivateZone, DisableCollider };
    for (Away away : {Away::DeactivateBody, Away::DeactivateZone, Away::DisableCollider}) {
        SCOPED_TRACE(static_cast<int>(away));
        journal.clear();
        engine.beginScene("Case");
        auto& zone = volume("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
        auto& crate = box("Crate", {0.0f, 0.0f, 0.0f});
        body(crate, false, false);
        record(zone, "Zone");
        record(crate, "Crate");
        start();
        steps(3);
        // Three steps give one enter and two stays, and in each step the zone hears before the
        // crate.
        ASSERT_THAT(runs(journal), ElementsAre("Zone.enter(Crate)", "Crate.enter(Zone)", "Zone.stay(Crate)",
                                               "Crate.stay(Zone)", "Zone.stay(Crate)", "Crate.stay(Zone)"));
        journal.clear();

        // Undoes exactly what it did when called with false, so one sequence serves the three
        // cases.
        auto setAway = [&](bool gone) {
            switch (away) {
                case Away::DeactivateBody:
                    crate.setActive(!gone);
                    break;
                case Away::DeactivateZone:
                    zone.setActive(!gone);
                    break;
                case Away::DisableCollider:
                    crate.getComponent<platform::BoxCollider>()->setEnabled(!gone);
                    break;
            }
        };
        setAway(true);
        steps(5);
        EXPECT_THAT(journal, IsEmpty()) << "no exit";

        setAway(false);
        steps(2);
        EXPECT_THAT(journal, ElementsAre("Zone.enter(Crate)", "Crate.enter(Zone)", "Zone.stay(Crate)",
                                         "Crate.stay(Zone)"));
    }
}

TEST_F(TriggerTest, DestroyedInsideSendsNoExit) {
    auto& zone = volume("Zone", {0.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    auto& crate = box("Crate", {0.0f, 0.0f, 0.0f});
    body(crate, false, false);
    record(zone, "Zone");
    start();
    steps(2);
    engine.destroy(crate);
    journal.clear();
    steps(3);
    EXPECT_THAT(journal, IsEmpty());
    // The zone is a collider without a body, so the count falls to zero once the crate's body has
    // left the world.
    EXPECT_EQ(world().bodyCount(), 0u);
}

// A pair is reported when at least one side has a body, even a kinematic one, and even if both
// sides are volumes. Two colliders without bodies are not, however they move. The stays are one
// fewer than the steps of overlap, since the first step gives the enter: 25 steps through the box
// give 24, and 5 through the flat mesh give 4.
TEST_F(TriggerTest, MoversAndVolumesOfEveryKindMeetWhenOneSideHasABody) {
    // Traffic: cars are kinematic bodies moved along paths, each with a volume riding on it. The mover (0.5
    // m) goes 0.1 m a step from x = -3: through a 2 m box it overlaps for steps 18 to 42, through a flat mesh
    // across x = 0 for steps 28 to 32.
    enum class Mover { Kinematic, KinematicVolume, Static };
    enum class Zone { Static, OnKinematicBody, Mesh };
    struct Case {
        const char* name;
        Mover mover;
        Zone zone;
        int stays;  // -1: never meet
    };
    const Case cases[] = {
        {"KinematicThroughStaticVolume", Mover::Kinematic, Zone::Static, 24},
        {"KinematicThroughCarVolume", Mover::Kinematic, Zone::OnKinematicBody, 24},
        {"CarVolumeThroughStaticVolume", Mover::KinematicVolume, Zone::Static, 24},
        {"StaticColliderThroughCarVolume", Mover::Static, Zone::OnKinematicBody, 24},
        {"KinematicThroughMeshVolume", Mover::Kinematic, Zone::Mesh, 4},
        {"StaticColliderThroughStaticVolume", Mover::Static, Zone::Static, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        engine.beginScene(c.name);
        platform::GameObject* zone = nullptr;
        if (c.zone == Zone::Mesh) {
            zone = &object("Zone");
            auto& mesh = zone->addComponent<platform::MeshCollider>();
            // A 2 m square standing in the plane x = 0, without thickness, so the mover's own half
            // width of 0.25 decides how long they touch.
            mesh.setMesh({{0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}}, {0, 1, 2, 0, 2, 3});
            mesh.setTrigger(true);
        } else {
            zone = &volume("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
        }
        if (c.zone == Zone::OnKinematicBody) body(*zone, true);
        auto& mover = box("Mover", {-3.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
        if (c.mover != Mover::Static) body(mover, true);
        // Now both sides are triggers, like one car's volume driving through another volume.
        if (c.mover == Mover::KinematicVolume) mover.getComponent<platform::BoxCollider>()->setTrigger(true);
        record(*zone, "Zone");
        record(mover, "Mover");
        start();
        // Sixty steps carry the mover from x = -3 to 3, far enough past the last overlap for the
        // exit to be heard.
        for (int i = 0; i < 60; ++i) {
            // Moved before the step, so step n sees it at x = -3 + 0.1n.
            mover.transform().translate({0.1f, 0.0f, 0.0f}, platform::Space::World);
            steps(1);
        }
        if (c.stays < 0) {
            EXPECT_THAT(journal, IsEmpty());
            continue;
        }
        const std::string stays = " x" + std::to_string(c.stays);
        EXPECT_THAT(runs(heard("Zone")),
                    ElementsAre("Zone.enter(Mover)", "Zone.stay(Mover)" + stays, "Zone.exit(Mover)"));
        EXPECT_THAT(runs(heard("Mover")),
                    ElementsAre("Mover.enter(Zone)", "Mover.stay(Zone)" + stays, "Mover.exit(Zone)"));
    }
}

// A checkpoint switches itself off on entry; the truck still hears its entry, and nobody an exit.
class SwitchOffOnEnter : public platform::Component {
public:
    // Runs in the middle of delivering the entry, which is what makes the order of components on
    // the zone matter.
    void onTriggerEnter(platform::Collider&) override { gameObject().setActive(false); }
};

TEST_F(TriggerTest, VolumeThatSwitchesItselfOffOnEntryStillReachesTheOtherSide) {
    auto& zone = volume("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // Added before the recorder so that the zone is already off when the recorder's turn comes.
    zone.addComponent<SwitchOffOnEnter>();
    record(zone, "Zone");
    auto& crate = box("Crate", {0.0f, 0.0f, 0.0f});
    body(crate, false, false);
    record(crate, "Crate");
    start();
    steps(5);
    // One line after five steps: the crate's own entry arrives, and neither stays nor an exit
    // follow.
    EXPECT_THAT(journal, ElementsAre("Crate.enter(Zone)"))
        << "the zone's recorder comes after the switch and hears nothing more";
    EXPECT_FALSE(zone.activeInHierarchy());
}

// Fails in the hook itself, to show what becomes of the hooks due after it.
class Throws : public platform::Component {
public:
    void onTriggerEnter(platform::Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(TriggerTest, EventsAreDeliveredAfterTheStepUnderTheFaultCatch) {
    auto& zone = volume("Zone", {0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f});
    // Comes before the recorder on the same object; in the other order the recorder would hear the
    // entry even if a throw stopped the rest.
    zone.addComponent<Throws>();
    record(zone, "Zone");
    auto& crate = box("Crate", {0.0f, 0.0f, 0.0f});
    body(crate, false, false);
    start();
    steps(2);
    EXPECT_THAT(journal, ElementsAre("Zone.enter(Crate)", "Zone.stay(Crate)")) << "the next hook still runs";
    // The fault is logged with the component, object and hook it came from, and once only, as the
    // second step brings a stay and not another entry.
    EXPECT_EQ(engine.log().count("error: Throws on 'Zone' in onTriggerEnter: boom"), 1u)
        << ::testing::PrintToString(engine.log().texts());
}

}  // namespace
