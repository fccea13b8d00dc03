/*
 * Supplies the pieces that menu scenes are put together from: engine settings, camera, light,
 * sound, stage, loading screen and the trucks on show. Most functions create an object in the
 * given scene and return it, so that the caller can wire it further. The stage and the trucks meet
 * through kStandTop: the turntable's top is at that height, and each truck is placed there plus
 * its ride height. Changing the constant moves both together.
 */
#include "scenes/menu_kit.h"

#include "game/gameplay/fading.h"
#include "game/menus/load_player.h"
#include "game/menus/select_vehicle.h"
#include "game/world/bg_sound_controller.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "scenes/menu_framing.h"
#include "scenes/scene_names.h"
#include "scenes/sound_kit.h"
#include "scenes/truck_factory.h"
#include "scenes/ui_kit.h"

namespace tanker::menu_kit {

void prepare(platform::Scene& scene) {
    // These services belong to the engine rather than to the scene, so a menu sets them afresh
    // instead of relying on what ran before it.
    scene.engine().service<platform::RenderSettings>().reset();
    scene.engine().service<platform::AdService>();
    scene.engine().service<platform::AudioSystem>().setMusicCue(platform::MusicCue::Menus);
}

platform::GameObject& camera(platform::Scene& scene, platform::Vec3 position, platform::Vec3 lookAt) {
    platform::GameObject& o = scene.createObject("MainCamera");
    o.transform().setPosition(position);
    o.transform().lookAt(lookAt);
    o.addComponent<platform::Camera>();
    // MenuFraming overwrites the camera's field of view every frame, so a different view has to be
    // set through its wideFieldOfView; a value written to the Camera would not last.
    o.addComponent<MenuFraming>();
    return o;
}

platform::GameObject& sun(platform::Scene& scene) {
    platform::GameObject& o = scene.createObject("DirectionalLight");
    o.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
    // The same angles as the driving scene's sun, but without shadows.
    o.addComponent<platform::Light>(platform::LightType::Directional, platform::ShadowMode::None);
    return o;
}

platform::GameObject& music(platform::Scene& scene) {
    platform::GameObject& o = scene.createObject("Music");
    o.setTag("Music");
    o.addComponent<BgSoundController>();
    sound_kit::music(o, 120.0);
    return o;
}

platform::AudioSource& clickSound(platform::Scene& scene) {
    return sound_kit::click(scene.createObject("ButtonSound"));
}

void stage(platform::Scene& scene, platform::Colour ground) {
    // The cylinder is centred on its position, so raising it by half its height rests its foot on
    // the ground and puts its top at kStandTop.
    model(scene, "Stage",
          {{"Ground", platform::Mesh::plane(80.0f, 80.0f), ground, {0.0f, 0.0f, 0.0f}},
           {"Turntable",
            platform::Mesh::cylinder(5.0f, kStandTop, 48),
            {0.25f, 0.25f, 0.28f, 1.0f},
            {0.0f, kStandTop * 0.5f, 0.0f}}});
}

// Returns the panel, not the canvas around it. The text and the pulse are children of the panel,
// so switching it on or off takes them with it.
platform::GameObject& loadingScreen(platform::Scene& scene) {
    platform::GameObject& layer = ui_kit::canvas(scene, "LoadingCanvas", 20);
    platform::GameObject& screen = ui_kit::panel(scene_names::screens::kLoading, ui_kit::kFullScreen, layer,
                                                 false, platform::Colour{0.0f, 0.0f, 0.0f, 0.92f});
    ui_kit::text("LoadingText", {0.0f, 440.0f, 1920.0f, 200.0f}, screen, "LOADING...",
                 {ui_kit::look::titleSize, ui_kit::look::text, platform::TextAnchor::MiddleCenter, true});
    // Clear until the screen is first shown: the pulse starts with it.
    platform::Colour clearGold = ui_kit::look::gold;
    // Only the local copy loses its alpha; the shared gold stays opaque.
    clearGold.w = 0.0f;
    platform::GameObject& pump =
        ui_kit::image("LoadingPulse", {885.0f, 660.0f, 150.0f, 150.0f}, screen, clearGold, "fuel", false)
            .gameObject();
    pump.addComponent<Fading>().fadeImg = pump;
    return screen;
}

platform::Text& title(platform::GameObject& canvas, const std::string& text) {
    return ui_kit::text("Title", {0.0f, 40.0f, 1920.0f, 140.0f}, canvas, text,
                        {96, ui_kit::look::gold, platform::TextAnchor::MiddleCenter, true});
}

// Part positions and angles are relative to the returned root, so moving the root moves the whole
// model. Each part gets a material named after both, such as "StageGround", which keeps parts of
// the same name in different models apart.
platform::GameObject& model(platform::Scene& scene, const std::string& name, const std::vector<Part>& parts) {
    platform::GameObject& root = scene.createObject(name);
    for (const Part& p : parts) {
        platform::GameObject& o = scene.createObject(p.name, &root);
        o.transform().setLocalPosition(p.position);
        o.transform().setLocalEulerAngles(p.euler);
        o.addComponent<platform::MeshRenderer>(
            p.mesh, std::vector{platform::Material::create(name + p.name, p.colour)});
    }
    return root;
}

namespace {

// The showroom's two tankers, drawn by the same builder as the trucks of the shop.
level_data::TruckData showroomDesign(bool large) {
    // Whatever is not set below keeps TruckData's own defaults; the small tanker, for one, leaves
    // its cab style and rear axle count alone.
    level_data::TruckData d;
    if (large) {
        d.id = "LargeCar";
        d.cab = {0.85f, 0.12f, 0.1f};
        d.tank = {0.85f, 0.85f, 0.88f};
        d.trim = {0.2f, 0.2f, 0.22f};
        d.look.cab = level_data::CabStyle::Bonneted;
        d.look.highRoof = true;
        d.look.tankRadius = 1.15f;
        d.look.ribs = 4;
        d.look.hatches = 3;
        d.look.accent = {0.95f, 0.75f, 0.1f};
        d.handling.rearAxles = 2;
    } else {
        d.id = "SmallCar";
        d.cab = {0.1f, 0.35f, 0.85f};
        d.tank = {0.95f, 0.75f, 0.1f};
        d.trim = {0.85f, 0.85f, 0.88f};
        d.look.tankRadius = 0.85f;
        d.look.ribs = 2;
        d.look.hatches = 1;
        d.look.stacks = 1;
        d.look.accent = {0.1f, 0.35f, 0.85f};
        // A short, rigid tanker: its rear axle close behind the cab.
        d.handling.rearAxleOffset = -1.4f;
        d.handling.wheelRadius = 0.48f;
    }
    return d;
}

}  // namespace

ShowroomPair showroomPair(platform::Scene& scene) {
    ShowroomPair pair;
    // Both tankers stand on the very same spot, so showing the two at once would push one through
    // the other. The large one is switched on here; the small one stays as makeTruckModel left it.
    const platform::Vec3 onStand{0.0f, kStandTop + kTruckRideHeight, 0.0f};
    pair.large = &makeTruckModel(scene, showroomDesign(true), "LargeCar", onStand, 0.0f);
    pair.small = &makeTruckModel(scene, showroomDesign(false), "SmallCar", onStand, 0.0f);
    pair.large->setActive(true);
    return pair;
}

platform::GameObject& chosenTruck(platform::Scene& scene, const std::vector<level_data::TruckData>& trucks,
                                  float headingDegrees) {
    platform::GameObject& root = scene.createObject("ChosenTruck");
    LoadPlayer& loader = root.addComponent<LoadPlayer>();
    for (int n = 1; n <= kTruckCount; ++n) {
        // Fewer than kTruckCount trucks makes at() throw std::out_of_range; any beyond that number
        // are ignored.
        const level_data::TruckData& truck = trucks.at(static_cast<std::size_t>(n - 1));
        // The order counts: truck n ends up at index n - 1 of the loader's list. All of them share
        // one place on the stand, and none is switched on here.
        loader.objectsToRender.push_back(makeTruckModel(
            root, truck, truck.id, {0.0f, kStandTop + kTruckRideHeight, 0.0f}, headingDegrees));
    }
    return root;
}

// The tankers are made with the scene as their parent, not the holder, so SelectVehicle reaches
// them only through the two references set here, and switching the holder off does not hide them.
platform::GameObject& chosenVehicle(platform::Scene& scene) {
    platform::GameObject& holder = scene.createObject("ChosenVehicle");
    SelectVehicle& select = holder.addComponent<SelectVehicle>();
    const ShowroomPair pair = showroomPair(scene);
    select.largeCar = *pair.large;
    select.smallCar = *pair.small;
    return holder;
}

}  // namespace tanker::menu_kit
