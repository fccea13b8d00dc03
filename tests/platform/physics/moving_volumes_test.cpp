// Static geometry and volumes that move with their parents or by leaps, and the order in which one volume
// hears several bodies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace {

using physics_testing::PhysicsFixture;
using platform::Vec3;
using ::testing::ElementsAre;

class MovingVolumesTest : public PhysicsFixture {};

TEST_F(MovingVolumesTest, StaticColliderFollowsItsParentsMoves) {
    // The wall's own transform never changes; only its grandparent's does.
    auto& site = object("Site");
    auto& frame = object("Frame", &site);
    auto& wall = object("Wall", &frame);
    wall.transform().setLocalPosition({0.0f, 0.0f, 10.0f});
    wall.addComponent<platform::BoxCollider>().setSize({4.0f, 4.0f, 1.0f});
    start();
    steps(1);
    // Syncs first, so that the ray sees a move made without a step. A miss gives -1, which matches
    // none of the expected values.
    auto hitZ = [&] {
        world().syncTransforms();
        const auto hit = world().raycast({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, 100.0f);
        return hit ? hit->point.z : -1.0f;
    };
    // The near face: the centre at 10 less half the thickness of 1.
    EXPECT_NEAR(hitZ(), 9.5f, 1e-3f);
    // Puts the wall's centre at 5 + 10 = 15 and its near face at 14.5.
    site.transform().setPosition({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(hitZ(), 14.5f, 1e-3f) << "moved between steps";
    // Site 5, frame -10 and wall 10 add up to 5, so the near face is at 4.5.
    frame.transform().setLocalPosition({0.0f, 0.0f, -10.0f});
    steps(1);
    EXPECT_NEAR(hitZ(), 4.5f, 1e-3f) << "moved with a step between";
    site.transform().setEulerAngles({0.0f, 180.0f, 0.0f});
    steps(1);
    EXPECT_NEAR(hitZ(), 4.5f, 1e-3f)
        << "turned about the site: the wall stands on the site's own point, z = 5";
}

TEST_F(MovingVolumesTest, VolumeOnACarThatLeapsFarStillMeetsAndLeaves) {
    // Leaps of 3 m and 40 m each step, far beyond what the broadphase keeps round a moving volume.
    auto& zone = box("Crate", {0.0f, 0.0f, 0.0f});
    body(zone, false, false);
    auto& car = box("Car", {-40.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f});
    body(car, true);
    car.getComponent<platform::BoxCollider>()->setTrigger(true);
    record(car, "Car");
    start();
    // The car reaches 0.25 from its centre and the crate 0.5, so they overlap when less than 0.75
    // apart: 0, 0.3 and -0.3 touch, while 3 does not.
    const float xs[] = {-40.0f, -3.0f, 0.0f, 40.0f, 3.0f, 0.3f, -0.3f, -40.0f};
    std::vector<std::string> seen;
    for (float x : xs) {
        // Emptied for each step, so an entry in `seen` is the first thing that this one step
        // brought, or "-" for a quiet step.
        journal.clear();
        car.transform().setPosition({x, 0.0f, 0.0f});
        steps(1);
        seen.push_back(journal.empty() ? "-" : journal.front());
    }
    EXPECT_THAT(seen, ElementsAre("-", "-", "Car.enter(Crate)", "Car.exit(Crate)", "-", "Car.enter(Crate)",
                                  "Car.stay(Crate)", "Car.exit(Crate)"));
}

TEST_F(MovingVolumesTest, BodiesEnteringOneVolumeAtOnceAreHeardInTheOrderTheyEnteredTheWorld) {
    // Where they stand and what they are called make no difference.
    struct Case {
        const char* name;
        float firstX;
        float secondX;
    };
    const Case cases[] = {{"FirstOnTheLeft", -1.0f, 1.0f}, {"FirstOnTheRight", 1.0f, -1.0f}};
    for (const Case& c : cases) {
        // With the two cases this makes four runs. Sides and names are swapped while the order of
        // creation stays the same, so sorting by either would fail in some run.
        for (bool alphabetical : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (alphabetical ? " A then B" : " B then A"));
            journal.clear();
            engine.beginScene(c.name);
            // 6 units wide, so it holds both boxes, at x = -1 and 1, from the start, and both
            // enters fall in the same step.
            auto& zone = volume("Zone", {0.0f, 0.0f, 0.0f}, {6.0f, 2.0f, 2.0f});
            record(zone, "Zone");
            const std::string firstName = alphabetical ? "A" : "B";
            const std::string secondName = alphabetical ? "B" : "A";
            // Created before the second box in every run, which is the order the journal has to
            // show.
            auto& first = box(firstName, {c.firstX, 0.0f, 0.0f});
            body(first, false, false);
            auto& second = box(secondName, {c.secondX, 0.0f, 0.0f});
            body(second, false, false);
            start();
            steps(1);
            EXPECT_THAT(journal,
                        ElementsAre("Zone.enter(" + firstName + ")", "Zone.enter(" + secondName + ")"));
        }
    }
}

}  // namespace
