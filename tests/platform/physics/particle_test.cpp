// Particles: emission, flight, striking colliders and what the emitter's object hears.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "physics_fixture.h"
#include "platform/physics/particle_emitter.h"
#include "platform/physics/sphere_collider.h"

namespace {

using physics_testing::PhysicsFixture;
using platform::ParticleEmitter;
using platform::Vec3;
using ::testing::Each;
using ::testing::IsEmpty;

class ParticleTest : public PhysicsFixture {
protected:
    // A nozzle at the origin aiming along +z: one particle per step at 0.2 m per step.
    ParticleEmitter& nozzle(const std::string& name = "Nozzle") {
        auto& o = object(name);
        auto& e = o.addComponent<ParticleEmitter>();
        e.setRate(50.0f);
        e.setSpeed(10.0f);
        e.setLifetime(5.0f);
        return e;
    }
};

TEST_F(ParticleTest, ParticlesStrikingAColliderReportTheStruckObjectToTheEmitter) {
    auto& e = nozzle();
    // The nozzle's own collider is never struck by its water.
    e.gameObject().addComponent<platform::SphereCollider>().setRadius(0.3f);
    record(e.gameObject(), "Nozzle");
    auto& fire = box("Fire", {0.0f, 0.0f, 5.0f});
    record(fire, "Fire");
    start();

    steps(50);
    // A particle born in step s crosses the fire's face (z = 4.5) in step s + 22: births 1 to 28 have struck.
    const auto strikes = std::count(journal.begin(), journal.end(), "Nozzle.particle(Fire)");
    EXPECT_EQ(strikes, 28);
    EXPECT_EQ(journal.size(), 28u) << "only the emitter's object hears, and only of the fire";
    EXPECT_EQ(e.particles().size(), 50u - 28u);
    for (const auto& p : e.particles()) {
        EXPECT_LT(p.position.z, 4.5f);
        EXPECT_GT(p.position.z, 0.0f);
    }
}

// Where the water lands is kept for its splash: the point on the struck face, the face's normal
// and the drop's flight, for a little while, the newest few only; drops that strike nothing leave none.
TEST_F(ParticleTest, WhereParticlesStrikeIsKeptForTheirSplashAWhile) {
    auto& e = nozzle();
    box("Wall", {0.0f, 0.0f, 5.0f});
    auto& open = nozzle("OpenAir");
    open.gameObject().transform().setPosition({20.0f, 0.0f, 0.0f});
    open.setLifetime(0.5f);
    start();

    steps(60);
    EXPECT_THAT(open.splashes(), IsEmpty()) << "a drop that dies in the air splashes nowhere";
    ASSERT_EQ(e.splashes().size(), ParticleEmitter::kMaxSplashes)
        << "fifty a second: only the newest are kept";
    float lastAge = ParticleEmitter::kSplashSeconds;
    for (const platform::ParticleSplash& s : e.splashes()) {
        EXPECT_NEAR(s.point.z, 4.5f, 1e-3f) << "on the wall's near face";
        EXPECT_NEAR(glm::length(Vec3{s.point.x, s.point.y, 0.0f}), 0.0f, 1e-3f);
        EXPECT_NEAR(s.normal.z, -1.0f, 1e-3f) << "facing back at the nozzle";
        EXPECT_NEAR(s.velocity.z, 10.0f, 1e-3f);
        EXPECT_LE(s.age, lastAge) << "oldest first";
        lastAge = s.age;
    }
    // Stopped: the drops in the air land, then their splashes fade out.
    e.setEmitting(false);
    steps(static_cast<int>(0.5 / kStep));
    EXPECT_FALSE(e.splashes().empty());
    steps(static_cast<int>(ParticleEmitter::kSplashSeconds / kStep) + 2);
    EXPECT_THAT(e.splashes(), IsEmpty());
    EXPECT_THAT(e.particles(), IsEmpty());
}

TEST_F(ParticleTest, LifetimeGravityAndLimitShapeTheFlight) {
    auto& e = nozzle();
    e.setLifetime(0.5f);
    e.setGravityModifier(1.0f);
    e.setMaxParticles(10);
    start();
    steps(100);
    EXPECT_LE(e.particles().size(), 10u);
    for (const auto& p : e.particles()) {
        EXPECT_LE(p.age, 0.5f + 1e-4f);
        EXPECT_LT(p.velocity.y, 0.0f) << "falling";
    }
    e.setEmitting(false);
    steps(30);
    EXPECT_THAT(e.particles(), IsEmpty()) << "all lived out";
}

TEST_F(ParticleTest, SpreadStaysInsideTheConeAndTheSameSeedGivesTheSameParticles) {
    auto& a = nozzle("A");
    auto& b = nozzle("B");
    for (ParticleEmitter* e : {&a, &b}) {
        e->setSpreadAngle(30.0f);
        e->setSeed(7);
    }
    start();
    steps(20);
    ASSERT_EQ(a.particles().size(), b.particles().size());
    ASSERT_FALSE(a.particles().empty());
    bool spread = false;
    for (std::size_t i = 0; i < a.particles().size(); ++i) {
        const Vec3 v = a.particles()[i].velocity;
        EXPECT_EQ(v, b.particles()[i].velocity);
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);
        const float angle = glm::degrees(std::acos(std::clamp(glm::normalize(v).z, -1.0f, 1.0f)));
        EXPECT_LE(angle, 30.0f + 1e-3f);
        spread = spread || angle > 5.0f;
    }
    EXPECT_TRUE(spread);
}

}  // namespace
