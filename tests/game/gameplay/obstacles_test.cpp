// The mission trigger zones beyond the plain chain: the fuel zone's once-per-visit dialog, the
// last checkpoint entered again, a zone's delayed calls after it switched itself off, and what
// the zones ignore (other objects, levels outside 1 to 8).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "obstacles_scene.h"

namespace gameplay_testing {
namespace {

using tanker::GameConstants;

class ObstaclesTest : public ObstaclesScene {
protected:
    // A kinematic car of the traffic, parked far from every zone.
    platform::GameObject& trafficCar() {
        auto& o = object("PassingCar");
        o.setTag("traffic");
        o.transform().setPosition({60.0f, 1.0f, -60.0f});
        o.addComponent<platform::BoxCollider>().setSize({2.0f, 1.5f, 4.0f});
        // Kinematic, so neither gravity nor a contact moves it; it stays where a test last put it.
        o.addComponent<platform::Rigidbody>().setKinematic(true);
        return o;
    }
    // Runs frames until the dialog is active and stops there, so the checks that follow see the
    // state in which it opened. False means it was still closed after maxFrames frames.
    bool fuelDialogOpensWithin(int maxFrames) {
        return runner.runUntil([&] { return fuelDialog->activeSelf(); }, maxFrames);
    }
};

// ---- the fuel zone -------------------------------------------------------------------

class FuelZoneTest : public ObstaclesTest, public testing::WithParamInterface<int> {};

// Two visits with a stay between them. oneTimeCheck is the latch: it is set on entry, keeps the
// dialog from reopening while the truck stays, and is cleared by leaving, which arms the zone
// again.
TEST_P(FuelZoneTest, OpensTheDialogOncePerVisit) {
    GameConstants::activeMode = GetParam();
    tanker::Obstacles& fuel = zone("FuelStop", "Fuel", {30.0f, 0.0f, 0.0f});
    startDriving();

    moveTruckInto(fuel);
    ASSERT_TRUE(fuelDialogOpensWithin(30));
    EXPECT_TRUE(fuel.oneTimeCheck);
    EXPECT_FALSE(miniMapCanvas->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(timeScale(), 0.0f) << "paused while the dialog is up";

    ASSERT_TRUE(click(*fuelCloseButton));
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    // Closing the dialog leaves the truck inside the zone with time running, which is when a zone
    // without the latch would open it a second time.
    runFor(1.0);
    EXPECT_FALSE(fuelDialog->activeSelf()) << "staying inside does not open it again";
    EXPECT_TRUE(fuel.oneTimeCheck);

    moveTruckAway();
    // Polls for the exit instead of assuming it is noticed on the next frame; moving back in
    // before the flag clears would not count as a new visit.
    ASSERT_TRUE(runner.runUntil([&] { return !fuel.oneTimeCheck; }, 30)) << "leaving clears it";
    EXPECT_FALSE(fuelDialog->activeSelf());

    moveTruckInto(fuel);
    ASSERT_TRUE(fuelDialogOpensWithin(30)) << "a new visit opens it again";
    EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// Mode 1 is the mission game and mode 2 free roam; the fuel zone must act the same in both.
INSTANTIATE_TEST_SUITE_P(MissionAndFreeRoam, FuelZoneTest, testing::Values(1, 2));

TEST_F(ObstaclesTest, AnotherObjectLeavingTheFuelZoneDoesNotEndTheTrucksVisit) {
    tanker::Obstacles& fuel = zone("FuelStop", "Fuel", {30.0f, 0.0f, 0.0f});
    platform::GameObject& car = trafficCar();
    startDriving();
    moveTruckInto(fuel);
    ASSERT_TRUE(fuelDialogOpensWithin(30));
    ASSERT_TRUE(click(*fuelCloseButton));

    // The truck is still inside, so for half a second both are in the zone, and then the car alone
    // leaves.
    car.transform().setPosition(fuel.transform().position() + platform::Vec3{-3.0f, -1.0f, 0.0f});
    runFor(0.5);
    car.transform().setPosition({60.0f, 1.0f, -60.0f});
    runFor(0.5);
    // A cleared flag here would mean the car's exit was taken for the truck's, and the dialog
    // could open again over a truck that never left.
    EXPECT_TRUE(fuel.oneTimeCheck);
    EXPECT_FALSE(fuelDialog->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

// ---- what the zones ignore -----------------------------------------------------------

class NotThePlayerTest : public ObstaclesTest, public testing::WithParamInterface<const char*> {};

TEST_P(NotThePlayerTest, EnteringAndLeavingChangesNothing) {
    GameConstants::activeLevel = 2;
    const std::vector<tanker::Obstacles*> zones = chain(2, 2);
    tanker::Obstacles& z = *zones[0];
    // The chain is built first and its first zone retagged, so both kinds meet the same setup: an
    // active zone followed by an inactive one.
    z.gameObject().setTag(GetParam());
    platform::GameObject& car = trafficCar();
    startDriving();

    car.transform().setPosition(z.transform().position());
    runFor(1.0);
    car.transform().setPosition({60.0f, 1.0f, -60.0f});
    runFor(3.0);
    EXPECT_TRUE(pendingOf(z).empty());
    EXPECT_TRUE(z.gameObject().activeSelf());
    EXPECT_FALSE(zones[1]->gameObject().activeSelf());
    EXPECT_FALSE(z.oneTimeCheck);
    EXPECT_EQ(objectiveFlags(), (std::array<bool, 4>{}));
    EXPECT_FALSE(fuelDialog->activeSelf());
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(truckBody->isKinematic());
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ZoneKinds, NotThePlayerTest, testing::Values("Fuel", "CheckPoint"));

class LevelOutOfRangeTest : public ObstaclesTest, public testing::WithParamInterface<int> {};

TEST_P(LevelOutOfRangeTest, CheckpointEntryDoesNothing) {
    GameConstants::activeLevel = GetParam();
    // Outside every level group, which such a level number does not activate.
    tanker::Obstacles& z = zone("CheckPoint", "CheckPoint", {0.0f, 0.0f, 30.0f});
    tanker::Obstacles& next = zone("NextCheckPoint", "CheckPoint", {0.0f, 0.0f, 60.0f});
    next.gameObject().setActive(false);
    // The link is real, so a zone that did react would have something to switch on, and the check
    // that next stays inactive means something.
    z.nextObj = next.gameObject();
    startDriving();

    moveTruckInto(z);
    runFor(4.0);
    EXPECT_TRUE(pendingOf(z).empty());
    EXPECT_TRUE(z.gameObject().activeSelf());
    EXPECT_FALSE(next.gameObject().activeSelf());
    EXPECT_EQ(objectiveFlags(), (std::array<bool, 4>{}));
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_FALSE(truckBody->isKinematic());
    EXPECT_TRUE(traffic->activeSelf());
    EXPECT_TRUE(mainCanvas->activeSelf());
    EXPECT_TRUE(activeCutscenes().empty());
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelOutOfRangeTest, testing::Values(0, 9, -3));

// ---- delayed calls and the last checkpoint -------------------------------------------

TEST_F(ObstaclesTest, DelayedCallsOfAZoneThatSwitchedItselfOffStillRun) {
    GameConstants::activeLevel = 5;
    const std::vector<tanker::Obstacles*> zones = chain(5, 2);
    tanker::Obstacles& z = *zones[0];
    startDriving();
    moveTruckInto(z);
    const double te = waitForReaction(z);
    // The rest means something only if the zone is off, since the point is that its queued calls
    // outlive its own deactivation.
    ASSERT_FALSE(z.gameObject().activeInHierarchy());
    EXPECT_EQ(pendingOf(z), std::vector<std::string>{"startScene"});

    // The calls form a chain: startScene has run by 2 s after the reaction and queues FadeOut and
    // reActivteBtn, and both are done by 8.5 s after it. Dropping the calls of an inactive zone
    // would break the chain at its first link.
    until(te + 2.0 + kMargin);
    EXPECT_TRUE(levelManager->level5Cutscene->activeSelf()) << "startScene ran";
    EXPECT_EQ(pendingOf(z), (std::vector<std::string>{"FadeOut", "reActivteBtn"}));
    until(te + 8.5 + kMargin);
    EXPECT_TRUE(pendingOf(z).empty());
    EXPECT_FALSE(levelManager->level5Cutscene->activeSelf()) << "reActivteBtn ran";
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_FALSE(z.gameObject().activeInHierarchy());
}

TEST_F(ObstaclesTest, ReenteringTheLastCheckpointBeforeTheWinSequenceEndsCompletesTheLevelOnce) {
    GameConstants::activeLevel = 2;
    // levels is indexed from zero, so levels[1] is the group of level 2.
    tanker::Obstacles& last = zone("LastCheckPoint", "CheckPoint", {0.0f, 0.0f, 30.0f}, levels[1]);
    startDriving();
    GameConstants::firstObjectiveCleared = true;

    moveTruckInto(last);
    const double te = waitForReaction(last);
    until(te + 0.5);
    // Out at 0.5 s and back in at 1.0 s, both well before the first sequence ends 5.5 s after the
    // reaction.
    moveTruckAway();
    until(te + 1.0);
    moveTruckInto(last);
    ASSERT_TRUE(runner.runUntil([&] { return pendingOf(last).size() == 2; }, 30));
    EXPECT_EQ(pendingOf(last), (std::vector<std::string>{"WiningScene", "WiningScene"}))
        << "entered twice, the win sequence is scheduled twice";

    ASSERT_TRUE(runner.runUntil([&] { return levelCompletePanel->activeSelf(); }, 600));
    EXPECT_NEAR(now(), te + 5.5, 0.02);
    const float coins = settings().getFloat(GameConstants::currency, 0.0f);
    EXPECT_GT(coins, 400.0f);
    // Closing the panel lets game time run on to the second sequence's end.
    ASSERT_TRUE(click(*completeCloseButton));
    // The second entry came at te + 1.0, so its sequence ends near te + 6.5; waiting until te +
    // 7.0 leaves half a second to spare.
    until(te + 1.0 + 5.5 + 0.5);
    EXPECT_TRUE(pendingOf(last).empty()) << "the second sequence has ended";
    EXPECT_TRUE(last.oneTimeCheck);
    EXPECT_FLOAT_EQ(settings().getFloat(GameConstants::currency, 0.0f), coins) << "paid once";
    // The first completion takes the level from 2 to 3; a second would show as another increment,
    // payment or interstitial.
    EXPECT_EQ(engine.log().count("activeLevelAfterIncrement : 3"), 1u);
    EXPECT_EQ(GameConstants::activeLevel, 3);
    EXPECT_EQ(ads().placementsOf("showInterstitial").size(), 1u);
}

}  // namespace
}  // namespace gameplay_testing
