// The truck's water cannon: the spray button shows only with a burning fire in
// reach while the player drives, it turns the water on and off (the F key
// too), the water stops by itself when the player cannot go on spraying, and
// the water leaves the roof clear of the truck and strikes the fire through
// the physics layer until the fire is out.

#include "game/gameplay/water_cannon.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/gameplay/my_particle_system.h"
#include "platform/input.h"
#include "platform/physics/particle_emitter.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using platform::Vec3;
using tanker::GameConstants;

constexpr int kLevel = 7;  // a fire that is put out hands back to the player
constexpr float kRange = 24.0f;

// Every object the water of a jet struck, by name.
class StruckRecorder : public platform::Component {
public:
    std::vector<std::string> struck;
    void onParticleCollision(platform::GameObject& other) override { struck.push_back(other.name()); }
};

class WaterCannonTest : public GameplayScene {
protected:
    struct Fire {
        platform::GameObject* root;
        platform::GameObject* stages[3];
        platform::ParticleEmitter* emitter;
        tanker::MyParticleSystem* counter;
        StruckRecorder* recorder;
    };

    WaterCannonTest() {
        GameConstants::activeLevel = kLevel;
        spray = &button("Spray", platform::Rect{810, 890, 300, 130}, *mainCanvas, [this] {
            for (auto* c : cannons) c->toggleSpray();
        });
        sprayLabel = &label("SprayLabel", platform::Rect{0, 0, 300, 130}, spray->gameObject(), "SPRAY");
        spray->gameObject().setActive(false);
    }

    // A fire as the levels build it: a solid block the water strikes, three stages of flames, and its
    // own jet, off, somewhere else.
    Fire fire(const std::string& name, Vec3 at, platform::GameObject& group) {
        Fire f{};
        f.root = &object(name, &group);
        f.root->transform().setPosition(at);
        auto& block = f.root->addComponent<platform::BoxCollider>();
        block.setSize({6.0f, 6.0f, 6.0f});
        block.setCenter({0.0f, 3.0f, 0.0f});
        const char* stages[] = {"High", "Medium", "Low"};
        for (int i = 0; i < 3; ++i) {
            f.stages[i] = &object(name + stages[i], f.root);
            f.stages[i]->setActive(i == 0);
        }
        auto& jet = object(name + "Jet", &group);
        jet.transform().setPosition(at + Vec3{0.0f, 2.0f, -20.0f});
        f.emitter = &jet.addComponent<platform::ParticleEmitter>();
        f.emitter->setRate(30.0f);
        f.emitter->setSpeed(18.0f);
        f.emitter->setSpreadAngle(4.0f);
        f.emitter->setLifetime(1.5f);
        f.emitter->setEmitting(false);
        f.counter = &jet.addComponent<tanker::MyParticleSystem>();
        f.counter->fireHigh = *f.stages[0];
        f.counter->fireMedium = *f.stages[1];
        f.counter->fireLow = *f.stages[2];
        f.counter->gpm = *gpm;
        f.recorder = &jet.addComponent<StruckRecorder>();
        return f;
    }

    tanker::WaterCannon& cannon(platform::GameObject& group, const std::vector<Fire>& fires) {
        auto& c = group.addComponent<tanker::WaterCannon>();
        c.gpm = *gpm;
        c.sprayButton = spray->gameObject();
        c.sprayLabel = *sprayLabel;
        c.range = kRange;
        for (const Fire& f : fires) c.fires.push_back({*f.counter, f.root->transform()});
        cannons.push_back(&c);
        return c;
    }

    platform::GameObject& level() { return *levels[kLevel - 1]; }

    // Drives off once the dialog is closed, then stands still where the test puts it.
    void startStill() {
        startDriving();
        truckBody->setKinematic(true);
        frame();
    }
    void place(Vec3 ground, float headingDegrees = 0.0f) {
        truck->transform().setPosition(ground + Vec3{0.0f, kTruckStart.y, 0.0f});
        truck->transform().setEulerAngles({0.0f, headingDegrees, 0.0f});
    }
    bool sprayShown() { return spray->gameObject().activeInHierarchy(); }
    bool pressSpray() { return click(*spray); }

    platform::Button* spray = nullptr;
    platform::Text* sprayLabel = nullptr;
    std::vector<tanker::WaterCannon*> cannons;
};

// ---- when the button shows -----------------------------------------------------

struct ReachCase {
    const char* name;
    Vec3 truckAt;
    bool fireOut;
    bool hudHidden;
    bool paused;
    bool truckHidden;
    bool shown;
};

class SprayButtonTest : public WaterCannonTest, public testing::WithParamInterface<ReachCase> {};

