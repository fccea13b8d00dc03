// The hostile kit's grenade, forward probe and health icons.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "kit_fixture.h"
#include "platform/engine.h"
#include "platform/ref.h"
#include "support/vec_expect.h"
#include "game/world/grenade.h"
#include "game/world/player_detect.h"
#include "game/world/user_health.h"

namespace {

using testing_support::expectNear;

using platform::Vec3;
using tanker::GameConstants;
using world_testing::KitFixture;

// A grenade at the origin with three floating bodies: one dynamic inside the blast, one parked
// (kinematic) inside it, one outside it.
class GrenadeTest : public KitFixture {
protected:
    // The two bodies in the blast lie on different axes and differ in mass, so direction, falloff
    // and mass each show in the resulting velocities.
    GrenadeTest() {
        grenadeObject = &object("Grenade");
        grenade = &grenadeObject->addComponent<tanker::Grenade>();
        near = &body(box("Near", {3, 0, 0}));
        near->setMass(2.0f);
        parked = &body(box("Parked", {0, 0, -2}), true);
        far = &body(box("Far", {0, 0, 7}));
    }

    // Velocity one physics step of explosion force gives a body at `distance` with `mass`.
    static float pushed(float distance, float mass) {
        // The force falls in a straight line from 700 at the centre to 0 at the radius of 5 and
        // acts for one step of 0.02 s. At distance 3 with mass 2 that gives 700 * 0.4 * 0.02 / 2 =
        // 2.8; at distance 2 with mass 1 it gives 8.4.
        return 700.0f * (1.0f - distance / 5.0f) * 0.02f / mass;
    }

