// The cut-scenes and win cameras of the real gameplay scene, built from the
// shipped level data: after the first checkpoint of each level the shot's
// camera travels its path looking at its point, the props it names move by
// their amounts (a swung arm ends over the parked truck), and once the shot is
// hidden they are back at rest; the win camera of the chosen truck circles it
// with the level's radius, height and speed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/obstacles.h"
#include "game/state/game_constants.h"
#include "level_data/game_world_data.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "scenes/gameplay_names.h"
#include "scenes/truck_factory.h"
#include "scenes/world_builders.h"
#include "shipped_gameplay.h"
#include "support/engine_fixture.h"

namespace {

using scene_testing::world;

using platform::GameObject;
using platform::Vec3;
using tanker::level_data::Cutscene;
using tanker::level_data::MotionKind;
using tanker::level_data::PropMotion;

// Length on the ground; height is left out.
float horizontal(Vec3 v) {
    return std::hypot(v.x, v.z);
}

// Degrees from +z towards +x: (0,0,1) gives 0 and (1,0,0) gives 90. Height plays no part, so
// points at different heights can be compared.
float bearingOf(Vec3 v) {
    return glm::degrees(std::atan2(v.x, v.z));
}

// Runs each test in the real gameplay scene, with the level number as its parameter. The expected
// values are read from the same level data that the scene is built from, so a change to a shot's
// path or amounts carries over to the checks. The helpers pair each entry of that data with the
// object built for it.
class CutsceneSceneTest : public scene_testing::ShippedGamePlay, public testing::WithParamInterface<int> {
protected:
    CutsceneSceneTest() {
        build(1, level(), truck());
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
        lm = engine.findObjectOfType<tanker::LevelManager>();
    }

    // Levels and trucks both count from 1. Levels 1 to 4 take trucks 1 to 4 and levels 5 to 8 take
    // them again: level 6 gives (6 - 1) % 4 + 1 = 2.
    int level() const { return GetParam(); }
    // Every truck gets its turn across the levels.
    int truck() const { return (GetParam() - 1) % 4 + 1; }
    const tanker::level_data::LevelData& data() const { return world().missions[level() - 1]; }
    const tanker::level_data::Checkpoint& firstCheckpoint() const { return data().checkpoints.front(); }
    // Each level tested must have a cut-scene at its first checkpoint, since the value is
    // dereferenced here without a check.
    const Cutscene& shot() const { return *firstCheckpoint().cutscene; }

    // The ten frames give the dialog time to come up before its button is clicked, and the frame
    // after the click lets the game act on it.
    void closeDialog() {
        frames(10);
        ASSERT_TRUE(engine.service<platform::UiSystem>().click(
            *named(tanker::gameplay_names::kDialogClose).getComponent<platform::Button>()));
        frame();
    }
    // Puts the truck on the road inside the zone; the physics step reports the entry.
    void driveInto(const tanker::level_data::Checkpoint& checkpoint) {
        // The body is moved rather than the transform, so the physics knows the new place. Its
        // speed is cleared first, or the truck could roll on out of the zone; the ride height
        // keeps it from starting sunk into the road.
        auto& body = gpm->player->requireComponent<platform::Rigidbody>();
        body.setVelocity({0, 0, 0});
        body.setPosition(checkpoint.position + Vec3{0.0f, tanker::kTruckRideHeight, 0.0f});
    }
    GameObject& firstCutscene() {
        // Indexed by level - 1, so the order of the entries has to follow the level numbers.
        // Levels 3, 7 and 8 use the field numbered 1, the one for the first checkpoint.
        platform::Ref<GameObject>* fields[] = {
            &lm->level1Cutscene, &lm->level2Cutscene, &lm->level3Cutscene1, &lm->level4Cutscene,
            &lm->level5Cutscene, &lm->level6Cutscene, &lm->level7Cutscene1, &lm->level8Cutscene1};
        return fields[level() - 1]->get();
    }
    GameObject& chosenModel() {
        // The outer index is the level and the inner one the truck, both moved down by one from
        // their numbers.
        platform::CheckedArray<platform::Ref<GameObject>>* models[] = {
            &lm->level1Player, &lm->level2Player, &lm->level3Player, &lm->level4Player,
            &lm->level5Player, &lm->level6Player, &lm->level7Player, &lm->level8Player};
        return models[level() - 1]->at(truck() - 1).get();
    }
    GameObject& renderingCamera() {
        platform::Camera* cam = platform::activeCamera(engine);
        // An exception here fails the test with a clear message, where a reference made from a
        // null camera would be undefined behaviour.
        if (!cam) throw std::runtime_error("no camera renders");
        return cam->gameObject();
    }

