/*
 * Assembles the whole gameplay scene from map, level and truck data, and joins its parts through
 * two hubs, the gameplay manager and the level manager. The hubs are made first, then light and
 * town, camera and trucks, the level groups, and last the screens. The order matters, because
 * builders read what earlier ones left in the hubs or returned: the arrows over the trucks need
 * the main camera, the win cameras need the trucks, and the settings need the sun, the camera's
 * post-processing layer and the coin label. The helpers fill lists in the hubs whose positions
 * must keep matching one another.
 */
#include "scenes/gameplay_scene.h"

#include <stdexcept>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/game_play_music.h"
#include "game/gameplay/level_manager.h"
#include "game/gameplay/my_look_at.h"
#include "level_data/level_rules.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "platform/render/post_process_layer.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen_facing_arrow.h"
#include "platform/vehicle/chase_camera.h"
#include "scenes/ambient_builder.h"
#include "scenes/cutscene_builder.h"
#include "scenes/driving_keys.h"
#include "scenes/gameplay_hud.h"
#include "scenes/gameplay_overlays.h"
#include "scenes/gameplay_panels.h"
#include "scenes/gameplay_settings.h"
#include "scenes/guidance_hud.h"
#include "scenes/level_builder.h"
#include "scenes/map_builder.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"
#include "scenes/sound_kit.h"
#include "scenes/town_look.h"
#include "scenes/truck_factory.h"

