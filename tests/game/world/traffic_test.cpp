// Traffic that yields to the truck, with the truck and the cars as real bodies: cars are kinematic bodies
// moved by their path followers, each with its trigger volume in front, and the truck a kinematic body
// put on the road.

#include "game/world/traffic.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "road_fixture.h"

namespace {

using world_testing::Car;
using world_testing::RoadFixture;

// The checks below need the flag, the path follower and the wheel mover to agree. A car with only
// some of them switched is neither held nor driving, so held() and driving() are not opposites and
// a half-finished change fails both.
class TrafficTest : public RoadFixture {
protected:
    static bool held(const Car& c) {
        return c.traffic->isStopped && c.follower->isPaused() && !c.wheel->enabled();
    }
    static bool driving(const Car& c) {
        return !c.traffic->isStopped && !c.follower->isPaused() && c.wheel->enabled();
    }
    // Looks the pending calls up by the method's name as a string, so renaming resumeMove means
    // changing it here too, or the count no longer follows it.
    std::size_t resumesPending(const Car& c) { return engine.scheduler().countFor(*c.traffic, "resumeMove"); }
    // Game time at which `done` first holds, or a negative number if not within `seconds`.
    double timeWhen(const std::function<bool()>& done, double seconds) {
        // The -1 makes a timeout fail the later comparisons: -1 minus an earlier time is below
        // zero, nowhere near the 3 or 5 seconds expected.
        return runUntil(done, seconds) ? now() : -1.0;
    }
    // One physics step's worth of lateness for an event, plus the frame that notices it.
    static constexpr double kSlack = 0.02 + kFrame;
};

TEST_F(TrafficTest, ACarIsHeldForAsLongAsTheTruckStaysAndDrivesOnFiveSecondsAfterItLeaves) {
    Car b = car("CarB", 0.0f);
    truckAt(40.0f);
    start();
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 20.0)) << "the car drives up to the truck";
    EXPECT_TRUE(held(b));
    // The truck's centre is at 40 and its near side 3 units closer, so the front of the car's
    // volume should come to rest at about 37.
    EXPECT_NEAR(b.z() + kVolumeFront, 40.0f - 3.0f, 0.3f) << "held as its volume reaches the truck";

    const float heldAt = b.z();
    // Taken while the car is held, so that exact equality after twenty seconds proves the wheel
    // mover did not run at all.
    const auto wheelPose = b.wheel->transform().localRotation();
    runFor(20.0);
    EXPECT_TRUE(held(b)) << "for as long as the truck stays";
    EXPECT_EQ(b.z(), heldAt);
    EXPECT_EQ(b.wheel->transform().localRotation(), wheelPose) << "the wheels stand still";
    EXPECT_EQ(resumesPending(b), 0u);

    truckAside();
    // The exit is reported some time after the truck is moved, so the delay is measured from the
    // moment the resume appears in the scheduler and not from truckAside().
    ASSERT_TRUE(runUntil([&] { return resumesPending(b) == 1; }, 1.0)) << "the exit schedules a resume";
    const double left = now();
    const double released = timeWhen([&] { return !b.traffic->isStopped; }, 10.0);
    EXPECT_TRUE(driving(b));
    EXPECT_NEAR(released - left, 5.0, kSlack);
    runFor(1.0);
    // One second of driving at 5 units a second, counted from the place where it was held: it
    // neither jumps ahead to make up for the wait nor goes back.
    EXPECT_NEAR(b.z(), heldAt + 5.0f, 0.2f) << "it drives on from where it stood";
    EXPECT_NE(b.wheel->transform().localRotation(), wheelPose);
}

TEST_F(TrafficTest, AQueueSetsOffFrontToBackFiveSecondsAfterTheTruckThenThreeSecondsApart) {
    Car b = car("CarB", 20.0f);
    Car c = car("CarC", 5.0f);
    truckAt(60.0f);
    start();
    // B stops for the truck and C for B, so both flags must be set before the positions are
    // compared.
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped && c.traffic->isStopped; }, 20.0));
    EXPECT_TRUE(held(b));
    EXPECT_TRUE(held(c)) << "C holds behind B, which is held";
    EXPECT_NEAR(c.z() + kVolumeFront, b.z() - kCarHalfLength, 0.2f) << "C stops as its volume reaches B";
    runFor(3.0);
    EXPECT_TRUE(held(b));
    EXPECT_TRUE(held(c));

    truckAside();
    ASSERT_TRUE(runUntil([&] { return resumesPending(b) == 1; }, 1.0));
    const double truckLeft = now();
    const double bSetOff = timeWhen([&] { return !b.traffic->isStopped; }, 10.0);
    // Checked at the very moment B is released: B has not yet moved out of C's volume, so nothing
    // has been scheduled for C.
    EXPECT_TRUE(held(c)) << "C waits for B to leave its volume";
    ASSERT_TRUE(runUntil([&] { return resumesPending(c) == 1; }, 2.0)) << "B leaving C's volume, driving";
    const double bLeftC = now();
    // B hears C's volume leave it too, and C is held: that schedules nothing.
    EXPECT_EQ(resumesPending(b), 0u);
    const double cSetOff = timeWhen([&] { return !c.traffic->isStopped; }, 10.0);

    EXPECT_NEAR(bSetOff - truckLeft, 5.0, kSlack);
    // C stopped as soon as its volume touched B's rear, so the overlap is small and B needs only a
    // short drive to clear it. That is why C's three seconds begin almost as soon as B sets off.
    EXPECT_LT(bLeftC - bSetOff, 0.2) << "B clears C's volume at once";
    EXPECT_NEAR(cSetOff - bLeftC, 3.0, kSlack);
    EXPECT_TRUE(driving(b));
    EXPECT_TRUE(driving(c));
}

