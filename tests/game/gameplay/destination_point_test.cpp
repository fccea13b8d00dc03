// Contacts in a level, through the physics layer: cargo boxes falling to the ground, the truck
// hitting an end barrier or an obstacle, and anything else touching them. Then the accident
// sequence for each truck and the one-time completion.

#include "game/gameplay/destination_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using platform::Vec3;
using tanker::GameConstants;

// Builds the level's objects on top of the gameplay scene and brings about contacts by dropping
// crates or pushing the truck, so the component is reached through the physics step and not by a
// direct call. Its helpers also undo a failure, which lets one test provoke several.
class DestinationPointTest : public GameplayScene {
protected:
    DestinationPointTest() {
        // Every truck number plays with the scene's one truck; trucks 1 to 3 have a wreck.
        levelManager->Car2 = *truck;
        levelManager->Car3 = *truck;
        levelManager->Car4 = *truck;
        for (int n = 2; n <= 4; ++n) levelManager->winCamera.push_back(*winCam);
        for (int n = 1; n <= 3; ++n) {
            // The wrecks start switched off and go into both lists in the same order, so truck n
            // has its wreck at index n - 1. Truck 1 finds AccidentTruck1 at index 0.
            auto& wreck = object("AccidentTruck" + std::to_string(n));
            wreck.setActive(false);
            wrecks.push_back(&wreck);
            levelManager->accidentTrucks.push_back(wreck);
        }
    }

    // A static block standing on the ground with its middle at (x, z).
    tanker::DestinationPoint& block(const std::string& name, const std::string& tag, float x, float z,
                                    Vec3 size = {3.0f, 3.0f, 1.0f}) {
        auto& o = object(name);
        o.setTag(tag);
        // Half the height puts the underside at ground level: the default block is 3 m high and
        // has its middle at 1.5 m.
        o.transform().setPosition({x, size.y / 2.0f, z});
        o.addComponent<platform::BoxCollider>().setSize(size);
        return o.addComponent<tanker::DestinationPoint>();
    }
    // A loose 1 m crate held `height` m above the ground at (x, z) until it is let go.
    platform::GameObject& crate(const std::string& name, const std::string& tag, float x, float z,
                                float height) {
        auto& o = object(name);
        o.setTag(tag);
        // The position is the crate's middle, so half its 1 m edge is added. A height of 2 puts
        // the middle at 2.5 m and the underside at 2 m.
        o.transform().setPosition({x, height + 0.5f, z});
        o.addComponent<platform::BoxCollider>().setSize({1.0f, 1.0f, 1.0f});
        o.addComponent<platform::Rigidbody>().setMass(20.0f);
        return o;
    }
    // Lifts a body `height` m above where it rests, at rest, to fall again.
    void lift(platform::GameObject& o, float height) {
        auto& body = o.requireComponent<platform::Rigidbody>();
        body.setVelocity(Vec3{0.0f});
        body.setAngularVelocity(Vec3{0.0f});
        o.transform().setPosition(o.transform().position() + Vec3{0.0f, height, 0.0f});
    }
    // Rolls the truck, facing +z, into the front of the block at (x, z) from 4 m short of it.
    void driveTruckInto(const tanker::DestinationPoint& target) {
        const Vec3 p = target.transform().position();
        // A failure at an end barrier switches the truck off, so a second run has to switch it on
        // again. The body must also be non-kinematic for the velocity set below to carry it.
        truck->setActive(true);
        truckBody->setKinematic(false);
        truck->transform().setRotation(platform::kIdentity);
        truck->transform().setPosition({p.x, kTruckStart.y, p.z - 9.0f});
        truckBody->setAngularVelocity(Vec3{0.0f});
        // At 8 m/s the 4 m gap takes about half a second, so the one second played below leaves
        // room for the contact to be reported.
        truckBody->setVelocity({0.0f, 0.0f, 8.0f});
        play(1.0);
    }
    // Back to where the truck started, clear of everything.
    void parkTruck() {
        truckBody->setVelocity(Vec3{0.0f});
        truck->transform().setPosition(kTruckStart);
        // A few frames away from the block let the physics step end the contact, so the next run
        // into the same block counts as a new one.
        play(0.2);
    }
    // Lets a failed level go on, so that a later failure can be seen.
    void clearFailure() {
        // Only the manager's guard is reset here. A component's own oneTimeCheck stays as it was,
        // and that is how the tests tell the two guards apart.
        gpm->oneTimeCheck = false;
        levelFailPanel->setActive(false);
        engine.time().setTimeScale(1.0f);
    }
    // Both signs are needed: the manager has accepted the failure and the player can see its
    // panel.
    bool failed() { return gpm->oneTimeCheck && levelFailPanel->activeSelf(); }
    // Frames of 1/60 s, counted rather than timed: a failure stops game time.
    void play(double seconds) { frames(static_cast<int>(seconds * 60.0)); }