namespace tanker {
namespace {

constexpr std::size_t kGroups = 9;  // eight mission levels and free roam

// Returns the post-processing layer because the settings panel is given it at the end of the
// build. The manager's mainCam is set here, and guidanceArrow reads it.
platform::PostProcessLayer& mainCamera(platform::Scene& scene, GamePlayManager& gpm) {
    auto& cam = scene.createObject("MainCamera");
    cam.transform().setPosition({0.0f, 6.0f, -12.0f});
    cam.addComponent<platform::Camera>(kMainCameraPriority);
    cam.addComponent<platform::ChaseCamera>();
    gpm.mainCam = cam;
    return cam.addComponent<platform::PostProcessLayer>();
}

// A flat arrow, pointing along +z: a head and a shaft, thick enough to read from behind and above,
// where a cone shows only its round base.
const platform::Mesh& arrowMesh() {
    // Built on the first call and shared by the arrows of all the trucks.
    static const platform::Mesh mesh = [] {
        platform::ModelBuilder b;
        const float t = 0.13f;
        using platform::Vec3;
        const Vec3 tipTop{0.0f, t, 1.2f}, tipBottom{0.0f, -t, 1.2f};
        const Vec3 rightTop{0.75f, t, 0.1f}, rightBottom{0.75f, -t, 0.1f};
        const Vec3 leftTop{-0.75f, t, 0.1f}, leftBottom{-0.75f, -t, 0.1f};
        // A repeated last corner makes the quad a triangle. In these five faces the corners run so
        // that, by the right-hand rule, the normal points out of the head; swapping two of them
        // would turn a face inside out.
        b.quad(tipTop, rightTop, leftTop, leftTop);
        b.quad(tipBottom, leftBottom, rightBottom, rightBottom);
        b.quad(rightBottom, leftBottom, leftTop, rightTop);
        b.quad(tipBottom, rightBottom, rightTop, tipTop);
        b.quad(tipBottom, tipTop, leftTop, leftBottom);
        // The shaft is centred at z -0.45 and 1.1 long, so it runs from -1.0 to 0.1, where the
        // back of the head begins. Its height of 2 * t matches the head's thickness.
        b.box({0.0f, 0.0f, -0.45f}, {0.5f, 2.0f * t, 1.1f});
        return platform::Mesh::model(b.build());
    }();
    return mesh;
}

// A 3D arrow over each truck's cab that the checkpoints turn towards themselves (the look-at turns
// the object's +z).
void guidanceArrow(GamePlayManager& gpm, platform::GameObject& truck) {
    // The arrow is a child of the truck and moves with it. Two nested objects keep the turns
    // apart: MyLookAt is on the outer one and ScreenFacingArrow on the inner one, so they do not
    // overwrite each other's rotation.
    auto& arrow = truck.scene().createObject(truck.name() + "Arrow", &truck);
    arrow.transform().setLocalPosition({0.0f, 4.2f, 1.0f});
    // The look-at turns `arrow` flat towards the checkpoint; its shape shows that way as the chase
    // camera sees it, face on, so a checkpoint off to one side is not an edge-on sliver.
    auto& shape = truck.scene().createObject("Shape", &arrow);
    shape.addComponent<platform::MeshRenderer>(
        arrowMesh(), std::vector{sharedMaterial(palette::guideGreen, platform::SurfaceKind::Plain, 0.25f)});
    // Needs gpm.mainCam, so mainCamera must have run before the trucks are made.
    shape.addComponent<platform::ScreenFacingArrow>().viewer = gpm.mainCam->transform();
    arrow.addComponent<MyLookAt>();
    // Arrows are added in truck order, so arrows[0] belongs to the truck in Car1.
    gpm.arrows.push_back(arrow);
}

std::vector<platform::GameObject*> drivableTrucks(platform::Scene& scene, GamePlayManager& gpm,
                                                  LevelManager& lm,
                                                  const std::vector<level_data::TruckData>& trucks) {
    std::vector<platform::GameObject*> made;
    // Four entries for trucks numbered from 1: truck 1 takes trucks[0] and fills Car1. With
    // kTruckCount above 4 the loop would index past this array.
    platform::Ref<platform::GameObject>* fields[] = {&lm.Car1, &lm.Car2, &lm.Car3, &lm.Car4};
    for (int t = 1; t <= kTruckCount; ++t) {
        auto& truck = makeDrivableTruck(scene, trucks[static_cast<std::size_t>(t - 1)], nullptr);
        guidanceArrow(gpm, truck);
        *fields[t - 1] = truck;
        made.push_back(&truck);
    }
    // The author's default until the level loader picks the chosen truck.
    gpm.player = *made.front();
    return made;
}

void levelGroups(platform::Scene& scene, GamePlayManager& gpm, LevelManager& lm,
                 const level_data::MapData& map, platform::GameObject& town,
                 const std::vector<const level_data::LevelData*>& levels,
                 const std::vector<level_data::TruckData>& trucks) {
    // One pass makes a level's group and its start, so levels[i] and startingPoints[i] in the
    // level manager belong together. Skipping either push for one level would shift the later
    // ones.
    for (std::size_t i = 0; i < kGroups; ++i) {
        const level_data::LevelData& level = *levels[i];
        // Index 0 gives Level1 and index 7 Level8; index 8 is free roam, which gets a group and a
        // start but no cut-scenes.
        const std::string name = i < 8 ? "Level" + std::to_string(i + 1) : std::string("FreeRoam");
        auto& group = buildLevelGroup(scene, gpm, map, level, name);
        buildLevelAmbient(group, gpm, level);
        lm.levels.push_back(group);
        auto& start = scene.createObject(name + "Start");
        // The start is lifted by the ride height, so it marks where the truck's origin belongs and
        // not the ground point in the level data.
        start.transform().setPosition(level.start.position + platform::Vec3{0.0f, kTruckRideHeight, 0.0f});
        start.transform().setEulerAngles({0.0f, level.start.heading, 0.0f});
        lm.startingPoints.push_back(start);
        if (i < 8) buildLevelCutscenes(scene, lm, {group, level, town, map, trucks});
    }
}

}  // namespace

void buildGamePlayScene(platform::Scene& scene, const level_data::MapData& map,
                        const std::vector<const level_data::LevelData*>& levels,
                        const std::vector<level_data::TruckData>& trucks) {
    // Both checks come before anything is made, so bad data leaves the scene untouched. Extra
    // levels or trucks are accepted, though levels past the ninth get no group.
    if (levels.size() < kGroups) throw std::invalid_argument("the gameplay scene needs nine level groups");
    if (trucks.size() < static_cast<std::size_t>(kTruckCount))
        throw std::invalid_argument("the gameplay scene needs four trucks");
    // Render settings are a service of the engine, so values from an earlier scene could still be
    // in force. The reset comes before the town look so that it cannot wipe what that sets.
    scene.engine().service<platform::RenderSettings>().reset();
    applyTownLook(scene.engine());
    buildMusic(scene);
    auto& manager = scene.createObject("GamePlayManager");
    auto& gpm = manager.addComponent<GamePlayManager>();
    gpm.BtnSound = sound_kit::click(manager);
    manager.addComponent<GamePlayMusic>().gpm = gpm;
    auto& lm = scene.createObject("LevelManager").addComponent<LevelManager>();
    // The managers refer to each other, and both links are set before any builder below receives
    // them.
    lm.gpm = gpm;
    gpm.lm = lm;

    auto& sun = buildSunLight(scene);
    lightLikeTheTown(sun);
    lm.directinalLight = sun;
    auto& traffic = scene.createObject("Traffic");
    gpm.TrafficObj = traffic;
    auto& town = buildTown(scene, map, traffic);
    auto& boxes = scene.createObject("Boxes");
    boxes.setActive(false);
    gpm.boxes = boxes;

    auto& cameraLayer = mainCamera(scene, gpm);
    const auto made = drivableTrucks(scene, gpm, lm, trucks);
    // Takes the mission levels from the front of the list, so free roam has to stay behind them.
    buildWinCameras(lm, made, {levels.begin(), levels.begin() + level_data::kMissionLevels});
    // Reads the first win camera, so it has to follow buildWinCameras.
    gpm.winCam = lm.winCamera[0].get();
    buildAccidentCamera(scene, gpm, lm, trucks);
    levelGroups(scene, gpm, lm, map, town, levels, trucks);

    const DrivingHud hud = buildDrivingHud(scene, gpm);
    buildGuidance(scene, gpm, map);
    buildGamePlayPanels(scene, gpm);
    buildObjectiveDialog(scene, gpm);
    buildScreenFade(scene, gpm);
    // Comes after the parts it controls: it is given pointers to the sun, the camera layer and the
    // coin label that buildDrivingHud returned.
    buildGamePlaySettings(scene, gpm, {&sun, &cameraLayer, hud.coins});
    buildDrivingKeys(scene);
}

}  // namespace tanker
