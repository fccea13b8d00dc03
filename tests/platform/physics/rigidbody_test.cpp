// Rigid bodies: falling and resting, kinematic bodies, teleports, frozen rotation and explosions.

#include <gtest/gtest.h>

#include <cmath>

#include "physics_fixture.h"
#include "platform/math.h"
#include "platform/physics/mesh_collider.h"

namespace {

using physics_testing::PhysicsFixture;
using platform::Vec3;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PhysicsBodyTest : public PhysicsFixture {};

struct GroundCase {
    const char* name;
    // Chooses the triangle mesh in place of the box slab.
    bool mesh;
};

class PhysicsBodyOnGroundTest : public PhysicsFixture, public ::testing::WithParamInterface<GroundCase> {
protected:
    void makeGround() {
        if (!GetParam().mesh) {
            ground();
            return;
        }
        // Two triangles spanning 40 x 40 at y = 0.
        auto& g = object("Ground");
        // Both triangles are wound so that their right-hand normals point up, towards the falling
        // box. For 0, 2, 1 the edges (40, 0, 40) and (40, 0, 0) have the cross product (0, 1600,
        // 0).
        g.addComponent<platform::MeshCollider>().setMesh(
            {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}}, {0, 2, 1, 0, 3, 2});
    }
};

// Free fall over the first 25 steps, half a second, would be about 1.2 m, well past the 0.5 m
// asked for. The other 200 steps give it four more seconds to land, settle and go to sleep. The
// unit box then rests with its centre half a metre above the plane.
TEST_P(PhysicsBodyOnGroundTest, DroppedBoxComesToRestOnThePlane) {
    makeGround();
    auto& crate = box("Crate", {0.0f, 4.0f, 0.0f});
    auto& rb = body(crate);
    start();

    steps(25);
    EXPECT_LT(crate.transform().position().y, 4.0f - 0.5f) << "it falls";
    steps(200);

    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "resting on its bottom face";
    EXPECT_NEAR(crate.transform().position().x, 0.0f, 0.01f);
    EXPECT_LT(glm::length(rb.velocity()), 0.05f);
    EXPECT_TRUE(rb.isSleeping());
}