// The resume looks at the car ahead when it fires, not when it was scheduled. B is driving when it
// leaves C's volume but is held again before the three seconds are up, so C has to stay.
TEST_F(TrafficTest, ACarAheadHeldAgainWhenTheThreeSecondResumeFiresKeepsTheCarBehindHeld) {
    Car b = car("CarB", 20.0f);
    Car c = car("CarC", 5.0f);
    truckAt(60.0f);
    start();
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped && c.traffic->isStopped; }, 20.0));
    truckAside();
    ASSERT_TRUE(runUntil([&] { return !b.traffic->isStopped; }, 10.0));
    ASSERT_TRUE(runUntil([&] { return resumesPending(c) == 1; }, 2.0));
    // Half a second lets B draw clear of C before the truck blocks it, while C's resume still has
    // about two and a half seconds to run.
    runFor(0.5);
    truckInFrontOf(b);
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 0.5)) << "B is held again";

    // Half a second or more of C's delay has already gone, so three more seconds take the clock
    // past the time its resume is due.
    runFor(3.0);
    EXPECT_EQ(resumesPending(c), 0u) << "C's resume has fired";
    EXPECT_TRUE(held(c)) << "it judged by B, which is held again";
    runFor(10.0);
    // A resume that finds the car ahead held does not schedule another. Only a new exit from the
    // volume can, and B stands still for these ten seconds.
    EXPECT_TRUE(held(c)) << "until another object leaves C's volume";
}

TEST_F(TrafficTest, ADrivingCarComingIntoTheVolumeDoesNotHoldIt) {
    Car parked = car("Parked", 20.0f, 0.0f);
    auto& crossing = object("Crossing");
    crossing.setTag("traffic");
    auto& follower = crossing.addComponent<platform::PathFollower>();
    // Across the road, through the parked car's volume (z 22 to 26).
    follower.points = {{-30.0f, 0.0f, 24.0f}, {30.0f, 0.0f, 24.0f}};
    // At 10 units a second from x = -30 it reaches the parked car's line after three seconds and x
    // = 10 after four, well inside the ten second limit.
    follower.speed = 10.0f;
    body(crossing, /*kinematic=*/true);
    crossing.addComponent<platform::BoxCollider>().setSize({2.0f, 1.5f, 4.0f});
    auto& crossingTraffic = crossing.addComponent<tanker::Traffic>();
    start();

    bool everHeld = false;
    bool crossed = false;
    runUntil(
        [&] {
            // Both conditions may last only a short while, so they are gathered on each frame as
            // the crossing goes on. Looking only at the end could miss a brief hold.
            everHeld = everHeld || parked.traffic->isStopped;
            crossed = crossed || resumesPending(parked) == 1;
            return crossing.transform().position().x > 10.0f;
        },
        10.0);
    EXPECT_FALSE(crossingTraffic.isStopped);
    EXPECT_TRUE(crossed) << "the crossing car came through the volume and left it";
    EXPECT_FALSE(everHeld);
    // Longer than the three second delay after a car's exit, so the resume has fired by the time
    // the parked car is checked.
    runFor(4.0);
    EXPECT_TRUE(driving(parked)) << "its resume finds the crossing car driving";
}

