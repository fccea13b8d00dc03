/*
 * Checks which way a guidance arrow with MyLookAt points as physics steps run. The fixture holds
 * one arrow and two zones; a test sets the target directly or lets PointsArrowsHere set it when
 * its zone is enabled. Each check then advances frames until a physics step has run and compares
 * the arrow's forward axis with the target's position. Error lines in the engine log are counted
 * too, since an empty target is expected to produce one per step.
 */
#include "game/gameplay/my_look_at.h"

#include <gtest/gtest.h>

#include <string>

#include "game/gameplay/game_play_manager.h"
#include "platform/engine.h"
#include "support/gameplay_scene.h"

namespace {

using platform::GameObject;
using platform::Vec3;
using tanker::MyLookAt;

// Stands in for a mission trigger zone: when it becomes active it points the guidance arrows at itself.
class PointsArrowsHere : public platform::Component {
public:
    void onEnable() override {
        auto* gpm = engine().findObjectOfType<tanker::GamePlayManager>();
        // The target is set through the manager's arrow list and the component is dereferenced at
        // once, so each arrow in that list must carry MyLookAt.
        for (auto& arrow : gpm->arrows) arrow->getComponent<MyLookAt>()->target = transform();
    }
};

class PhysicsStepCounter : public platform::Component {
public:
    // Counted because frames and steps differ: at 1/60 s per frame and 0.02 s per step, some
    // frames run no step.
    int steps = 0;
    void onFixedUpdate() override { ++steps; }
};

class MyLookAtTest : public gameplay_testing::GameplayScene {
protected:
    MyLookAtTest() {
        arrow = arrows[0];
        arrow->transform().setPosition({0.0f, 2.0f, 0.0f});
        lookAt = &arrow->addComponent<MyLookAt>();
        // MyLookAt was added to this one arrow, so the list is cut down to it before
        // PointsArrowsHere walks it.
        gpm->arrows.clear();
        gpm->arrows.push_back(*arrow);
        counter = &object("StepCounter").addComponent<PhysicsStepCounter>();
        zoneA = &object("ZoneA");
        zoneA->transform().setPosition({10.0f, 2.0f, 0.0f});
        zoneB = &object("ZoneB");
        // Five above the arrow and ten behind it, so facing this zone takes pitch as well as a
        // turn; ZoneA lies level with the arrow along +x.
        zoneB->transform().setPosition({0.0f, 7.0f, -10.0f});
    }

    void becomeZone(GameObject& zone) { zone.addComponent<PointsArrowsHere>(); }

    // Whether the arrow's forward axis points at `point` (and its up stays on the world's side).
    bool faces(Vec3 point) {
        const platform::Transform& t = arrow->transform();
        const Vec3 want = glm::normalize(point - t.position());
        // The dot product of two unit vectors is the cosine of their angle, so 0.9999 allows about
        // 0.8 degrees. The point must differ from the arrow's position, or there is no direction
        // to normalize.
        return glm::dot(t.forward(), want) > 0.9999f && t.up().y > 0.0f;
    }
    // Runs frames until at least one physics step has run (frames of 1/60 s, steps of 0.02 s).
    void physicsStep() {
        // Must not be called while the game is paused: the step count would stand still and the
        // loop would not end.
        const int before = counter->steps;
        while (counter->steps == before) frame();
    }

    GameObject* arrow = nullptr;
    MyLookAt* lookAt = nullptr;
    PhysicsStepCounter* counter = nullptr;
    GameObject* zoneA = nullptr;
    GameObject* zoneB = nullptr;
};

TEST_F(MyLookAtTest, FindsTheGameplayManagerAtStart) {
    start();
    frame();
    EXPECT_TRUE(lookAt->gpm == gpm);
}

TEST_F(MyLookAtTest, FacesItsTargetAndFollowsItInPhysicsSteps) {
    lookAt->target = zoneB->transform();
    start();
    physicsStep();
    EXPECT_TRUE(faces(zoneB->transform().position()));

    // The target is moved, not assigned again, so the arrow has to read its position anew in a
    // later step.
    zoneB->transform().setPosition({-20.0f, 0.0f, 5.0f});
    physicsStep();
    EXPECT_TRUE(faces({-20.0f, 0.0f, 5.0f}));
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

TEST_F(MyLookAtTest, StandsStillAtTimeScaleZero) {
    lookAt->target = zoneA->transform();
    startDriving();
    physicsStep();
    ASSERT_TRUE(faces(zoneA->transform().position()));

    ASSERT_TRUE(click(*pauseButton));
    ASSERT_EQ(timeScale(), 0.0f);
    // From the arrow this is a quarter turn away, from +x to +z, so any turning during the 60
    // paused frames would show.
    zoneA->transform().setPosition({0.0f, 2.0f, 30.0f});
    const int steps = counter->steps;
    frames(60);
    ASSERT_EQ(counter->steps, steps);
    EXPECT_TRUE(faces({10.0f, 2.0f, 0.0f})) << "turned without a physics step";

    ASSERT_TRUE(click(*resumeButton));
    physicsStep();
    EXPECT_TRUE(faces({0.0f, 2.0f, 30.0f}));
}

TEST_F(MyLookAtTest, EmptyTargetIsOneErrorLinePerStepUntilAZoneSetsIt) {
    start();
    frames(30);
    const int steps = counter->steps;
    ASSERT_GT(steps, 0);
    // Compared with the measured step count, not with the 30 frames, which cover only about 25
    // steps.
    EXPECT_EQ(errorLines(), static_cast<std::size_t>(steps));
    for (const std::string& line : engine.log().texts()) {
        if (line.rfind("error:", 0) == 0) {
            EXPECT_NE(line.find("MyLookAt on 'Arrow1'"), std::string::npos) << line;
        }
    }

    becomeZone(*zoneA);
    const std::size_t errors = errorLines();
    frames(30);
    EXPECT_EQ(errorLines(), errors);
    EXPECT_TRUE(faces(zoneA->transform().position()));
}

TEST_F(MyLookAtTest, FacesWhicheverZoneSetItLast) {
    becomeZone(*zoneA);
    becomeZone(*zoneB);
    // ZoneB got its component last but is inactive at start, so ZoneA is expected to hold the
    // arrow until ZoneB is enabled.
    zoneB->setActive(false);
    start();
    physicsStep();
    EXPECT_TRUE(faces(zoneA->transform().position()));

    zoneB->setActive(true);
    physicsStep();
    EXPECT_TRUE(faces(zoneB->transform().position()));

    // Both stay active; the one switched on again last wins.
    zoneA->setActive(false);
    zoneA->setActive(true);
    physicsStep();
    EXPECT_TRUE(faces(zoneA->transform().position()));
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

TEST_F(MyLookAtTest, DeactivatedTargetIsStillFaced) {
    becomeZone(*zoneA);
    start();
    physicsStep();
    ASSERT_TRUE(faces(zoneA->transform().position()));

    zoneA->setActive(false);
    // Moved after being switched off, so a remembered direction would not pass.
    zoneA->transform().setPosition({-5.0f, 2.0f, -5.0f});
    physicsStep();
    EXPECT_TRUE(faces({-5.0f, 2.0f, -5.0f}));
    EXPECT_EQ(errorLines(), 0u) << ::testing::PrintToString(engine.log().texts());
}

}  // namespace
