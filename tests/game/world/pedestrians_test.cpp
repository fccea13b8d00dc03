// Pedestrians on spline paths: terrified for as long as the truck stays in their volume, walking on when it
// leaves, and failing the level when the truck hits one whose first box collider is on an "End" object.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "game/state/game_constants.h"
#include "game/state/level_failure.h"
#include "game/world/civilian.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "platform/physics/sphere_collider.h"
#include "road_fixture.h"

namespace {

using tanker::GameConstants;

struct Pedestrian {
    platform::GameObject* object = nullptr;
    platform::PathFollower* walk = nullptr;
    platform::Animator* animator = nullptr;

    bool terrified() const { return walk->isPaused() && animator->getBool("isTerrified"); }
    bool walking() const { return !walk->isPaused() && !animator->getBool("isTerrified"); }
};

class CivilianTest : public world_testing::RoadFixture {
protected:
    // A pedestrian at (0, 0, 10) walking towards +x, with a volume of radius 3 around it and a body child.
    // `beforeBody` may add children ahead of the body.
    Pedestrian pedestrian(const std::string& tag, const std::string& bodyTag = "Untagged", float speed = 1.0f,
                          const std::function<void(platform::GameObject&)>& beforeBody = {}) {
        auto& o = object("Walker");
        o.setTag(tag);
        auto& walk = o.addComponent<platform::PathFollower>();
        walk.points = {{0, 0, 10}, {100, 0, 10}};
        walk.speed = speed;
        auto& animator = o.addComponent<platform::Animator>(platform::AnimatorController::boolSwitch(
            "isTerrified", platform::AnimationClip("Walk"), platform::AnimationClip("Cower")));
        body(o, /*kinematic=*/true);
        auto& volume = o.addComponent<platform::SphereCollider>();
        volume.setRadius(3.0f);
        volume.setTrigger(true);
        if (beforeBody) beforeBody(o);
        auto& figure = object("Body", &o);
        figure.setTag(bodyTag);
        figure.addComponent<platform::BoxCollider>().setSize({0.6f, 1.8f, 0.6f});
        o.addComponent<tanker::Civilian>();
        return {&o, &walk, &animator};
    }

    // The truck as a dynamic body driving into the pedestrian's body from 3.5 away.
    void driveTruckIntoPedestrian() {
        auto& truckBody = *truck->getComponent<platform::Rigidbody>();
        truckBody.setKinematic(false);
        truck->transform().setPosition({-3.5f, 0.0f, 10.0f});
        start();
        frame();
        truckBody.setVelocity({4.0f, 0.0f, 0.0f});
        runFor(1.0);
    }