TEST_P(SprayButtonTest, ShowsOnlyWithABurningFireInReachWhileThePlayerDrives) {
    const ReachCase& c = GetParam();
    Fire f = fire("ShopFire", {0.0f, 0.0f, 30.0f}, level());
    tanker::WaterCannon& wc = cannon(level(), {f});
    startStill();
    place(c.truckAt);
    if (c.fireOut) f.stages[0]->setActive(false);
    if (c.hudHidden) mainCanvas->setActive(false);
    if (c.truckHidden) truck->setActive(false);
    if (c.paused) engine.time().setTimeScale(0.0f);
    frame();
    EXPECT_EQ(spray->gameObject().activeSelf(), c.shown);
    EXPECT_EQ(wc.fireInReach() != nullptr, c.shown);
    // Pressing it anyway (the F key works without the button) sprays only where it would show.
    engine.input().tapKey(platform::Key::F);
    frame();
    EXPECT_EQ(f.emitter->emitting(), c.shown);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprayButtonTest,
    testing::Values(ReachCase{"InReach", {0, 0, 30.0f - kRange + 1.0f}, false, false, false, false, true},
                    ReachCase{
                        "JustOutOfReach", {0, 0, 30.0f - kRange - 1.0f}, false, false, false, false, false},
                    ReachCase{"BesideItInReach", {kRange - 1.0f, 0, 30.0f}, false, false, false, false, true},
                    ReachCase{"FireOut", {0, 0, 20.0f}, true, false, false, false, false},
                    ReachCase{"HudHidden", {0, 0, 20.0f}, false, true, false, false, false},
                    ReachCase{"Paused", {0, 0, 20.0f}, false, false, true, false, false},
                    ReachCase{"TruckHidden", {0, 0, 20.0f}, false, false, false, true, false}),
    [](const testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// ---- on and off ------------------------------------------------------------------

TEST_F(WaterCannonTest, TheButtonAndTheKeyTurnTheNearestFiresWaterOnAndOff) {
    Fire near = fire("NearFire", {-10.0f, 0.0f, 12.0f}, level());
    Fire far = fire("FarFire", {10.0f, 0.0f, 18.0f}, level());
    // Another level's cannon hears the same button; its level is not being played.
    Fire other = fire("OtherFire", {0.0f, 0.0f, 10.0f}, *levels[4]);
    cannon(level(), {far, near});
    cannon(*levels[4], {other});
    startStill();
    place({0.0f, 0.0f, 0.0f});
    frame();
    ASSERT_TRUE(sprayShown());
    EXPECT_EQ(sprayLabel->text, "SPRAY");

    ASSERT_TRUE(pressSpray());
    EXPECT_TRUE(near.emitter->emitting());
    EXPECT_FALSE(far.emitter->emitting());
    EXPECT_FALSE(other.emitter->emitting());
    EXPECT_TRUE(sprayShown());
    EXPECT_EQ(sprayLabel->text, "STOP");

    ASSERT_TRUE(pressSpray());
    EXPECT_FALSE(near.emitter->emitting());
    EXPECT_EQ(sprayLabel->text, "SPRAY");

    engine.input().tapKey(platform::Key::F);
    frame();
    EXPECT_TRUE(near.emitter->emitting());
    engine.input().tapKey(platform::Key::F);
    frame();
    EXPECT_FALSE(near.emitter->emitting());
    EXPECT_FALSE(other.emitter->emitting());
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

TEST_F(WaterCannonTest, TheJetLeavesTheRoofAboveTheCabAimedAtTheFlames) {
    const Vec3 fireAt{6.0f, 0.0f, 18.0f};
    Fire f = fire("ShopFire", fireAt, level());
    tanker::WaterCannon& wc = cannon(level(), {f});
    startStill();
    place({0.0f, 0.0f, 0.0f});
    frame();
    ASSERT_TRUE(pressSpray());
    const platform::Transform& jet = f.emitter->transform();
    const Vec3 aimAt = fireAt + Vec3{0.0f, wc.aimHeight, 0.0f};
    // Pointing at the flames from somewhere on the line from the nozzle to them.
    const Vec3 nozzle = truck->transform().transformPoint(wc.nozzle);
    const Vec3 toFire = glm::normalize(aimAt - nozzle);
    EXPECT_GT(glm::dot(jet.forward(), glm::normalize(aimAt - jet.position())), 0.9999f);
    const Vec3 fromNozzle = jet.position() - nozzle;
    EXPECT_LT(glm::length(glm::cross(fromNozzle, toFire)), 0.01f);
    EXPECT_GT(glm::dot(fromNozzle, toFire), 0.0f);
    // Above the cab, and ahead of its front only by what it takes to clear the truck.
    EXPECT_GT(jet.position().y, truck->transform().position().y + 1.9f);
    EXPECT_LT(glm::length(jet.position() - nozzle), 3.0f);
}

// ---- stopping by itself ----------------------------------------------------------

enum class Change { DrivenOutOfReach, FireOut, Paused, HudHidden, TruckHidden };

struct StopCase {
    const char* name;
    Change change;
};

class SprayStopsTest : public WaterCannonTest, public testing::WithParamInterface<StopCase> {};

TEST_P(SprayStopsTest, TheWaterStopsAndStaysOff) {
    Fire f = fire("ShopFire", {0.0f, 0.0f, 20.0f}, level());
    tanker::WaterCannon& wc = cannon(level(), {f});
    startStill();
    place({0.0f, 0.0f, 0.0f});
    frame();
    ASSERT_TRUE(pressSpray());
    ASSERT_TRUE(f.emitter->emitting());
    switch (GetParam().change) {
        case Change::DrivenOutOfReach:
            place({0.0f, 0.0f, 20.0f - kRange - 2.0f});
            break;
        case Change::FireOut:
            f.stages[0]->setActive(false);
            break;
        case Change::Paused:
            engine.time().setTimeScale(0.0f);
            break;
        case Change::HudHidden:
            mainCanvas->setActive(false);
            break;
        case Change::TruckHidden:
            truck->setActive(false);
            break;
    }
    frame();
    EXPECT_FALSE(f.emitter->emitting());
    EXPECT_FALSE(wc.spraying());
    EXPECT_EQ(sprayLabel->text, "SPRAY");
    // Back in control and in reach, it waits for the next press.
    engine.time().setTimeScale(1.0f);
    mainCanvas->setActive(true);
    truck->setActive(true);
    place({0.0f, 0.0f, 0.0f});
    frames(3);
    EXPECT_FALSE(f.emitter->emitting());
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SprayStopsTest,
    testing::Values(StopCase{"DrivenOutOfReach", Change::DrivenOutOfReach},
                    StopCase{"FireOut", Change::FireOut}, StopCase{"Paused", Change::Paused},
                    StopCase{"HudHidden", Change::HudHidden}, StopCase{"TruckHidden", Change::TruckHidden}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// ---- putting the fire out ----------------------------------------------------------

struct SideCase {
    const char* name;
    Vec3 fireAt;  // the truck stands at the origin facing +z
};

class SprayHitsTest : public WaterCannonTest, public testing::WithParamInterface<SideCase> {};

TEST_P(SprayHitsTest, OnlyTheFireIsStruckAndItShrinksAndGoesOut) {
    Fire f = fire("ShopFire", GetParam().fireAt, level());
    tanker::WaterCannon& wc = cannon(level(), {f});
    startStill();
    place({0.0f, 0.0f, 0.0f});
    frame();
    ASSERT_TRUE(pressSpray());
    ASSERT_TRUE(runner.runUntil([&] { return GameConstants::hitCount >= 30; }, 60 * 4));
    EXPECT_FALSE(f.stages[0]->activeSelf());
    EXPECT_TRUE(f.stages[1]->activeSelf());
    ASSERT_TRUE(runner.runUntil(
        [&] { return !f.stages[2]->activeInHierarchy() && GameConstants::hitCount > 60; }, 60 * 6));
    // Out: the cannon turns the water off and the button goes.
    frame();
    EXPECT_FALSE(wc.spraying());
    EXPECT_FALSE(f.emitter->emitting());
    EXPECT_FALSE(sprayShown());
    EXPECT_GE(GameConstants::hitCount, 101);
    ASSERT_FALSE(f.recorder->struck.empty());
    std::set<std::string> others;
    for (const std::string& name : f.recorder->struck) {
        if (name != "ShopFire") others.insert(name);
    }
    EXPECT_TRUE(others.empty()) << "the water also struck " << testing::PrintToString(others);
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// Behind and beside the truck the water passes over the cab, the tank and their load.
INSTANTIATE_TEST_SUITE_P(
    Sides, SprayHitsTest,
    testing::Values(SideCase{"Ahead", {0.0f, 0.0f, 20.0f}}, SideCase{"Behind", {0.0f, 0.0f, -15.0f}},
                    SideCase{"BehindAtAnAngle", {-6.0f, 0.0f, -12.0f}},
                    SideCase{"Left", {-12.0f, 0.0f, 0.0f}}, SideCase{"RightAndAhead", {14.0f, 0.0f, 8.0f}}),
    [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gameplay_testing