    // Looks in the level's own objects before the town's. propData() searches in the same order,
    // so an id found in both places leads to the object and the data of the same prop.
    GameObject& prop(const std::string& id) {
        if (GameObject* o = tanker::findProp(*lm->levels[level() - 1], id)) return *o;
        if (GameObject* o = tanker::findProp(named("Town"), id)) return *o;
        throw std::runtime_error("no prop " + id);
    }
    // The id has to be in one of the two lists, as the second result is used unchecked.
    const tanker::level_data::Prop& propData(const std::string& id) {
        if (const auto* p = tanker::level_data::findById(data().props, id)) return *p;
        return *tanker::level_data::findById(world().map.props, id);
    }
    // A motion acts on this child and not on the prop itself. The prop keeps its place in the
    // world, and the child's local pose shows directly how far it has moved.
    GameObject& moving(const std::string& id) {
        return prop(id).transform().find(tanker::kPropMovingPart)->gameObject();
    }
    GameObject& fill(const std::string& id) {
        return moving(id).transform().find(tanker::kPropFillPart)->gameObject();
    }
    // How far the motion's part has gone from rest.
    float done(const PropMotion& m) {
        const platform::Transform& t = moving(m.prop).transform();
        switch (m.move) {
            case MotionKind::Swing:
                // Read as a signed turn from 0, so that an angle reported as 300 degrees counts as
                // -60 and can be compared with a negative amount.
                return platform::deltaAngle(0.0f, t.localEulerAngles().y);
            case MotionKind::Rise:
                return t.localPosition().y;
            case MotionKind::Lower:
                // The sign is turned round so that a lowered part gives a positive figure, as the
                // motion's amount does.
                return -t.localPosition().y;
            case MotionKind::Fill:
                // A hidden fill counts as empty whatever scale it was left with.
                return fill(m.prop).activeSelf() ? fill(m.prop).transform().localScale().y : 0.0f;
        }
        return 0.0f;
    }
    void expectAtRest(const PropMotion& m) {
        const platform::Transform& t = moving(m.prop).transform();
        EXPECT_EQ(t.localPosition(), Vec3(0.0f)) << m.prop;
        // A quaternion and its negative stand for the same rotation, so no turn at all means w is
        // 1 or -1. This covers all axes, not only the one a swing uses.
        EXPECT_NEAR(std::fabs(t.localRotation().w), 1.0f, 1e-6f) << m.prop << " still turned";
        if (m.move == MotionKind::Fill) {
            EXPECT_FALSE(fill(m.prop).activeSelf()) << m.prop << " still filled";
        }
    }