// The case name becomes the end of the test's name, so it must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Grounds, PhysicsBodyOnGroundTest,
                         ::testing::Values(GroundCase{"StaticBox", false}, GroundCase{"Mesh", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsBodyTest, KinematicBodyIgnoresGravityAndForcesAndFollowsItsTransform) {
    auto& lift = box("Lift", {0.0f, 5.0f, 0.0f});
    auto& rb = body(lift, true);
    start();

    rb.addForce({0.0f, -1000.0f, 0.0f});
    steps(50);
    // Compared exactly: 50 steps must not write even a rounding error back to the transform.
    EXPECT_EQ(lift.transform().position(), Vec3(0.0f, 5.0f, 0.0f));

    lift.transform().setPosition({3.0f, 5.0f, 0.0f});
    steps(1);
    // The ray looks at the physics side of the move: it finds a box at x = 3 only if the collider
    // went there along with the transform.
    const auto hit = world().raycast({3.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value()) << "the body moved with its transform";
    EXPECT_EQ(hit->rigidbody, &rb);
    // 3 m in one step of 0.02 s is 150 m/s.
    EXPECT_NEAR(rb.velocity().x, 3.0f / 0.02f, 1.0f) << "a kinematic body reports the speed it was moved at";
}

TEST_F(PhysicsBodyTest, SwitchingToDynamicFallsFromTheCurrentPoseAndBackToKinematicHolds) {
    auto& crate = box("Crate", {0.0f, 10.0f, 0.0f});
    auto& rb = body(crate, true);
    start();
    steps(5);
    // Moving it while kinematic gives the body a reported speed of about 100 m/s along x, which
    // must be gone once it turns dynamic.
    crate.transform().setPosition({2.0f, 8.0f, 0.0f});
    steps(1);

    rb.setKinematic(false);
    EXPECT_EQ(rb.velocity(), Vec3(0.0f)) << "dynamic again at rest";
    steps(25);
    const float fallen = 8.0f - crate.transform().position().y;
    // The formula gives 1.226 m. The margin is there because stepping is not exact: summing 25
    // steps with the speed updated first would give 1.275 m.
    EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.5f * 0.5f, 0.1f) << "half a second of free fall";
    EXPECT_NEAR(crate.transform().position().x, 2.0f, 1e-4f);

    // Switching to the same mode again changes nothing (some game code does it every frame).
    const Vec3 falling = rb.velocity();
    rb.setKinematic(false);
    // A repeated call that reset the body would set this speed to zero, and a body given the call
    // every frame would hardly fall.
    EXPECT_EQ(rb.velocity(), falling);

    rb.setKinematic(true);
    const Vec3 held = crate.transform().position();
    steps(25);
    EXPECT_EQ(crate.transform().position(), held);
}

// The crate is asleep before it is moved, so the move has to wake it as well as shift it. Checking
// height after a single step shows that it starts falling at once, and the ray that its collider
// came too.
TEST_F(PhysicsBodyTest, TeleportingADynamicBodyThroughItsTransformIsPickedUp) {
    ground();
    auto& crate = box("Crate", {0.0f, 0.5f, 0.0f});
    auto& rb = body(crate);
    start();
    steps(150);
    ASSERT_TRUE(rb.isSleeping());

    crate.transform().setPosition({10.0f, 3.0f, -4.0f});
    steps(1);
    EXPECT_NEAR(crate.transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(crate.transform().position().z, -4.0f, 1e-4f);
    EXPECT_LT(crate.transform().position().y, 3.0f) << "falls again from where it was put";
    EXPECT_FALSE(rb.isSleeping());
    const auto hit = world().raycast({10.0f, 10.0f, -4.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->rigidbody, &rb);
}

// A physics-step hook that moves its body and pushes it at a point level with its new centre: the push
// must not turn it about the place it was before the move.
class TeleportAndPush : public platform::Component {
public:
    void onFixedUpdate() override {
        // Acts in the first step only; otherwise each step would put the body back and push it
        // again.
        if (done) return;
        done = true;
        auto& rb = *gameObject().getComponent<platform::Rigidbody>();
        transform().setPosition({20.0f, 5.0f, 0.0f});
        // Must follow the move within the same hook. Taken about the old centre at x = 0, the push
        // would have a lever arm of 20 m and a turning impulse of 20 x 50 = 1000 about the y axis.
        rb.addForceAtPosition({0.0f, 0.0f, 50.0f}, {20.0f, 5.0f, 0.0f}, platform::ForceMode::Impulse);
    }
    bool done = false;
};

TEST_F(PhysicsBodyTest, APushRightAfterATeleportActsAboutTheBodysNewPlace) {
    auto& crate = box("Crate", {0.0f, 5.0f, 0.0f});
    // Gravity is off so that the push alone accounts for the motion measured.
    auto& rb = body(crate, false, false);
    crate.addComponent<TeleportAndPush>();
    start();
    steps(1);
    EXPECT_NEAR(glm::length(rb.angularVelocity()), 0.0f, 1e-4f) << "a push through the centre does not spin";
    EXPECT_GT(rb.velocity().z, 1.0f);
    EXPECT_NEAR(rb.worldCenterOfMass().x, crate.transform().position().x, 1e-4f);
}

TEST_F(PhysicsBodyTest, FrozenRotationKeepsATiltedBoxFromTipping) {
    struct Case {
        bool freeze;
        bool turns;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.freeze ? "frozen" : "free");
        // Each case gets an engine of its own, so nothing from the frozen run reaches the free
        // one.
        platform::Engine e;
        e.beginScene("Tilt");
        auto& g = e.activeScene().createObject("Ground");
        g.transform().setPosition({0.0f, -0.5f, 0.0f});
        g.addComponent<platform::BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
        auto& crate = e.activeScene().createObject("Crate");
        crate.transform().setPosition({0.0f, 1.0f, 0.0f});
        // Tilted 30 degrees, the box meets the ground with an edge and would tip over flat if it
        // could turn.
        crate.transform().setEulerAngles({0.0f, 0.0f, 30.0f});
        crate.addComponent<platform::BoxCollider>();
        auto& rb = crate.addComponent<platform::Rigidbody>();
        rb.setFreezeRotation(c.freeze);
        e.startBuiltScene();
        const platform::Quat before = crate.transform().rotation();
        rb.addTorque({0.0f, 0.0f, 50.0f});
        for (int i = 0; i < 150; ++i) e.step(kStep);
        // The rotation from the starting pose to the present one, as a single angle whatever its
        // axis.
        const float turned = glm::degrees(glm::angle(glm::inverse(before) * crate.transform().rotation()));
        if (c.turns) {
            EXPECT_GT(turned, 10.0f);
        } else {
            EXPECT_NEAR(turned, 0.0f, 0.01f);
        }
        // Freezing must stop turning alone. Still tilted, the box rests with its centre near 0.5 x
        // (cos 30 + sin 30) = 0.68, below the starting height of 1.
        EXPECT_LT(crate.transform().position().y, 1.0f) << "it still falls";
    }
}

TEST_F(PhysicsBodyTest, SetterGivenNonsenseThrowsAndKeepsTheOldValue) {
    auto& crate = box("Crate", {0.0f, 0.0f, 0.0f});
    auto& rb = body(crate);
    start();
    rb.setMass(3.0f);
    EXPECT_THROW(rb.setMass(0.0f), std::invalid_argument);
    // NaN is tried apart from zero because comparisons with it are false, so a plain "not above
    // zero is wrong" and "zero or less is wrong" test would treat it differently.
    EXPECT_THROW(rb.setMass(std::nanf("")), std::invalid_argument);
    EXPECT_EQ(rb.mass(), 3.0f);
    EXPECT_THROW(rb.addForce({std::nanf(""), 0.0f, 0.0f}), std::invalid_argument);
    EXPECT_THROW(rb.addExplosionForce(10.0f, {}, 0.0f), std::invalid_argument);
    auto& collider = *crate.getComponent<platform::BoxCollider>();
    EXPECT_THROW(collider.setSize({1.0f, -1.0f, 1.0f}), std::invalid_argument);
    EXPECT_EQ(collider.size(), Vec3(1.0f));
}

TEST_F(PhysicsBodyTest, TheSameSceneStepsToTheSameStateEveryRun) {
    // A tower knocked over by a kinematic ram, run twice in engines of their own.
    auto run = [] {
        platform::Engine e;
        auto& s = e.beginScene("Tower");
        auto& g = s.createObject("Ground");
        g.transform().setPosition({0.0f, -0.5f, 0.0f});
        g.addComponent<platform::BoxCollider>().setSize({50.0f, 1.0f, 50.0f});
        std::vector<platform::GameObject*> crates;
        for (int i = 0; i < 6; ++i) {
            auto& c = s.createObject("Crate");
            c.transform().setPosition(
                {0.05f * static_cast<float>(i % 2), 0.5f + static_cast<float>(i), 0.0f});
            c.addComponent<platform::BoxCollider>();
            c.addComponent<platform::Rigidbody>();
            crates.push_back(&c);
        }
        auto& ram = s.createObject("Ram");
        // Off centre in z, so the hit also turns the crates and the rotations take part in the
        // comparison.
        ram.transform().setPosition({-3.0f, 1.0f, 0.2f});
        ram.addComponent<platform::BoxCollider>();
        ram.addComponent<platform::Rigidbody>().setKinematic(true);
        e.startBuiltScene();
        for (int i = 0; i < 200; ++i) {
            ram.transform().translate({0.05f, 0.0f, 0.0f}, platform::Space::World);
            e.step(kStep);
        }
        std::vector<float> state;
        for (auto* c : crates) {
            const Vec3 p = c->transform().position();
            const platform::Quat q = c->transform().rotation();
            // Seven numbers per crate, so the first value of all is the lowest crate's x.
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    const auto first = run();
    // Exact equality without a margin: a difference in the last bit of one value counts as a
    // failure.
    EXPECT_EQ(first, run());
    // Guards against two runs that agree because nothing happened; this crate started at x = 0.
    EXPECT_GT(first[0], 0.5f) << "the ram did knock the tower";
}

// ---- explosions -------------------------------------------------------------

class PhysicsExplosionTest : public PhysicsFixture {};

TEST_F(PhysicsExplosionTest, ThrowsBodiesInsideItsRadiusWithLinearFallOffAndLeavesTheRestAlone) {
    constexpr float kForce = 700.0f;
    constexpr float kRadius = 5.0f;
    struct Case {
        const char* name;
        float distance;
        bool kinematic;
        bool madeDynamic;
    };
    const Case cases[] = {
        {"Near", 1.0f, false, false},         {"Mid", 4.0f, false, false},
        {"Outside", 6.0f, false, false},      {"HeldKinematic", 2.0f, true, false},
        {"FreedKinematic", 3.0f, true, true},
    };
    // Kept in the order of the cases, as the loops below use one index for both.
    std::vector<platform::Rigidbody*> bodies;
    for (const Case& c : cases) {
        // Small enough not to touch one another.
        auto& o = box(c.name, {c.distance, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f});
        bodies.push_back(&body(o, c.kinematic, false));
    }
    start();

    // What a grenade does: every body found in the blast is made dynamic, then pushed.
    const Vec3 centre{0.0f, 0.0f, 0.0f};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        // Has to come before the push, as a force given to a kinematic body has no effect.
        if (cases[i].madeDynamic) bodies[i]->setKinematic(false);
        bodies[i]->addExplosionForce(kForce, centre, kRadius);
    }
    // The blast is given as a force, so it shows up as speed after a step has applied it.
    steps(1);

    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const bool thrown = c.distance < kRadius && (!c.kinematic || c.madeDynamic);
        // For a mass of 1, Near gains 700 x (1 - 1/5) x 0.02 = 11.2 m/s, Mid 2.8 and
        // FreedKinematic 5.6. Distance counts to the body's centre, not its nearest face.
        // HeldKinematic is within the radius yet must stay at 0.
        const float expected = thrown ? kForce * (1.0f - c.distance / kRadius) * float(kStep) : 0.0f;
        EXPECT_NEAR(bodies[i]->velocity().x, expected, 1e-3f);
        EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsExplosionTest, UpwardsModifierLiftsTheBody) {
    auto& o = box("Crate", {2.0f, 0.0f, 0.0f}, {0.2f, 0.2f, 0.2f});
    auto& rb = body(o, false, false);
    start();
    // An impulse changes the speed at once, so the result is read without a step.
    rb.addExplosionForce(100.0f, {0.0f, 0.0f, 0.0f}, 5.0f, 2.0f, platform::ForceMode::Impulse);
    // Pushed from (0, -2, 0): as much up as out; the fall-off still counts from the true centre.
    const float speed = 100.0f * (1.0f - 2.0f / 5.0f);
    // The speed is 60 m/s, split evenly between x and y at about 42.4 each.
    EXPECT_NEAR(rb.velocity().x, speed / std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(rb.velocity().y, speed / std::sqrt(2.0f), 1e-3f);
}

}  // namespace