    platform::GameObject* grenadeObject = nullptr;
    tanker::Grenade* grenade = nullptr;
    platform::Rigidbody* near = nullptr;
    platform::Rigidbody* parked = nullptr;
    platform::Rigidbody* far = nullptr;
};

// The Ref outlives the grenade's object, so it can be asked after the burst, when the raw pointer
// must no longer be used.
TEST_F(GrenadeTest, BurstsOnceAtThreeSecondsThrowingBodiesWithinItsRadius) {
    platform::Ref<platform::GameObject> alive(*grenadeObject);
    start();
    // A frame lasts 1/64 s, so 191 frames stop one short of the 192 that make 3 seconds.
    frames(191);  // 2.984375 s
    ASSERT_TRUE(alive.alive());
    ASSERT_FALSE(grenadeObject->destroyPending());
    EXPECT_TRUE(parked->isKinematic());

    frame();  // 3 s: the fuse is out
    EXPECT_FALSE(alive.alive()) << "the grenade's object is gone";
    EXPECT_FALSE(parked->isKinematic()) << "a parked body in the blast becomes dynamic";

    // Four frames are 0.0625 s, enough for at least one physics step of 0.02 s. The velocity must
    // match a single step's push, so the force may not be applied again in the later ones.
    frames(4);  // the force acts over the next physics step
    expectNear(near->velocity(), {pushed(3.0f, 2.0f), 0, 0}, 1e-3f);
    expectNear(parked->velocity(), {0, 0, -pushed(2.0f, 1.0f)}, 1e-3f);
    expectNear(far->velocity(), {0, 0, 0}, 1e-3f);

    // With no gravity on these bodies the velocities stay as they were; a second blast would
    // change them.
    runFor(2.0);
    SCOPED_TRACE("one blast only");
    expectNear(near->velocity(), {pushed(3.0f, 2.0f), 0, 0}, 1e-3f);
    expectNear(parked->velocity(), {0, 0, -pushed(2.0f, 1.0f)}, 1e-3f);
    expectNear(far->transform().position(), {0, 0, 7}, 1e-3f);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// Counts 64 frames before the pause and 127 after it, 191 in all, so the next frame is the 192nd.
// The 500 paused frames would have used up the fuse more than twice over on real time.
TEST_F(GrenadeTest, TheFuseBurnsOnGameTime) {
    platform::Ref<platform::GameObject> alive(*grenadeObject);
    start();
    frames(64);
    engine.time().setTimeScale(0.0f);
    frames(500);
    ASSERT_TRUE(alive.alive()) << "a paused game holds the fuse";
    engine.time().setTimeScale(1.0f);
    frames(127);  // 2.984375 s of game time
    EXPECT_TRUE(alive.alive());
    frame();
    EXPECT_FALSE(alive.alive());
}

// A probe at the origin looking along +z, and the truck: a kinematic body tagged "Player".
class PlayerDetectTest : public KitFixture {
protected:
    // The truck starts at z = 30, past the probe's reach of 20, so the first frame finds nothing.
    // It is kinematic, so it stays where each test puts it.
    PlayerDetectTest() {
        probe = &object("Probe").addComponent<tanker::PlayerDetect>();
        probe->sphereRadius = 0.5f;
        probe->maxDistance = 20.0f;
        auto& t = box("Truck", {0, 0, 30});
        t.setTag("Player");
        truck = &body(t, true);
    }

    platform::GameObject& truckObject() { return truck->gameObject(); }

    tanker::PlayerDetect* probe = nullptr;
    platform::Rigidbody* truck = nullptr;
};

// Walks through the probe's memory in order: nothing yet, a hit, a miss, a hit on something else,
// and a nearer hit. Each step relies on what the one before left behind.
TEST_F(PlayerDetectTest, RemembersTheLastSightingOfThePlayer) {
    start();
    frame();
    EXPECT_FALSE(probe->currentHitObject.alive()) << "out of reach";

    truck->setPosition({0, 0, 10});
    frame();
    ASSERT_TRUE(probe->currentHitObject.alive());
    // The distance is the sphere's travel, not the gap between centres: the truck at 10 less its
    // half size of 0.5 and the radius of 0.5 makes 9.
    EXPECT_EQ(probe->currentHitObject.rawIfAlive(), &truckObject());
    // The sphere's centre stops one radius short of the box's near face.
    EXPECT_NEAR(probe->currentHitDistance, 9.0f, 0.05f);

    truck->setPosition({50, 0, 10});
    frames(3);
    EXPECT_EQ(probe->currentHitObject.rawIfAlive(), &truckObject()) << "a miss keeps the last hit";
    EXPECT_NEAR(probe->currentHitDistance, 9.0f, 0.05f);

    // Something else in the way is seen but not remembered; it also hides the truck behind it.
    auto& crate = body(box("Crate", {0, 0, 5}), true);
    // At 15 the truck is still within reach, so it is the crate that keeps it from being seen. Had
    // the crate been recorded, the distance would now be 4.
    truck->setPosition({0, 0, 15});
    frames(3);
    EXPECT_EQ(probe->currentHitObject.rawIfAlive(), &truckObject());
    EXPECT_NEAR(probe->currentHitDistance, 9.0f, 0.05f);

    // With the way clear, a new sighting overwrites the old one: 6 - 0.5 - 0.5 = 5.
    crate.setPosition({50, 0, 50});
    truck->setPosition({0, 0, 6});
    frame();
    EXPECT_EQ(probe->currentHitObject.rawIfAlive(), &truckObject());
    EXPECT_NEAR(probe->currentHitDistance, 5.0f, 0.05f);
}

// The truck stands on the x axis, so the probe misses it while facing +z and finds it once turned
// by 90 degrees about y.
TEST_F(PlayerDetectTest, ProbesAlongItsOwnForwardAxis) {
    truck->setPosition({10, 0, 0});
    start();
    frame();
    EXPECT_FALSE(probe->currentHitObject.alive());
    probe->transform().setEulerAngles({0, 90, 0});  // now facing +x
    frame();
    EXPECT_EQ(probe->currentHitObject.rawIfAlive(), &truckObject());
    EXPECT_NEAR(probe->currentHitDistance, 9.0f, 0.05f);
}

class UserHealthTest : public KitFixture {
protected:
    UserHealthTest() {
        auto& hud = object("Health");
        health = &hud.addComponent<tanker::UserHealth>();
        for (int i = 0; i < 5; ++i) icons[i] = &object("Icon" + std::to_string(i + 1), &hud);
        health->health1 = *icons[0];
        health->health2 = *icons[1];
        health->health3 = *icons[2];
        health->health4 = *icons[3];
        health->health5 = *icons[4];
    }

    // Gives the hidden icons as numbers from 1 in rising order, to match health1 to health5 and to
    // compare directly with the expected lists.
    std::vector<int> hiddenIcons() const {
        std::vector<int> out;
        for (int i = 0; i < 5; ++i) {
            if (!icons[i]->activeSelf()) out.push_back(i + 1);
        }
        return out;
    }

    tanker::UserHealth* health = nullptr;
    std::array<platform::GameObject*, 5> icons{};
};

TEST_F(UserHealthTest, EachHitCountHidesItsIcon) {
    struct Case {
        int hitCount;
        std::vector<int> hidden;
    };
    // From 1 to 5 hits, count n hides icon 6 - n, so the row empties from the fifth icon down.
    // Counts outside that range, here 0, 6 and -1, hide nothing.
    const Case cases[] = {{0, {}}, {1, {5}}, {2, {4}}, {3, {3}}, {4, {2}}, {5, {1}}, {6, {}}, {-1, {}}};
    start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hitCount);
        // A hidden icon stays hidden, so all are shown again before each case; otherwise the
        // second case would give 4 and 5 instead of 4 alone.
        for (auto* icon : icons) icon->setActive(true);
        GameConstants::hitCount = c.hitCount;
        // Called by its name, which must therefore stay registered under this exact spelling; the
        // next test calls the method directly.
        ASSERT_TRUE(health->callOperation("changeHealth"));
        EXPECT_EQ(hiddenIcons(), c.hidden);
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

// Hits 1, 2 and 3 hide icons 5, 4 and 3 in turn. With icon 1 hidden beforehand, just icon 2 is
// left, which shows that a call neither hides the icons still to come nor shows the ones already
// gone.
TEST_F(UserHealthTest, OnlyTheCurrentIconChanges) {
    start();
    icons[0]->setActive(false);  // hidden by the scene already
    for (int hits : {1, 2, 3}) {
        GameConstants::hitCount = hits;
        health->changeHealth();
    }
    EXPECT_EQ(hiddenIcons(), (std::vector<int>{1, 3, 4, 5}));
    GameConstants::hitCount = 6;
    health->changeHealth();
    EXPECT_EQ(hiddenIcons(), (std::vector<int>{1, 3, 4, 5})) << "nothing comes back";
}

}  // namespace
