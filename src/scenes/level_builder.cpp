#include "scenes/level_builder.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/my_particle_system.h"
#include "game/gameplay/obstacles.h"
#include "game/gameplay/water_cannon.h"
#include "platform/minimap/mini_map_item.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/render/effect_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"
#include "scenes/sound_kit.h"
#include "scenes/tank_contents.h"
#include "scenes/world_builders.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

// The chain is built back to front so each link can name the next; only the first starts active.
void checkpointChain(platform::GameObject& group, GamePlayManager& gpm, const level_data::LevelData& level) {
    const std::vector<float> tank = level_data::tankAlongChain(level);
    auto& start = group.addComponent<TankContents>();
    start.share = tank.front();
    platform::GameObject* next = nullptr;
    std::size_t index = level.checkpoints.size();
    for (auto it = level.checkpoints.rbegin(); it != level.checkpoints.rend(); ++it) {
        --index;
        auto& zone = group.scene().createObject(it->id, &group);
        zone.setTag("CheckPoint");
        zone.transform().setPosition(it->position);
        addShape(zone, {"Beacon",
                        Mesh::cylinder(it->size.x * 0.5f, 0.1f),
                        Colour{1.0f, 0.85f, 0.1f, 1},
                        {0, 0.05f, 0},
                        {}});
        auto& box = zone.addComponent<platform::BoxCollider>();
        box.setSize(it->size);
        box.setCenter({0.0f, it->size.y * 0.5f, 0.0f});
        box.setTrigger(true);
        // Ahead of the zone's own component, which switches the zone off as the truck arrives.
        if (it->tank != level_data::TankChange::None) {
            auto& contents = zone.addComponent<TankContents>();
            contents.when = TankContents::When::CheckpointReached;
            contents.share = tank[index + 1];
        }
        auto& link = zone.addComponent<Obstacles>();
        link.gpm = gpm;
        if (next) link.nextObj = *next;
        auto& marker = zone.addComponent<platform::MiniMapItem>();
        marker.colour = Colour{1.0f, 0.85f, 0.1f, 1};
        marker.size = 20.0f;
        // Every link but the first waits for its predecessor.
        if (next) next->setActive(false);
        next = &zone;
    }
}

// What burns: a scorched patch with charred wreckage on it and embers that glow, built once per size.
const platform::Mesh& fireBed(float radius) {
    static std::map<float, platform::Mesh> built;
    auto it = built.find(radius);
    if (it != built.end()) return it->second;
    platform::ModelBuilder b;
    b.use(0).cylinder({0.0f, 0.0f, 0.0f}, radius * 1.35f, 0.04f, 9, true);
    // Timbers and crates fallen in a heap, leaning every way.
    const float r = radius;
    b.use(1);
    b.push({r * 0.2f, 0.25f, -r * 0.1f}, {0.0f, 25.0f, 8.0f});
    b.box({0.0f, 0.0f, 0.0f}, {r * 1.3f, 0.35f, 0.4f});
    b.pop();
    b.push({-r * 0.25f, 0.3f, r * 0.2f}, {0.0f, -40.0f, -12.0f});
    b.box({0.0f, 0.0f, 0.0f}, {r * 1.1f, 0.3f, 0.35f});
    b.pop();
    b.push({-r * 0.35f, 0.45f, -r * 0.35f}, {0.0f, 15.0f, 0.0f});
    b.box({0.0f, 0.0f, 0.0f}, {0.9f, 0.9f, 0.9f});
    b.pop();
    b.push({r * 0.45f, 0.35f, r * 0.4f}, {12.0f, -20.0f, 0.0f});
    b.box({0.0f, 0.0f, 0.0f}, {0.7f, 0.7f, 0.7f});
    b.pop();
    b.use(2);
    for (int i = 0; i < 6; ++i) {
        const float a = 1.047f * static_cast<float>(i) + 0.4f;
        b.box({std::cos(a) * r * 0.55f, 0.08f, std::sin(a) * r * 0.55f}, {0.35f, 0.14f, 0.3f});
    }
    return built.emplace(radius, platform::Mesh::model(b.build())).first->second;
}

