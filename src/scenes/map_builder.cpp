/*
 * Builds the harbour town from the map data under one root object, the ground first and the
 * ambient pieces last. The ground's top face lies at height zero, and besides its mesh and
 * collider it carries a cover that records which surface lies where. The flare stack is made in
 * two steps: flareTower shapes one mesh with numbered material slots, and flareStack supplies the
 * materials in that same order and sets the flame on top.
 */
#include "scenes/map_builder.h"

#include <cmath>

#include "game/world/rotate_flare_holder.h"
#include "level_data/map_queries.h"
#include "platform/physics/box_collider.h"
#include "platform/render/effect_renderer.h"
#include "platform/render/ground_cover.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "scenes/ambient_builder.h"
#include "scenes/palette.h"
#include "scenes/scene_shapes.h"
#include "scenes/street_builder.h"
#include "scenes/world_builders.h"

namespace tanker {
namespace {

using platform::Colour;
using platform::Mesh;
using platform::Vec3;

// The ground box is centred half this far below zero, so its top face stays at height zero
// whatever the thickness.
constexpr float kGroundThickness = 2.0f;

// What lies under the wheels where: the streets with their sidewalks, the paved yards and quays, the
// sea; grass everywhere else. Only the dust the wheels throw up reads it.
void cover(platform::GameObject& ground, const level_data::MapData& map) {
    // Anything that no area or strip below covers counts as the bare surface, grass.
    auto& cover = ground.addComponent<platform::GroundCover>();
    cover.bare = platform::SurfaceKind::Grass;
    for (const level_data::Prop& p : map.props) {
        if (p.kind != level_data::PropKind::Pavement && p.kind != level_data::PropKind::Water) continue;
        // addArea is given half extents: a quay of 40 by 20 goes in as 20 and 10, turned by the
        // prop's heading.
        cover.addArea(p.position, platform::Vec2{p.size.x, p.size.z} * 0.5f, p.heading,
                      p.kind == level_data::PropKind::Water ? platform::SurfaceKind::Water
                                                            : platform::SurfaceKind::Concrete);
    }
    // A segment whose start or end node is not found in the map adds no strip. Closed segments are
    // not left out.
    for (const level_data::RoadSegment& s : map.segments) {
        const auto a = level_data::nodePosition(map, s.from), b = level_data::nodePosition(map, s.to);
        if (a && b) cover.addStrip(*a, *b, pavedHalfWidth(s.width), platform::SurfaceKind::Asphalt);
    }
}

void ground(platform::GameObject& town, const level_data::MapData& map) {
    auto& g = town.scene().createObject("Ground", &town);
    g.setTag("Ground");
    // The map's size is flat, so its y becomes the depth along the world's z.
    const Vec3 size{map.size.x, kGroundThickness, map.size.y};
    g.transform().setPosition({0.0f, -kGroundThickness * 0.5f, 0.0f});
    auto& surface = addShape(g, {"Surface",
                                 Mesh::box(size),
                                 Colour{map.groundColour.x, map.groundColour.y, map.groundColour.z, 1},
                                 {},
                                 {},
                                 platform::SurfaceKind::Grass});
    // The floor of everything: nothing lies below it to shade.
    surface.getComponent<platform::MeshRenderer>()->castShadows = false;
    g.addComponent<platform::BoxCollider>().setSize(size);
    cover(g, map);
}

// A stack striped red and white, with rest platforms and a ladder up to the flare.
platform::Mesh flareTower(const level_data::FlareStack& stack) {
    // Slot numbers given to use() must match the material list in flareStack: 0 steel, 1 red, 2
    // white.
    platform::ModelBuilder b;
    const float r = stack.radius;
    // Even bands are red and odd ones white, so the foot is red and the top white. On a stack 40
    // high each band is 5 tall and band 3 starts at 15. The last argument is true for the top band
    // alone, since the next band hides the upper end of each lower one.
    for (int band = 0; band < 8; ++band) {
        const float y0 = stack.height * static_cast<float>(band) / 8.0f;
        b.use(band % 2 ? 2 : 1).cylinder({0.0f, y0, 0.0f}, r, stack.height / 8.0f, 12, band == 7);
    }
    b.use(0);
    // On a stack 40 high the platforms sit at 14, 28 and 39.5. Each has twelve railing posts, 30
    // degrees apart and just inside its rim.
    for (float y : {stack.height * 0.35f, stack.height * 0.7f, stack.height - 0.5f}) {
        b.cylinder({0.0f, y, 0.0f}, r + 1.0f, 0.15f, 12, true);
        for (int i = 0; i < 12; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / 12.0f;
            const Vec3 p{std::sin(a) * (r + 0.95f), y, std::cos(a) * (r + 0.95f)};
            b.bar(p, p + Vec3{0.0f, 1.0f, 0.0f}, 0.03f, 3, false);
        }
    }
    for (float side : {-0.25f, 0.25f})
        b.bar({side, 0.0f, r + 0.3f}, {side, stack.height, r + 0.3f}, 0.04f, 4, false);
    // Rungs stop short of the top: a height of 40 gives 79 of them, from 0.5 to 39.5.
    for (float y = 0.5f; y < stack.height; y += 0.5f)
        b.bar({-0.25f, y, r + 0.3f}, {0.25f, y, r + 0.3f}, 0.025f, 3, false);
    return platform::Mesh::model(b.build());
}

void flareStack(platform::GameObject& town, const level_data::FlareStack& stack) {
    // An empty id means the map has no flare stack, and nothing is built for it.
    if (stack.id.empty()) return;
    auto& o = town.scene().createObject(stack.id, &town);
    o.transform().setPosition(stack.position);
    auto& tower = town.scene().createObject("Stack", &o);
    tower.addComponent<platform::MeshRenderer>(
        flareTower(stack), std::vector{sharedMaterial(palette::steel, platform::SurfaceKind::Metal),
                                       sharedMaterial(palette::signalRed, platform::SurfaceKind::Paint),
                                       sharedMaterial(palette::whitePaint, platform::SurfaceKind::Paint)});
    // Flame, smoke and glow all hang below the holder, so whatever moves or turns it carries them
    // along.
    auto& holder = town.scene().createObject("FlareHolder", &o);
    holder.transform().setLocalPosition({0.0f, stack.height + 1.0f, 0.0f});
    // The flame burns, its smoke drifts away, its glow lights the tower.
    auto& flame = town.scene().createObject("Flame", &holder);
    flame.addComponent<platform::EffectRenderer>(platform::EffectKind::Flames, stack.radius * 2.2f);
    auto& smoke = town.scene().createObject("Smoke", &holder);
    smoke.transform().setLocalPosition({0.0f, stack.radius * 3.0f, 0.0f});
    smoke.addComponent<platform::EffectRenderer>(platform::EffectKind::Smoke, stack.radius * 1.8f).rate =
        0.6f;
    auto& glow = flame.addComponent<platform::Light>(platform::LightType::Point);
    glow.colour = palette::flameGlow;
    glow.intensity = 3.0f;
    // The holder sits 1 above the top, so on a stack 40 high the glow starts at 41 and reaches
    // down to 1 above the ground.
    glow.range = stack.height;
    holder.addComponent<RotateFlareHolder>();
}

}  // namespace

platform::GameObject& buildTown(platform::Scene& scene, const level_data::MapData& map,
                                platform::GameObject& trafficParent) {
    auto& town = scene.createObject("Town");
    ground(town, map);
    buildStreets(town, map);
    // Pavement and water props pass through here as well; ground() has only entered them in its
    // cover.
    for (const level_data::Prop& p : map.props) buildProp(town, p);
    for (const level_data::Obstacle& o : map.obstacles) buildObstacle(town, o);
    for (const level_data::EndBarrier& b : map.endBarriers) buildEndBarrier(town, b);
    for (const level_data::BarrierPole& p : map.barrierPoles) buildBarrierPole(town, p);
    for (const level_data::PedestrianRoute& r : map.pedestrians) buildPedestrians(town, r);
    for (const level_data::TrafficRoute& r : map.traffic) buildTrafficRoute(trafficParent, map, r);
    flareStack(town, map.flareStack);
    buildTownAmbient(town, trafficParent, map);
    return town;
}

}  // namespace tanker