    float x(const Pedestrian& p) const { return p.object->transform().position().x; }
    // Beside the pedestrian, inside its volume but clear of its body.
    void truckBeside(const Pedestrian& p) { truck->transform().setPosition({x(p), 0.0f, 15.0f}); }
    // Exactly one physics step.
    void step() { engine.step(0.02); }
};

TEST_F(CivilianTest, ThePedestrianIsTerrifiedForAsLongAsTheTruckStaysAndWalksOnWhenItLeaves) {
    Pedestrian p = pedestrian("civilian");
    start();
    runFor(1.0);
    ASSERT_TRUE(p.walking());
    ASSERT_NEAR(x(p), 1.0f, 0.05f);

    truckBeside(p);
    step();
    EXPECT_TRUE(p.walking()) << "the entry itself does nothing";
    step();
    EXPECT_TRUE(p.terrified()) << "the first step it stays";
    frame();
    EXPECT_EQ(p.animator->currentState(), "isTerrified true");
    const float stood = x(p);
    runFor(5.0);
    EXPECT_TRUE(p.terrified());
    EXPECT_EQ(x(p), stood);

    // Every physics step while the truck stays pauses and frightens again.
    for (int i = 0; i < 3; ++i) {
        p.walk->resume();
        p.animator->setBool("isTerrified", false);
        step();
        EXPECT_TRUE(p.terrified()) << "step " << i;
    }

    truckAside();
    step();
    EXPECT_TRUE(p.walking()) << "the moment it leaves";
    runFor(1.0);
    EXPECT_EQ(p.animator->currentState(), "isTerrified false");
    EXPECT_NEAR(x(p), stood + 1.0f, 0.05f) << "walks on from where it stood";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

struct Visitor {
    const char* name;
    const char* pedestrianTag;
    const char* visitorTag;
    bool frightened;
};

// Failures name the case.
void PrintTo(const Visitor& c, std::ostream* os) {
    *os << c.name;
}

class CivilianVisitorTest : public CivilianTest, public ::testing::WithParamInterface<Visitor> {};

TEST_P(CivilianVisitorTest, OnlyTheTruckFrightensOnlyACivilian) {
    const Visitor& v = GetParam();
    Pedestrian p = pedestrian(v.pedestrianTag);
    truck->setTag(v.visitorTag);
    start();
    runFor(0.5);
    truckBeside(p);
    runFor(1.0);
    EXPECT_EQ(p.terrified(), v.frightened);
    EXPECT_EQ(p.walking(), !v.frightened);
    truckAside();
    runFor(0.5);
    EXPECT_TRUE(p.walking());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tags, CivilianVisitorTest,
                         ::testing::Values(Visitor{"TruckAndCivilian", "civilian", "Player", true},
                                           Visitor{"CarAndCivilian", "civilian", "traffic", false},
                                           Visitor{"TruckAndBystander", "Untagged", "Player", false},
                                           Visitor{"TruckAndCaseWrong", "Civilian", "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// What the truck hits and whether the level fails.
struct Hit {
    const char* name;
    const char* pedestrianTag;
    const char* bodyTag;
    const char* hitterTag;
    // Where the first box collider is found: "body" (the body child), "own" (a box volume on the pedestrian's
    // own object), or "inactiveFirst" (an inactive child with a box, tagged "End", ahead of the body).
    const char* firstBox;
    bool fails;
};

// Failures name the case.
void PrintTo(const Hit& c, std::ostream* os) {
    *os << c.name;
}

class CivilianHitTest : public CivilianTest, public ::testing::WithParamInterface<Hit> {};

TEST_P(CivilianHitTest, TheLevelFailsOnlyWhenTheTruckHitsAPedestrianWhoseFirstBoxIsOnAnEndObject) {
    const Hit& h = GetParam();
    const std::string firstBox = h.firstBox;
    platform::GameObject* ghost = nullptr;
    Pedestrian p = pedestrian(h.pedestrianTag, h.bodyTag, 0.0f, [&](platform::GameObject& o) {
        if (firstBox != "inactiveFirst") return;
        ghost = &object("Ghost", &o);
        ghost->setTag("End");
        ghost->addComponent<platform::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        ghost->transform().setLocalPosition({0, 50, 0});
    });
    if (firstBox == "own") {
        p.object->getComponent<platform::SphereCollider>()->setEnabled(false);
        auto& boxVolume = p.object->addComponent<platform::BoxCollider>();
        boxVolume.setSize({6, 6, 6});
        boxVolume.setTrigger(true);
    }
    if (ghost) ghost->setActive(false);
    truck->setTag(h.hitterTag);
    driveTruckIntoPedestrian();
    EXPECT_GT(truck->transform().position().x, -2.0f) << "the truck reached the pedestrian";
    EXPECT_EQ(GameConstants::isLevelFail, h.fails);
    EXPECT_EQ(tanker::LevelFailure::raised(),
              h.fails ? tanker::FailureCause::Pedestrian : tanker::FailureCause::None);
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, CivilianHitTest,
    ::testing::Values(Hit{"TruckOnEndBody", "civilian", "End", "Player", "body", true},
                      Hit{"TruckOnOtherBody", "civilian", "Untagged", "Player", "body", false},
                      Hit{"CarOnEndBody", "civilian", "End", "traffic", "body", false},
                      Hit{"OwnBoxComesFirst", "civilian", "End", "Player", "own", false},
                      Hit{"InactiveChildSkipped", "civilian", "Untagged", "Player", "inactiveFirst", false},
                      Hit{"NotACivilianStillFails", "Untagged", "End", "Player", "body", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CivilianTest, APedestrianWithoutABoxColliderIsAnAuthoringFaultWhenHit) {
    pedestrian("civilian", "End", 0.0f, [&](platform::GameObject& o) {
        auto& figure = object("Figure", &o);
        figure.setTag("End");
        figure.addComponent<platform::SphereCollider>().setRadius(0.4f);
    });
    engine.activeScene().findByName("Body")->setActive(false);
    driveTruckIntoPedestrian();
    EXPECT_FALSE(GameConstants::isLevelFail);
    EXPECT_TRUE(
        engine.log().contains("error: Civilian on 'Walker' in onCollisionEnter: no BoxCollider on 'Walker' "
                              "or its active children"));
}

}  // namespace
