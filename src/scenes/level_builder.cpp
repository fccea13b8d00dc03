#include "scenes/level_builder.h"

#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/gameplay/my_particle_system.h"
#include "game/gameplay/obstacles.h"
#include "game/gameplay/water_cannon.h"
#include "platform/minimap/mini_map_item.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/particle_emitter.h"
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

// Three stages of flames, and the water jet whose hits put the fire out. The jet waits here, off,
// until the truck's cannon carries it to the nozzle and turns it on.
WaterCannon::Fire fire(platform::GameObject& group, GamePlayManager& gpm, const level_data::Fire& f) {
    auto& root = group.scene().createObject(f.id, &group);
    root.transform().setPosition(f.position);
    const float heights[] = {6.0f, 3.5f, 1.5f};
    const char* names[] = {"FireHigh", "FireMedium", "FireLow"};
    platform::GameObject* stages[3];
    for (int i = 0; i < 3; ++i) {
        stages[i] = &addShape(root, {names[i],
                                     Mesh::cone(f.radius * (1.0f - 0.25f * i), heights[i]),
                                     Colour{1.0f, 0.35f + 0.2f * i, 0.05f, 1},
                                     {0, heights[i] * 0.5f, 0},
                                     {}});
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
