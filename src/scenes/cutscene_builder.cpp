/*
 * Builds a mission's extra views ahead of time as inactive scene objects: cut-scenes for
 * checkpoints, a win camera under each truck and a wreck view for accidents. For a cut-scene,
 * slotsOf picks the manager's fields to fill, then a root is placed where the truck stands and
 * given a camera, prop motions and the truck models. The props must already stand in the town or
 * the level group, because motions looks them up and adds arms or fills to them. Models are
 * appended in truck order, shot after shot, so list position tells both.
 */
#include "scenes/cutscene_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "game/cameras/cutscene_camera_move.h"
#include "game/cameras/win_camera_orbit.h"
#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/level_manager.h"
#include "game/world/prop_motion_player.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "scenes/truck_factory.h"
#include "scenes/world_builders.h"

namespace tanker {
namespace {

using platform::Vec3;
using Models = platform::CheckedArray<platform::Ref<platform::GameObject>>;

// A swung arm clears the top of a truck standing beside its prop.
constexpr float kArmClearance = 4.5f;
constexpr float kShortestArm = 1.0f;
constexpr float kLongestArm = 40.0f;
// Hand-made data without a camera path gets a still shot from behind the truck.
constexpr Vec3 kStillCamera{-14.0f, 7.0f, -12.0f};
constexpr Vec3 kStillLookAt{0.0f, 1.5f, 0.0f};

// Points at the manager's own fields, so writing through it fills the manager directly. The number
// of objects is also the number of cut-scenes the level must supply.
struct LevelCutscenes {
    std::vector<platform::Ref<platform::GameObject>*> objects;
    Models* models;
};

// The order of the pointers matters: the first cut-scene along the checkpoints goes to the first
// field, and so on.
LevelCutscenes slotsOf(LevelManager& lm, int level) {
    switch (level) {
        case 1:
            return {{&lm.level1Cutscene}, &lm.level1Player};
        case 2:
            return {{&lm.level2Cutscene}, &lm.level2Player};
        case 3:
            return {{&lm.level3Cutscene1, &lm.level3Cutscene2}, &lm.level3Player};
        case 4:
            return {{&lm.level4Cutscene}, &lm.level4Player};
        case 5:
            return {{&lm.level5Cutscene}, &lm.level5Player};
        case 6:
            return {{&lm.level6Cutscene}, &lm.level6Player};
        case 7:
            return {{&lm.level7Cutscene1, &lm.level7Cutscene2}, &lm.level7Player};
        case 8:
            return {{&lm.level8Cutscene1, &lm.level8Cutscene2, &lm.level8Cutscene3, &lm.level8Cutscene4},
                    &lm.level8Player};
        default:
            throw std::invalid_argument("no mission level " + std::to_string(level));
    }
}

PropMove moveOf(level_data::MotionKind kind) {
    switch (kind) {
        case level_data::MotionKind::Swing:
            return PropMove::Swing;
        case level_data::MotionKind::Rise:
            return PropMove::Rise;
        case level_data::MotionKind::Lower:
            return PropMove::Lower;
        case level_data::MotionKind::Fill:
            return PropMove::Fill;
    }
    // Reached only by a value outside the cases above.
    return PropMove::Swing;
}

// Holds references, so it is valid only while the scene object and the level or map data live.
struct FoundProp {
    platform::GameObject& object;
    const level_data::Prop& data;
};

// A level's own prop before the town's: the level group holds only that level's props.
FoundProp findMotionProp(const CutsceneProps& props, const std::string& id) {
    // An id counts only if it has both data and a built object; data without an object falls
    // through to the town.
    if (const level_data::Prop* p = level_data::findById(props.level.props, id)) {
        if (platform::GameObject* o = findProp(props.levelGroup, id)) return {*o, *p};
    }
    if (const level_data::Prop* p = level_data::findById(props.map.props, id)) {
        if (platform::GameObject* o = findProp(props.town, id)) return {*o, *p};
    }
    throw std::invalid_argument("level " + std::to_string(props.level.level) + ": a cut-scene moves '" + id +
                                "', which is no prop of the level or the map");
}

// The arm points so that the swing ends over the truck. A prop swung by several cut-scenes keeps
// the arm of the first; the level files park all their trucks alike at one prop.
void armFor(const FoundProp& prop, const level_data::PropMotion& motion, Vec3 truck) {
    // Example: a truck 3 along x and 4 along z from the prop gives reach 5 and bearing about 37
    // degrees. With a swing of 90 and a prop heading of 0 the arm starts at -53 before wrapping,
    // and the swing brings it to 37. The heading is subtracted because the arm turns with its
    // prop.
    const Vec3 to = truck - prop.data.position;
    const float reach = std::hypot(to.x, to.z);
    const float bearing = reach > 0.0f ? glm::degrees(std::atan2(to.x, to.z)) : 0.0f;
    const float yaw = platform::wrapAngle360(bearing - motion.amount - prop.data.heading);
    // Measured from the prop's position: a prop 2 high at y 1 gets max(2, 3.5) = 3.5, which brings
    // the arm to 4.5 in the world.
    const float height = std::max(prop.data.size.y, kArmClearance - prop.data.position.y);
    addPropArm(prop.object, prop.data, yaw, std::clamp(reach, kShortestArm, kLongestArm), height);
}

// One player runs all motions of the shot over the same duration, the one the camera uses too.
void motions(platform::GameObject& root, const level_data::Cutscene& shot, const CutsceneProps& props) {
    auto& player = root.addComponent<PropMotionPlayer>();
    player.duration = shot.duration;
    for (const level_data::PropMotion& m : shot.motions) {
        const FoundProp prop = findMotionProp(props, m.prop);
        platform::GameObject* part = nullptr;
        if (m.move == level_data::MotionKind::Fill) {
            part = &addPropFill(prop.object, prop.data);
        } else {
            // The arm has to be added before the moving part is looked up. Rise and Lower add
            // nothing, so their prop must already have that part.
            if (m.move == level_data::MotionKind::Swing) armFor(prop, m, shot.truckPosition);
            part = &prop.object.transform().find(kPropMovingPart)->gameObject();
        }
        player.add(part->transform(), moveOf(m.move), m.amount);
        // What a shot moves or refills no longer stands still.
        for (platform::Renderer* r : prop.object.getComponentsInChildren<platform::Renderer>(true))
            r->still = false;
    }
}

// The root must already stand at the truck: the still shot hangs from it by a local offset, and
// its look-at point is turned into world space here. For a truck at (100, 0, 50) with heading 0
// the camera is at (86, 7, 38) and looks at (100, 1.5, 50). Path points are used as world
// positions.
void camera(platform::GameObject& root, const level_data::Cutscene& shot) {
    auto& cam = root.scene().createObject("CutsceneCamera", &root);
    cam.addComponent<platform::Camera>(kCutsceneCameraPriority);
    auto& move = cam.addComponent<CutsceneCameraMove>();
    move.duration = shot.duration;
    if (shot.camera.path.empty()) {
        cam.transform().setLocalPosition(kStillCamera);
        move.lookAt = root.transform().transformPoint(kStillLookAt);
        return;
    }
    move.path = shot.camera.path;
    move.lookAt = shot.camera.lookAt;
    cam.transform().setPosition(shot.camera.path.front());
}

platform::GameObject& cutscene(platform::Scene& scene, const std::string& name,
                               const level_data::Cutscene& shot, const CutsceneProps& props, Models& models) {
    auto& root = scene.createObject(name);
    root.transform().setPosition(shot.truckPosition);
    root.transform().setEulerAngles({0.0f, shot.truckHeading, 0.0f});
    camera(root, shot);
    motions(root, shot, props);
    // Trucks count from 1 and the data from 0. In a list that began empty, truck 3 of the second
    // cut-scene lands at index 4 + 2 = 6.
    for (int truck = 1; truck <= kTruckCount; ++truck) {
        models.push_back(makeTruckModel(root, props.trucks.at(static_cast<std::size_t>(truck - 1)),
                                        name + "Truck" + std::to_string(truck),
                                        {0.0f, kTruckRideHeight, 0.0f}, 0.0f));
    }
    root.setActive(false);
    return root;
}

// A missing level or one without a win camera keeps the default shot, so the list still has an
// entry per level and its indices stay aligned.
WinCameraOrbit::Shot shotOf(const level_data::LevelData* level) {
    WinCameraOrbit::Shot shot;
    if (level && level->winCamera) {
        shot.radius = level->winCamera->radius;
        shot.height = level->winCamera->height;
        shot.degreesPerSecond = level->winCamera->degreesPerSecond;
    }
    return shot;
}

}  // namespace

void buildLevelCutscenes(platform::Scene& scene, LevelManager& lm, const CutsceneProps& props) {
    const int level = props.level.level;
    LevelCutscenes slots = slotsOf(lm, level);
    std::vector<const level_data::Cutscene*> shots;
    for (const level_data::Checkpoint& c : props.level.checkpoints) {
        if (c.cutscene) shots.push_back(&*c.cutscene);
    }
    // Checked before anything is created. Cut-scenes beyond the available fields are ignored.
    if (shots.size() < slots.objects.size()) {
        throw std::invalid_argument("level " + std::to_string(level) + " needs " +
                                    std::to_string(slots.objects.size()) + " cut-scenes");
    }
    // One block of four truck models per cut-scene, under it, so they go when it is hidden.
    for (std::size_t i = 0; i < slots.objects.size(); ++i) {
        const std::string name = "Level" + std::to_string(level) + "Cutscene" + std::to_string(i + 1);
        *slots.objects[i] = cutscene(scene, name, *shots[i], props, *slots.models);
    }
}

// Each camera is a child of its truck and gets the shots of all levels; lm.winCamera follows the
// order of trucks.
void buildWinCameras(LevelManager& lm, const std::vector<platform::GameObject*>& trucks,
                     const std::vector<const level_data::LevelData*>& levels) {
    std::vector<WinCameraOrbit::Shot> shots;
    for (const level_data::LevelData* level : levels) shots.push_back(shotOf(level));
    for (platform::GameObject* truck : trucks) {
        auto& cam = truck->scene().createObject(truck->name() + "WinCamera", truck);
        cam.addComponent<platform::Camera>(kWinCameraPriority);
        auto& orbit = cam.addComponent<WinCameraOrbit>();
        orbit.target = *truck;
        orbit.levels = shots;
        cam.setActive(false);
        lm.winCamera.push_back(cam);
    }
}

void buildAccidentCamera(platform::Scene& scene, GamePlayManager& gpm, LevelManager& lm,
                         const std::vector<level_data::TruckData>& trucks) {
    auto& rig = scene.createObject("AccidentCamera");
    auto& view = scene.createObject("AccidentView", &rig);
    // Placed while the rig is still unmoved, so local offsets and world coordinates agree. Moving
    // the rig later carries the camera and the wrecks together.
    view.transform().setLocalPosition({7.0f, 5.0f, -11.0f});
    view.transform().lookAt(Vec3{0.0f, 1.0f, 0.0f});
    view.addComponent<platform::Camera>(kAccidentCameraPriority);
    // Wrecks lie on their side where the truck stood.
    for (int truck = 1; truck <= kTruckCount; ++truck) {
        auto& wreck = makeTruckModel(rig, trucks.at(static_cast<std::size_t>(truck - 1)),
                                     "AccidentTruck" + std::to_string(truck), {0.0f, 0.2f, 0.0f}, 0.0f);
        wreck.transform().setLocalEulerAngles({0.0f, 0.0f, 80.0f});
        lm.accidentTrucks.push_back(wreck);
    }
    rig.setActive(false);
    gpm.accidentCam = rig;
}

}  // namespace tanker
