#include "scenes/cutscene_builder.h"

#include <stdexcept>
#include <string>

#include "gameplay/game_play_manager.h"
#include "gameplay/level_manager.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/render/camera.h"
#include "scenes/scene_shapes.h"
#include "scenes/truck_factory.h"
#include "world/rotate_around.h"

namespace tanker {
namespace {

using platform::Mesh;
using platform::Vec3;
using Models = platform::CheckedArray<platform::Ref<platform::GameObject>>;

struct LevelCutscenes {
    std::vector<platform::Ref<platform::GameObject>*> objects;
    Models* models;
    float seconds;  // from the cut-scene's start to its closing fade
};

LevelCutscenes slotsOf(LevelManager& lm, int level) {
    switch (level) {
        case 1:
            return {{&lm.level1Cutscene}, &lm.level1Player, 10.0f};
        case 2:
            return {{&lm.level2Cutscene}, &lm.level2Player, 5.0f};
        case 3:
            return {{&lm.level3Cutscene1, &lm.level3Cutscene2}, &lm.level3Player, 6.0f};
        case 4:
            return {{&lm.level4Cutscene}, &lm.level4Player, 13.0f};
        case 5:
            return {{&lm.level5Cutscene}, &lm.level5Player, 5.0f};
        case 6:
            return {{&lm.level6Cutscene}, &lm.level6Player, 14.0f};
        case 7:
            return {{&lm.level7Cutscene1, &lm.level7Cutscene2}, &lm.level7Player, 5.0f};
        case 8:
            return {{&lm.level8Cutscene1, &lm.level8Cutscene2, &lm.level8Cutscene3, &lm.level8Cutscene4},
                    &lm.level8Player,
                    5.0f};
        default:
            throw std::invalid_argument("no mission level " + std::to_string(level));
    }
}

platform::Animator& playOnce(platform::GameObject& o, platform::AnimationClip clip) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->addState("play", std::move(clip));
    return o.addComponent<platform::Animator>(controller);
}

// A hose arm on a post beside the truck that swings over the tank in the first half of the scene.
void hoseArm(platform::GameObject& root, float seconds) {
    addShape(root, {"HosePost",
                    Mesh::cylinder(0.3f, 6.0f),
                    platform::Colour{0.5f, 0.5f, 0.55f, 1},
                    {4.0f, 3.0f, -1.0f},
                    {}});
    auto& pivot = root.scene().createObject("HosePivot", &root);
    pivot.transform().setLocalPosition({4.0f, 5.8f, -1.0f});
    addShape(pivot, {"HoseArm",
                     Mesh::box({4.2f, 0.3f, 0.3f}),
                     platform::Colour{0.9f, 0.7f, 0.1f, 1},
                     {-2.1f, 0.0f, 0.0f},
                     {}});
    platform::AnimationClip swing("swing");
    swing.addTrack("", platform::AnimatedProperty::Rotation,
                   {{0.0f, {0.0f, -90.0f, 0.0f}}, {seconds * 0.5f, {0.0f, 0.0f, 0.0f}}});
    playOnce(pivot, std::move(swing));
}

// Circles the truck by about a third of a turn over the scene, a little above it.
void orbitCamera(platform::GameObject& root, platform::GameObject& focus, float seconds) {
    auto& cam = root.scene().createObject("CutsceneCamera", &root);
    cam.transform().setLocalPosition({-14.0f, 7.0f, -12.0f});
    cam.addComponent<platform::Camera>(kCutsceneCameraPriority);
    auto& orbit = cam.addComponent<RotateAround>();
    orbit.target = focus;
    orbit.speedMod = 120.0f / (20.0f * seconds);
}

platform::GameObject& cutscene(platform::Scene& scene, const std::string& name, const Pose& place,
                               float seconds, Models& models) {
    auto& root = scene.createObject(name);
    root.transform().setPosition(place.position);
    root.transform().setEulerAngles({0.0f, place.heading, 0.0f});
    auto& focus = scene.createObject("Focus", &root);
    focus.transform().setLocalPosition({0.0f, 1.5f, 0.0f});
    orbitCamera(root, focus, seconds);
    hoseArm(root, seconds);
    for (int truck = 1; truck <= kTruckCount; ++truck) {
        models.push_back(makeTruckModel(root, truck, name + "Truck" + std::to_string(truck),
                                        {0.0f, kTruckRideHeight, 0.0f}, 0.0f));
    }
    root.setActive(false);
    return root;
}

}  // namespace

void buildLevelCutscenes(platform::Scene& scene, LevelManager& lm, int level,
                         const std::vector<Pose>& places) {
    LevelCutscenes slots = slotsOf(lm, level);
    if (places.size() < slots.objects.size()) {
        throw std::invalid_argument("level " + std::to_string(level) + " needs " +
                                    std::to_string(slots.objects.size()) + " cut-scene places");
    }
    // One block of four truck models per cut-scene, under it, so they go when it is hidden.
    for (std::size_t i = 0; i < slots.objects.size(); ++i) {
        const std::string name = "Level" + std::to_string(level) + "Cutscene" + std::to_string(i + 1);
        *slots.objects[i] = cutscene(scene, name, places[i], slots.seconds, *slots.models);
    }
}

void buildWinCameras(LevelManager& lm, const std::vector<platform::GameObject*>& trucks) {
    for (platform::GameObject* truck : trucks) {
        auto& cam = truck->scene().createObject(truck->name() + "WinCamera", truck);
        cam.transform().setLocalPosition({8.0f, 5.0f, -14.0f});
        cam.addComponent<platform::Camera>(kWinCameraPriority);
        auto& orbit = cam.addComponent<RotateAround>();
        orbit.target = *truck;
        orbit.speedMod = 1.5f;
        cam.setActive(false);
        lm.winCamera.push_back(cam);
    }
}

void buildAccidentCamera(platform::Scene& scene, GamePlayManager& gpm, LevelManager& lm) {
    auto& rig = scene.createObject("AccidentCamera");
    auto& view = scene.createObject("AccidentView", &rig);
    view.transform().setLocalPosition({7.0f, 5.0f, -11.0f});
    view.transform().lookAt(Vec3{0.0f, 1.0f, 0.0f});
    view.addComponent<platform::Camera>(kAccidentCameraPriority);
    // Wrecks lie on their side where the truck stood.
    for (int truck = 1; truck <= kTruckCount; ++truck) {
        auto& wreck =
            makeTruckModel(rig, truck, "AccidentTruck" + std::to_string(truck), {0.0f, 0.2f, 0.0f}, 0.0f);
        wreck.transform().setLocalEulerAngles({0.0f, 0.0f, 80.0f});
        lm.accidentTrucks.push_back(wreck);
    }
    rig.setActive(false);
    gpm.accidentCam = rig;
}

}  // namespace tanker
