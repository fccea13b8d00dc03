// Collision enter: once per contact that begins, on both sides, with the other side described.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace {

using physics_testing::PhysicsFixture;
using platform::Vec3;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The tests read `journal`, where an entry has the form Label.event(Other). An object that was not
// given to `record()` adds no entries of its own.
class PhysicsCollisionTest : public PhysicsFixture {};

TEST_F(PhysicsCollisionTest, DroppedBoxReportsOneContactToBothSidesUntilItLeavesAndLandsAgain) {
    auto& g = ground();
    auto& crate = box("Crate", {0.0f, 2.5f, 0.0f});
    crate.setTag("box");
    auto& rb = body(crate);
    auto& groundSide = record(g, "Ground");
    auto& crateSide = record(crate, "Crate");
    start();

    steps(150);
    EXPECT_THAT(journal, ElementsAre("Crate.collision(Ground)", "Ground.collision(Crate)"))
        << "resting contact does not begin again";
    ASSERT_EQ(crateSide.collisions.size(), 1u);
    const platform::Collision& c = crateSide.collisions.front();
    EXPECT_EQ(c.gameObject.tag(), "Ground");
    EXPECT_EQ(c.collider, g.getComponent<platform::BoxCollider>());
    EXPECT_EQ(c.rigidbody, nullptr) << "the ground is static";
    // Fell 2 m: about 6.3 m/s downwards relative to the ground.
    EXPECT_NEAR(c.relativeVelocity.y, -std::sqrt(2.0f * 9.81f * 2.0f), 0.3f);
    // Without this an empty list would skip the loop below and check nothing.
    ASSERT_FALSE(c.contacts.empty());
    for (const auto& p : c.contacts) {
        // The normal points to the side that hears the event: up for the crate, down for the
        // ground.
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
        EXPECT_EQ(p.thisCollider, crate.getComponent<platform::BoxCollider>());
        EXPECT_EQ(p.otherCollider, c.collider);
    }
    ASSERT_EQ(groundSide.collisions.size(), 1u);
    EXPECT_EQ(groundSide.collisions.front().rigidbody, &rb);
    // The velocity is the hearer's own minus the other's: the falling crate gets about -6.3, the
    // resting ground 0 - (-6.3) = +6.3.
    EXPECT_NEAR(groundSide.collisions.front().relativeVelocity.y, -c.relativeVelocity.y, 1e-5f);
    EXPECT_NEAR(groundSide.collisions.front().contacts.front().normal.y, -1.0f, 1e-3f);

    journal.clear();
    // Lifting the crate ends the contact, so the second landing counts as a new one.
    crate.transform().setPosition({0.0f, 3.0f, 0.0f});
    steps(150);
    EXPECT_THAT(journal, ElementsAre("Crate.collision(Ground)", "Ground.collision(Crate)"));
}

TEST_F(PhysicsCollisionTest, BodyOfSeveralCollidersMakesOneContactWithWhatItTouches) {
    ground();
    auto& truck = object("Truck");
    truck.transform().setPosition({0.0f, 2.0f, 0.0f});
    // The parent has the body but no collider; the colliders of its children become parts of this
    // one body.
    body(truck);
    for (float x : {-1.0f, 1.0f}) {
        auto& part = object(x < 0 ? "Cab" : "Tank", &truck);
        part.transform().setLocalPosition({x, 0.0f, 0.0f});
        part.addComponent<platform::BoxCollider>();
    }
    auto& truckSide = record(truck, "Truck");
    start();
    steps(150);

    EXPECT_EQ(world().bodyCount(), 1u);
    EXPECT_THAT(journal, ElementsAre("Truck.collision(Ground)"));
    ASSERT_EQ(truckSide.collisions.size(), 1u);
    // Both parts landed flat together; the contact holds points of both.
    bool cab = false;
    // `thisCollider` tells which part touched, even though the event goes to the object that has
    // the body.
    bool tank = false;
    for (const auto& p : truckSide.collisions.front().contacts) {
        cab = cab || p.thisCollider->gameObject().name() == "Cab";
        tank = tank || p.thisCollider->gameObject().name() == "Tank";
    }
    EXPECT_TRUE(cab && tank);
    EXPECT_NEAR(truck.transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsCollisionTest, KinematicBodiesDoNotCollideWithStaticGeometryOrEachOther) {
    ground();
    // Centred at 0.2 with half a unit of height below that, A reaches 0.3 into the ground, and it
    // overlaps B by 0.5 along x. The silence therefore comes from the kinematic rule and not from
    // a gap.
    auto& a = box("A", {0.0f, 0.2f, 0.0f});
    body(a, true);
    auto& b = box("B", {0.5f, 0.2f, 0.0f});
    body(b, true);
    record(a, "A");
    start();
    steps(10);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PhysicsCollisionTest, KinematicBodyPushesADynamicOneAndBothHearIt) {
    ground();
    auto& pusher = box("Pusher", {-2.0f, 0.5f, 0.0f});
    body(pusher, true);
    auto& crate = box("Crate", {0.0f, 0.5f, 0.0f});
    body(crate);
    record(pusher, "Pusher");
    record(crate, "Crate");
    start();
    for (int i = 0; i < 50; ++i) {
        // The pusher's face starts at -1.5 and the crate's at -0.5, so they meet after 1 m, or 25
        // steps. The second metre pushes the crate to about x = 1 or beyond.
        pusher.transform().translate({0.04f, 0.0f, 0.0f}, platform::Space::World);
        steps(1);
    }
    // The crate may slide ahead and be caught again; each contact reaches both.
    const auto pusherHeard = std::count(journal.begin(), journal.end(), "Pusher.collision(Crate)");
    EXPECT_GE(pusherHeard, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Crate.collision(Pusher)"), pusherHeard);
    EXPECT_GT(crate.transform().position().x, 0.5f) << "pushed along";
}

}  // namespace