// Three stages of flames, each with its smoke and its glow, over what burns, and the water jet whose
// hits put the fire out: as the water strikes, a stage gives way to a smaller one. The jet waits
// here, off, until the truck's cannon carries it to the nozzle and turns it on.
WaterCannon::Fire fire(platform::GameObject& group, GamePlayManager& gpm, const level_data::Fire& f) {
    auto& root = group.scene().createObject(f.id, &group);
    root.transform().setPosition(f.position);
    auto& bed = group.scene().createObject("Wreck", &root);
    bed.addComponent<platform::MeshRenderer>(
        fireBed(f.radius),
        std::vector{sharedMaterial(palette::soot, platform::SurfaceKind::Concrete),
                    sharedMaterial(palette::charred, platform::SurfaceKind::Wood),
                    sharedMaterial(palette::flameGlow, platform::SurfaceKind::Plain, 1.6f)});
    const float heights[] = {6.0f, 3.5f, 1.5f};
    const char* names[] = {"FireHigh", "FireMedium", "FireLow"};
    platform::GameObject* stages[3];
    for (int i = 0; i < 3; ++i) {
        const float share = 1.0f - 0.3f * static_cast<float>(i);
        stages[i] = &group.scene().createObject(names[i], &root);
        // Tongues as tall as the stage's flames, from across the fire's width: one in the middle, two
        // smaller either side.
        const Vec3 tongues[] = {{0.0f, 0.0f, 0.0f},
                                {f.radius * 0.5f, 0.0f, f.radius * 0.2f},
                                {-f.radius * 0.45f, 0.0f, -f.radius * 0.25f}};
        for (int k = 0; k < 3; ++k) {
            auto& tongue = k == 0 ? *stages[i] : group.scene().createObject("Flames", stages[i]);
            tongue.transform().setLocalPosition(k == 0 ? Vec3{0.0f, 0.2f, 0.0f} : tongues[k] * share);
            tongue.addComponent<platform::EffectRenderer>(platform::EffectKind::Flames,
                                                          heights[i] / (k == 0 ? 1.7f : 2.4f));
        }
        auto& smoke = group.scene().createObject("Smoke", stages[i]);
        smoke.transform().setLocalPosition({0.0f, heights[i] * 0.9f, 0.0f});
        smoke.addComponent<platform::EffectRenderer>(platform::EffectKind::Smoke, f.radius * (0.6f + share))
            .rate = 0.8f + 0.7f * share;
        auto& glow = stages[i]->addComponent<platform::Light>(platform::LightType::Point);
        glow.colour = palette::flameGlow;
        glow.intensity = 1.5f + 2.0f * share;
        glow.range = 4.0f + heights[i] * 2.0f;
        stages[i]->setActive(i == 0);
        // Smaller flames crackle more quietly; a stage that goes out takes its sound with it.
        sound_kit::fireSound(*stages[i], 1.0f - 0.25f * static_cast<float>(i));
    }
    auto& target = root.addComponent<platform::BoxCollider>();
    target.setSize({f.radius * 2.0f, 6.0f, f.radius * 2.0f});
    target.setCenter({0.0f, 3.0f, 0.0f});
    auto& jet = group.scene().createObject(f.id + "WaterJet", &group);
    jet.transform().setPosition(f.position + Vec3{0.0f, 2.0f, -f.radius - 8.0f});
    jet.transform().lookAt(f.position + Vec3{0.0f, 2.0f, 0.0f});
    auto& water = jet.addComponent<platform::ParticleEmitter>();
    water.kind = platform::ParticleKind::Water;
    water.setRate(30.0f);
    water.setSpeed(18.0f);
    water.setSpreadAngle(4.0f);
    water.setLifetime(1.5f);
    water.setEmitting(false);
    sound_kit::waterJetSound(jet);
    auto& counter = jet.addComponent<MyParticleSystem>();
    counter.fireHigh = *stages[0];
    counter.fireMedium = *stages[1];
    counter.fireLow = *stages[2];
    counter.gpm = gpm;
    return {counter, root.transform()};
}

// The truck's water cannon for this level's fires; the driving screen gives it its button.
void waterCannon(platform::GameObject& group, GamePlayManager& gpm, const level_data::LevelData& level) {
    if (level.fires.empty()) return;
    auto& cannon = group.addComponent<WaterCannon>();
    cannon.gpm = gpm;
    for (const level_data::Fire& f : level.fires) cannon.fires.push_back(fire(group, gpm, f));
}

}  // namespace

platform::GameObject& buildLevelGroup(platform::Scene& scene, GamePlayManager& gpm,
                                      const level_data::MapData& map, const level_data::LevelData& level,
                                      const std::string& name) {
    auto& group = scene.createObject(name);
    checkpointChain(group, gpm, level);
    for (const std::string& id : level.fuelZones) {
        if (const level_data::FuelZone* zone = level_data::findById(map.fuelZones, id))
            buildFuelZone(group, gpm, *zone);
    }
    for (const level_data::Obstacle& o : level.obstacles) buildObstacle(group, o);
    for (const level_data::Prop& p : level.props) buildProp(group, p);
    for (const level_data::TrafficRoute& r : level.traffic) buildTrafficRoute(group, map, r);
    for (const level_data::PedestrianRoute& r : level.pedestrians) buildPedestrians(group, r);
    waterCannon(group, gpm, level);
    group.setActive(false);
    return group;
}

}  // namespace tanker