// A new hold does not cancel a resume that is already waiting. The first exit therefore still
// releases the car five seconds later, even though the truck has come back.
TEST_F(TrafficTest, ATruckThatLeavesAndComesBackWithinFiveSecondsIsDrivenPastByTheFirstResume) {
    Car b = car("CarB", 0.0f);
    start();
    frames(3);
    truckInFrontOf(b);
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 0.5));
    const float heldAt = b.z();

    truckAside();
    ASSERT_TRUE(runUntil([&] { return resumesPending(b) == 1; }, 1.0));
    const double left = now();
    runFor(2.0);
    // The truck's centre goes 2 units beyond the front of the volume and its near side is 3 units
    // closer, so it reaches 1 unit inside, enough to be reported as a new enter.
    truckAt(heldAt + kVolumeFront + 2.0f);
    frames(4);
    EXPECT_TRUE(held(b)) << "the return holds the car again";
    EXPECT_EQ(resumesPending(b), 1u) << "the first exit's resume is still pending";

    const double released = timeWhen([&] { return !b.traffic->isStopped; }, 5.0);
    // Timed from the first exit. Had the return, about two seconds later, restarted the wait, the
    // difference would be nearer seven.
    EXPECT_NEAR(released - left, 5.0, kSlack) << "released with the truck in the volume";
    // No new enter is reported while the truck stays inside, so the car keeps driving.
    runFor(0.5);
    EXPECT_TRUE(driving(b));
    // Half a second at 5 units a second is 2.5 units, so passing 2 shows it really drove on
    // towards the truck.
    EXPECT_GT(b.z(), heldAt + 2.0f);
}

TEST_F(TrafficTest, MoversUnderInactiveChildrenAreLeftAsTheSceneHasThem) {
    Car b = car("CarB", 0.0f);
    auto& own = b.object->addComponent<platform::ConstantRateMover>();
    // The two inactive children begin with opposite flags so that each shows one mistake: the
    // spare's mover is on and would be seen switched off by a hold, the lamp's is off and would be
    // seen switched on by a release.
    auto& spare = object("Spare", b.object);
    auto& spareMover = object("Spare Wheel", &spare).addComponent<platform::ConstantRateMover>();
    auto& lamp = object("Lamp", b.object);
    auto& lampMover = lamp.addComponent<platform::ConstantRateMover>();
    lampMover.setEnabled(false);
    start();
    // enabled() reports the component's own flag, which stays readable while its object is
    // inactive, so the checks can tell whether hold or release touched it.
    spare.setActive(false);
    lamp.setActive(false);
    frames(3);

    truckInFrontOf(b);
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 0.5));
    EXPECT_FALSE(own.enabled()) << "the car's own object counts";
    EXPECT_FALSE(b.wheel->enabled());
    EXPECT_TRUE(spareMover.enabled()) << "not stopped on hold";

    truckAside();
    ASSERT_TRUE(runUntil([&] { return !b.traffic->isStopped; }, 6.0));
    EXPECT_TRUE(own.enabled());
    EXPECT_TRUE(b.wheel->enabled());
    EXPECT_FALSE(lampMover.enabled()) << "not started on release";
}

// The tag decides whether a car may be held or released, not whether an exit schedules a resume.
// Two cars are needed: one driving, to show it is not held, and one already held, to show it is
// not released.
TEST_F(TrafficTest, ACarNotTaggedTrafficIsNeverHeldNorReleasedButStillSchedulesResumes) {
    Car free = car("Van", 0.0f, 5.0f, "Untagged");
    // Far enough along the road that the truck put in front of the van, and the van's own drive of
    // under 50 units, stay well away from it.
    Car parked = car("Bus", 200.0f, 5.0f, "Untagged");
    // Held by the scene: only a release could set it going.
    parked.traffic->isStopped = true;
    parked.wheel->setEnabled(false);
    start();
    // With the flag and the wheel set above, this completes the three parts that held() asks for.
    parked.follower->pause(0.0f);
    frames(3);

    truckInFrontOf(free);
    runFor(0.5);
    EXPECT_TRUE(driving(free)) << "never held";
    truckAside();
    ASSERT_TRUE(runUntil([&] { return resumesPending(free) == 1; }, 1.0)) << "the exit still schedules";
    // Outlasts the five second delay, so the resume has fired and left a driving car as it was.
    runFor(6.0);
    EXPECT_TRUE(driving(free));

    truckInFrontOf(parked);
    runFor(0.5);
    truckAside();
    ASSERT_TRUE(runUntil([&] { return resumesPending(parked) == 1; }, 1.0));
    runFor(6.0);
    EXPECT_EQ(resumesPending(parked), 0u);
    EXPECT_TRUE(held(parked)) << "never released";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// A tagged object is expected to carry the component that tells whether it is held. Without it
// there is no answer, so the fault is logged under both names and the car is left unheld.
TEST_F(TrafficTest, ATrafficCarWithoutATrafficComponentIsAnAuthoringFault) {
    Car b = car("CarB", 0.0f, 0.0f);
    auto& stray = object("Stray");
    stray.setTag("traffic");
    // At 4 units ahead of a car with speed 0, the stray starts inside its volume and is reported
    // without anything having to drive.
    stray.transform().setPosition({0.0f, 0.0f, 4.0f});
    body(stray, /*kinematic=*/true);
    stray.addComponent<platform::BoxCollider>();
    start();
    frames(3);
    EXPECT_TRUE(engine.log().contains("error: Traffic on 'CarB' in onTriggerEnter: no Traffic on 'Stray'"));
    EXPECT_FALSE(b.traffic->isStopped);
}

}  // namespace