    std::vector<platform::GameObject*> wrecks;
};

// ---- the contact rules ---------------------------------------------------------------

struct ContactCase {
    const char* self;   // the tag of the object with the component
    const char* other;  // the tag of what falls on it
    // Whether the contact ends the level.
    bool fails;
    // Whether the contact adds one to the shared hit count.
    bool hits;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ContactCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.self << " touched by " << c.other;
}

class ContactRuleTest : public DestinationPointTest, public testing::WithParamInterface<ContactCase> {};

TEST_P(ContactRuleTest, ActsOnlyOnItsOwnPairOfTags) {
    const ContactCase& cc = GetParam();
    // A flat pad, 1 m high and 3 m square, so that the crate lands on top of it. The crate starts
    // with its underside at 2 m and falls 1 m, well within the 1.5 s played.
    tanker::DestinationPoint& target = block("Target", cc.self, 30.0f, 30.0f, {3.0f, 1.0f, 3.0f});
    crate("Faller", cc.other, 30.0f, 30.0f, 2.0f);
    startDriving();
    play(1.5);

    EXPECT_EQ(engine.log().count("Script : Faller"), 1u) << "one line for the contact, whatever the tags";
    EXPECT_EQ(failed(), cc.fails);
    EXPECT_EQ(GameConstants::hitCount, cc.hits ? 1 : 0);
    EXPECT_EQ(hitCountText->text, cc.hits ? "1/3" : "0/3");
    // A box marks itself once it has failed the level. An end barrier fails the level too but
    // leaves its flag unset, so the tag has to be part of the expectation.
    EXPECT_EQ(target.oneTimeCheck, std::string(cc.self) == "box" && cc.fails);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// The tags are compared with their case: "ground" and "player" do nothing where "Ground" and
// "Player" act. The last row turns the box rule round, showing that a component on the ground
// ignores a box landing on it.
INSTANTIATE_TEST_SUITE_P(
    Tags, ContactRuleTest,
    testing::Values(ContactCase{"box", "Ground", true, false}, ContactCase{"box", "Player", false, false},
                    ContactCase{"box", "ground", false, false}, ContactCase{"End", "Player", true, false},
                    ContactCase{"End", "traffic", false, false}, ContactCase{"End", "player", false, false},
                    ContactCase{"Env", "Player", false, true}, ContactCase{"Env", "box", false, false},
                    ContactCase{"Untagged", "Player", false, false},
                    ContactCase{"Ground", "box", false, false}));

// The rock is untagged, so no rule applies to it, yet each landing is logged. Lying on the post
// for many frames adds no line, since the count after two landings is exactly two.
TEST_F(DestinationPointTest, EveryContactIsLoggedWithTheOtherObjectsName) {
    tanker::DestinationPoint& post = block("Post", "Env", 30.0f, 30.0f, {3.0f, 1.0f, 3.0f});
    platform::GameObject& rock = crate("Rock", "Untagged", 30.0f, 30.0f, 1.0f);
    startDriving();
    play(1.5);
    lift(rock, 1.0f);
    play(1.5);
    driveTruckInto(post);
    EXPECT_EQ(engine.log().count("Script : Rock"), 2u);
    EXPECT_EQ(engine.log().count("Script : Truck"), 1u);
}

// ---- cargo boxes, end barriers, obstacles -------------------------------------------

TEST_F(DestinationPointTest, ABoxFailsTheLevelOnceHoweverOftenItTouchesTheGround) {
    platform::GameObject& box1 = crate("Drum1", "box", 30.0f, 30.0f, 2.0f);
    auto& first = box1.addComponent<tanker::DestinationPoint>();
    platform::GameObject& box2 = crate("Drum2", "box", 40.0f, 30.0f, 40.0f);
    // Gravity does not move a kinematic body, so the second box stays in the air until the test
    // lets it go. Otherwise it could land too and spoil the counts for the first.
    box2.requireComponent<platform::Rigidbody>().setKinematic(true);
    box2.addComponent<tanker::DestinationPoint>();
    startDriving();
    play(1.5);
    ASSERT_TRUE(failed());
    EXPECT_TRUE(first.oneTimeCheck);
    EXPECT_EQ(gpm->failureCause(), tanker::FailureCause::CargoBox);

    clearFailure();
    lift(box1, 2.0f);
    play(1.5);
    // Both lines come from the first box, as the second has not landed yet. This proves that the
    // missing failure is due to the box's own flag and not to a missing contact.
    EXPECT_EQ(engine.log().count("Script : Ground"), 2u) << "it touched the ground again";
    EXPECT_FALSE(failed()) << "the same box does not fail the level twice";

    box2.requireComponent<platform::Rigidbody>().setKinematic(false);
    box2.transform().setPosition({40.0f, 2.5f, 30.0f});
    play(1.5);
    EXPECT_TRUE(failed()) << "another box calls the failure again";
}

TEST_F(DestinationPointTest, TheTruckHittingAnEndBarrierFailsTheLevelEveryTime) {
    tanker::DestinationPoint& barrier = block("EndBarrier", "End", 30.0f, 30.0f);
    startDriving();
    driveTruckInto(barrier);
    ASSERT_TRUE(failed());
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_EQ(gpm->failureCause(), tanker::FailureCause::Accident);

    // With the manager's guard cleared, nothing but a flag on the barrier could hold back the
    // second failure.
    clearFailure();
    parkTruck();
    driveTruckInto(barrier);
    EXPECT_TRUE(failed()) << "the barrier has no guard of its own";
    EXPECT_EQ(engine.log().count("Script : Truck"), 2u);
}

// The cone and the barrel are hit in turn, so a counter kept by each obstacle would read 1, 1, 2,
// 2 where the shared one reads 1, 2, 3, 4.
TEST_F(DestinationPointTest, HitsOnEveryObstacleShareOneCounter) {
    tanker::DestinationPoint& cone = block("Cone", "Env", 30.0f, 30.0f);
    tanker::DestinationPoint& barrel = block("Barrel", "Env", -30.0f, 30.0f);
    startDriving();
    struct Hit {
        tanker::DestinationPoint* obstacle;
        const char* shown;
        bool coneDone, barrelDone;
    };
    // From the third hit on, the obstacle hit marks itself as having reported.
    const Hit hits[] = {{&cone, "1/3", false, false},
                        {&barrel, "2/3", false, false},
                        {&cone, "3/3", true, false},
                        {&barrel, "4/3", true, true}};
    int n = 0;
    for (const Hit& h : hits) {
        SCOPED_TRACE(h.shown);
        driveTruckInto(*h.obstacle);
        parkTruck();
        EXPECT_EQ(GameConstants::hitCount, ++n);
        EXPECT_EQ(hitCountText->text, h.shown);
        EXPECT_EQ(cone.oneTimeCheck, h.coneDone);
        EXPECT_EQ(barrel.oneTimeCheck, h.barrelDone);
    }
    EXPECT_FALSE(failed()) << "hits end nothing";
    // LevelComplete looks at the same flag that the third hit set on the cone, so an obstacle that
    // has reported its hits can no longer complete the level.
    cone.LevelComplete();
    EXPECT_FALSE(levelCompletePanel->activeSelf()) << "a marked obstacle no longer completes the level";
}

// ---- the accident ----------------------------------------------------------------------

struct AccidentCase {
    int truck;
    int wreck;  // index in accidentTrucks, -1 for none
};
void PrintTo(const AccidentCase& c, std::ostream* os) {
    *os << "truck " << c.truck;
}

class AccidentTest : public DestinationPointTest, public testing::WithParamInterface<AccidentCase> {};

TEST_P(AccidentTest, ShowsTheTrucksWreckAndFailsThreeSecondsLater) {
    GameConstants::activeCharacter = GetParam().truck;
    auto& trigger = object("AccidentSpot").addComponent<tanker::DestinationPoint>();
    startDriving();
    play(0.5);
    // A place and a heading that differ from the start, so that a camera left at its default pose
    // cannot pass for one moved to the truck.
    truck->transform().setPosition({12.0f, kTruckStart.y, -7.0f});
    truck->transform().setEulerAngles({0.0f, 35.0f, 0.0f});
    frame();
    const Vec3 at = truck->transform().position();
    const platform::Quat facing = truck->transform().rotation();

    // No frame runs between this call and the checks below, so the switch of truck, cameras and
    // canvas must happen within the call itself. Only the failure comes later.
    ASSERT_TRUE(trigger.callOperation("startScene"));
    const double t0 = now();
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_TRUE(accidentCam->activeSelf());
    EXPECT_FALSE(mainCanvas->activeSelf());
    const Vec3 cam = accidentCam->transform().position();
    EXPECT_FLOAT_EQ(cam.x, at.x);
    EXPECT_FLOAT_EQ(cam.y, at.y);
    EXPECT_FLOAT_EQ(cam.z, at.z);
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. A result of 1 means equal orientation.
    EXPECT_NEAR(std::abs(glm::dot(accidentCam->transform().rotation(), facing)), 1.0f, 1e-5f);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(wrecks[static_cast<std::size_t>(i)]->activeSelf(), i == GetParam().wreck);

    // This plays 177 frames of 1/60 s, three short of the 180 that make 3 s. The loop below then
    // has ten frames in which to see the failure.
    play(3.0 - 0.05);
    EXPECT_FALSE(failed());
    ASSERT_TRUE(runner.runUntil([&] { return failed(); }, 10));
    EXPECT_NEAR(now() - t0, 3.0, 0.02);
    EXPECT_EQ(gpm->failureCause(), tanker::FailureCause::Accident);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// Trucks 4 and 5 have no wreck. Their index of -1 matches none of the three, so every wreck must
// stay off while the camera change and the failure still take place.
INSTANTIATE_TEST_SUITE_P(ChosenTruck, AccidentTest,
                         testing::Values(AccidentCase{1, 0}, AccidentCase{2, 1}, AccidentCase{3, 2},
                                         AccidentCase{4, -1}, AccidentCase{5, -1}));

// ---- completion ------------------------------------------------------------------------

TEST_F(DestinationPointTest, LevelCompleteCompletesTheLevelOnce) {
    GameConstants::activeLevel = 3;
    auto& goal = object("Goal").addComponent<tanker::DestinationPoint>();
    startDriving();
    ASSERT_TRUE(goal.callOperation("LevelComplete"));
    ASSERT_TRUE(levelCompletePanel->activeSelf());
    // Read after the first completion, so whatever that paid is already included and a second
    // payment would show as a difference.
    const float coins = settings().getFloat(GameConstants::currency, 0.0f);
    // Closing the panel first makes a repeated completion visible, because it would open the panel
    // again.
    ASSERT_TRUE(click(*completeCloseButton));
    ASSERT_TRUE(goal.callOperation("LevelComplete"));
    EXPECT_FALSE(levelCompletePanel->activeSelf());
    EXPECT_FLOAT_EQ(settings().getFloat(GameConstants::currency, 0.0f), coins);
    EXPECT_EQ(GameConstants::activeLevel, 4);
    EXPECT_TRUE(goal.oneTimeCheck);
}

}  // namespace
}  // namespace gameplay_testing