    tanker::GamePlayManager* gpm = nullptr;
    tanker::LevelManager* lm = nullptr;
};

TEST_P(CutsceneSceneTest, FirstCheckpointShotFollowsItsPathAndMovesItsPropsThenRests) {
    closeDialog();
    driveInto(firstCheckpoint());
    GameObject& cutscene = firstCutscene();
    ASSERT_TRUE(runner.runUntil([&] { return cutscene.activeSelf(); }, 600)) << "no cut-scene";

    GameObject& cam = renderingCamera();
    // The rest of the test follows this one camera, so it first has to be the shot's own and not
    // another that happens to render.
    ASSERT_TRUE(cam.transform().isChildOf(cutscene.transform())) << "the shot's camera does not render";
    const std::vector<Vec3>& path = shot().camera.path;
    const Vec3 lookAt = shot().camera.lookAt;
    EXPECT_LT(glm::length(cam.transform().position() - path.front()), 0.01f) << "shown";
    ASSERT_TRUE(chosenModel().activeInHierarchy());
    // Compared on the ground only, so the height at which the model stands doesn't count.
    EXPECT_LT(horizontal(chosenModel().transform().position() - shot().truckPosition), 0.01f);
    for (const PropMotion& m : shot().motions) EXPECT_NEAR(done(m), 0.0f, 1e-3f) << m.prop;

    // Frame by frame to just before the end: the aim, and when the middle point is passed.
    const double shown = engine.time().time();
    float worstAim = 0.0f;
    float closest = std::numeric_limits<float>::max();
    double closestAt = 0.0;
    // Stops 0.1 s short of the end, while the shot is still showing, so that the props can be
    // measured before anything puts them back.
    while (engine.time().time() - shown < shot().duration - 0.1) {
        frame();
        const Vec3 at = cam.transform().position();
        const float aim = glm::dot(cam.transform().forward(), glm::normalize(lookAt - at));
        // Rounding can bring the dot product of two unit vectors slightly above 1, where acos
        // gives NaN; the min prevents that. Keeping the worst angle means a single frame off
        // target is enough to fail.
        worstAim = std::max(worstAim, glm::degrees(std::acos(std::min(aim, 1.0f))));
        // With three path points this is index 1, with five index 2. Both its distance and the
        // time of closest approach are kept, so a camera that passes the point far too early or
        // late fails as well.
        const float d = glm::length(at - path[path.size() / 2]);
        if (d < closest) {
            closest = d;
            closestAt = (engine.time().time() - shown) / shot().duration;
        }
    }
    EXPECT_LT(worstAim, 0.1f) << "degrees off the look-at point";
    EXPECT_LT(closest, 0.5f) << "never passed the middle point";
    EXPECT_NEAR(closestAt, 0.5, 0.15) << "share of the shot when the middle point was passed";

    for (const PropMotion& m : shot().motions) {
        // The tolerance is 0.5% of the amount, as a little of the shot is still to run: a swing of
        // 90 degrees may be 0.45 degrees short.
        EXPECT_NEAR(done(m), m.amount, std::fabs(m.amount) * 0.005f) << m.prop << " near the end";
        if (m.move != MotionKind::Swing) continue;
        const Vec3 arm = moving(m.prop).transform().find(tanker::kPropArmPart)->forward();
        // The direction comes from where the data puts the prop and the truck, not from the
        // swing's amount. An amount that is carried out exactly but points the arm past the truck
        // still fails.
        const Vec3 toTruck = shot().truckPosition - propData(m.prop).position;
        EXPECT_NEAR(platform::deltaAngle(bearingOf(toTruck), bearingOf(arm)), 0.0f, 1.0f)
            << m.prop << "'s arm does not end over the truck";
    }
    // The loop ended about 0.1 s early, so 0.2 s more goes past the end; the camera should then
    // stand on the last path point.
    runFor(0.2);
    EXPECT_LT(glm::length(cam.transform().position() - path.back()), 0.01f) << "over";

    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
    if (level() == 1) return;  // the filling shot leads to the win camera and is never hidden
    ASSERT_TRUE(runner.runUntil([&] { return !cutscene.activeSelf(); }, 600)) << "the shot was never hidden";
    for (const PropMotion& m : shot().motions) expectAtRest(m);
    // Compared by address: it has to be the main camera itself that renders again.
    EXPECT_EQ(&renderingCamera(), &gpm->mainCam.get());
}

// The renderer may draw what stands still merged from afar: the town's buildings and streets, never what
// a shot moves or refills, nor the traffic.
TEST_P(CutsceneSceneTest, WhatTheShotsMoveIsNotMarkedStillTheRestOfTheTownIs) {
    for (const PropMotion& m : shot().motions) {
        for (const platform::Renderer* r : prop(m.prop).getComponentsInChildren<platform::Renderer>(true))
            EXPECT_FALSE(r->still) << m.prop;
    }
    int still = 0;
    for (const platform::MeshRenderer* r :
         named("Town").getComponentsInChildren<platform::MeshRenderer>(true))
        still += r->still ? 1 : 0;
    // These lower bounds matter because a search that found no renderers would pass the checks on
    // the flags without testing anything.
    EXPECT_GT(still, 100);
    int traffic = 0;
    for (const platform::Renderer* r : named("Traffic").getComponentsInChildren<platform::Renderer>(true)) {
        ++traffic;
        EXPECT_FALSE(r->still);
    }
    EXPECT_GT(traffic, 0);
}

TEST_P(CutsceneSceneTest, WinCameraCirclesTheChosenTruckWithTheLevelsShot) {
    closeDialog();
    GameObject& zone = named(firstCheckpoint().id);
    // Starts the win directly on the zone of the first checkpoint, so the level needn't be played
    // through to see its win camera.
    zone.requireComponent<tanker::Obstacles>().WiningScene();
    frame();
    GameObject& cam = renderingCamera();
    ASSERT_EQ(&cam, &lm->winCamera[truck() - 1].get());
    ASSERT_TRUE(data().winCamera.has_value());
    const tanker::level_data::WinCamera want = *data().winCamera;

    const Vec3 truckAt = gpm->player->transform().position();
    const float before = bearingOf(cam.transform().position() - truckAt);
    // Over exactly one second, the change of bearing in degrees equals the speed in degrees per
    // second. This holds for speeds below 180, since the difference is taken the short way round.
    runFor(1.0);
    // The truck's position is read again, since the circle is measured around where it is now and
    // not where it was a second ago.
    const Vec3 offset = cam.transform().position() - gpm->player->transform().position();
    EXPECT_NEAR(horizontal(offset), want.radius, 0.01f);
    EXPECT_NEAR(offset.y, want.height, 0.01f);
    EXPECT_NEAR(platform::deltaAngle(before, bearingOf(offset)), want.degreesPerSecond, 0.5f);
    const float aim = glm::dot(cam.transform().forward(), glm::normalize(-offset));
    // A dot product of 0.9999 allows about 0.8 degrees between the view direction and the line to
    // the truck.
    EXPECT_GT(aim, 0.9999f) << "not looking at the truck";
    EXPECT_EQ(engine.log().errorCount(), 0u) << testing::PrintToString(engine.log().texts());
}

// Range leaves out its upper end, so this runs levels 1 to 8, one for each entry in the fixture's
// tables.
INSTANTIATE_TEST_SUITE_P(MissionLevels, CutsceneSceneTest, testing::Range(1, 9),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

}  // namespace
