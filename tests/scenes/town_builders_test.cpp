// The town as the builders draw it from the shipped map: every building
// fills its footprint with walls and a roof in each style, far blocks are
// plainer, each prop kind gets its own model standing on the ground, looks
// are shared; the streets' lamps and trees stand clear of the roads and the
// props, every open road has its lines, and nothing the streets add collides.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "level_data/map_queries.h"
#include "level_data/shipped_world.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/ground_cover.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene.h"
#include "scenes/building_builder.h"
#include "scenes/map_builder.h"
#include "scenes/prop_model_builder.h"
#include "scenes/street_builder.h"

namespace {

using platform::Vec3;
using tanker::level_data::BuildingStyle;
using tanker::level_data::Prop;
using tanker::level_data::PropKind;

const tanker::level_data::MapData& shippedMap() {
    return tanker::level_data::testing::shippedWorld().map;
}

struct StyleCase {
    const char* name;
    BuildingStyle style;
    Vec3 size;
};

class BuildingStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(BuildingStyles, FillTheirFootprintWithWallsAndARoof) {
    const StyleCase& c = GetParam();
    const tanker::BuiltModel& m = tanker::buildingModel(c.style, c.size, {0.8f, 0.7f, 0.6f});
    const auto& g = *m.mesh.geometry();
    EXPECT_NEAR(g.boundsMin().y, 0.0f, 0.05f) << "stands on the ground";
    EXPECT_GT(g.boundsMax().y, c.size.y * 0.6f);
    EXPECT_LT(g.boundsMax().y, c.size.y * 1.6f + 12.0f);
    // The walls reach the box that collides, give or take an eave or an awning.
    EXPECT_NEAR(g.boundsMin().x, -c.size.x * 0.5f, 2.0f);
    EXPECT_NEAR(g.boundsMax().x, c.size.x * 0.5f, 2.0f);
    EXPECT_NEAR(g.boundsMin().z, -c.size.z * 0.5f, 2.0f);
    EXPECT_NEAR(g.boundsMax().z, c.size.z * 0.5f, 2.0f);
    for (const auto& section : g.sections()) EXPECT_LT(section.material, m.materials.size());
    // The same look again is the same model.
    EXPECT_EQ(&tanker::buildingModel(c.style, c.size, {0.8f, 0.7f, 0.6f}), &m);
    EXPECT_NE(&tanker::buildingModel(c.style, c.size, {0.3f, 0.7f, 0.6f}), &m);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, BuildingStyles,
    ::testing::Values(StyleCase{"TerracedBlock", BuildingStyle::Block, {61.6f, 8.0f, 61.6f}},
                      StyleCase{"ShopBlock", BuildingStyle::Block, {61.6f, 16.0f, 73.27f}},
                      StyleCase{"OfficeBlock", BuildingStyle::Block, {61.6f, 24.0f, 61.6f}},
                      StyleCase{"Shed", BuildingStyle::Shed, {30.0f, 8.0f, 40.0f}},
                      StyleCase{"Hall", BuildingStyle::Hall, {50.0f, 10.0f, 60.0f}},
                      StyleCase{"Office", BuildingStyle::Office, {24.0f, 6.0f, 40.0f}},
                      StyleCase{"Kiosk", BuildingStyle::Kiosk, {14.0f, 5.0f, 20.0f}},
                      StyleCase{"Shop", BuildingStyle::Shop, {34.0f, 9.0f, 40.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildingModels, ABlockSeenFromAfarIsPlainerWithTheSameMaterials) {
    const tanker::BuiltModel& m =
        tanker::buildingModel(BuildingStyle::Block, {61.6f, 16.0f, 61.6f}, {0.8f, 0.7f, 0.6f});
    ASSERT_NE(m.mesh.farGeometry(), nullptr);
    EXPECT_LT(m.mesh.farGeometry()->triangleCount() * 4, m.mesh.geometry()->triangleCount());
    EXPECT_GT(m.mesh.farFrom(), 100.0f);
    for (const auto& section : m.mesh.farGeometry()->sections())
        EXPECT_LT(section.material, m.materials.size());
    // Its silhouette is the same block, less the awnings that reach over the street.
    EXPECT_NEAR(m.mesh.farGeometry()->boundsMax().x, m.mesh.geometry()->boundsMax().x, 1.6f);
    EXPECT_NEAR(m.mesh.farGeometry()->boundsMax().y, m.mesh.geometry()->boundsMax().y, 3.5f);
}

// The other styles too: from afar they keep their walls and roofs and drop their doors, bands and plant.
class FarBuildings : public ::testing::TestWithParam<StyleCase> {};

TEST_P(FarBuildings, SeenFromAfarAreFewerFacesInNoMoreSectionsWithTheSameOutline) {
    const StyleCase& c = GetParam();
    const tanker::BuiltModel& m = tanker::buildingModel(c.style, c.size, {0.6f, 0.65f, 0.7f});
    ASSERT_NE(m.mesh.farGeometry(), nullptr);
    const auto& far = *m.mesh.farGeometry();
    const auto& near = *m.mesh.geometry();
    EXPECT_LT(far.triangleCount() * 3, near.triangleCount() * 2);
    EXPECT_LE(far.sections().size(), near.sections().size());
    EXPECT_EQ(m.mesh.farFrom(),
              tanker::buildingModel(BuildingStyle::Block, {61.6f, 16.0f, 61.6f}, {0.8f, 0.7f, 0.6f})
                  .mesh.farFrom());
    for (const auto& section : far.sections()) EXPECT_LT(section.material, m.materials.size());
    // The walls and the roof line stay where they were, less the awnings that reach over the street and
    // the plant on the roof.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(far.boundsMax()[axis], near.boundsMax()[axis], axis == 1 ? 3.5f : 1.6f) << axis;
        EXPECT_NEAR(far.boundsMin()[axis], near.boundsMin()[axis], 1.6f) << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, FarBuildings,
                         ::testing::Values(StyleCase{"Shed", BuildingStyle::Shed, {30.0f, 8.0f, 40.0f}},
                                           StyleCase{"Hall", BuildingStyle::Hall, {50.0f, 10.0f, 60.0f}},
                                           StyleCase{"Office", BuildingStyle::Office, {24.0f, 6.0f, 40.0f}},
                                           StyleCase{"Shop", BuildingStyle::Shop, {34.0f, 9.0f, 40.0f}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Farther still, the blocks and buildings of the town's streets are a box of walls under a roof.
class DistantBuildings : public ::testing::TestWithParam<StyleCase> {};

TEST_P(DistantBuildings, SeenFromFartherStillAreABoxUnderARoofWithTheSameOutline) {
    const StyleCase& c = GetParam();
    const tanker::BuiltModel& m = tanker::buildingModel(c.style, c.size, {0.7f, 0.6f, 0.5f});
    const auto tiers = m.mesh.tiers();
    // A kiosk is plain enough to have no look between.
    ASSERT_EQ(tiers.size(), c.style == BuildingStyle::Kiosk ? 1u : 2u);
    const auto& near = *m.mesh.geometry();
    const auto& far = tiers.size() > 1 ? *tiers[0].geometry : near;
    const auto& distant = *tiers.back().geometry;
    EXPECT_GE(tiers.back().from, 400.0f);
    if (tiers.size() > 1) {
        EXPECT_GT(tiers[1].from, tiers[0].from + 100.0f);
    }
    EXPECT_LE(distant.triangleCount() * 2, far.triangleCount());
    EXPECT_LE(distant.triangleCount(), 40u) << "a few boxes";
    // Walls and roof: two draws.
    EXPECT_LE(distant.sections().size(), 2u);
    for (const auto& section : distant.sections()) EXPECT_LT(section.material, m.materials.size());
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(distant.boundsMax()[axis], near.boundsMax()[axis], axis == 1 ? 3.5f : 1.6f) << axis;
        EXPECT_NEAR(distant.boundsMin()[axis], near.boundsMin()[axis], 1.6f) << axis;
    }
    // The same walls as near by, not some other colour or surface.
    std::set<std::size_t> nearSlots;
    for (const auto& section : near.sections()) nearSlots.insert(section.material);
    for (const auto& section : distant.sections())
        EXPECT_TRUE(nearSlots.count(section.material)) << section.material;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, DistantBuildings,
    ::testing::Values(StyleCase{"TerracedBlock", BuildingStyle::Block, {61.6f, 8.0f, 61.6f}},
                      StyleCase{"ShopBlock", BuildingStyle::Block, {61.6f, 16.0f, 73.27f}},
                      StyleCase{"OfficeBlock", BuildingStyle::Block, {61.6f, 24.0f, 61.6f}},
                      StyleCase{"Hall", BuildingStyle::Hall, {50.0f, 10.0f, 60.0f}},
                      StyleCase{"Office", BuildingStyle::Office, {24.0f, 6.0f, 40.0f}},
                      StyleCase{"Kiosk", BuildingStyle::Kiosk, {14.0f, 5.0f, 20.0f}},
                      StyleCase{"Shop", BuildingStyle::Shop, {34.0f, 9.0f, 40.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropModels, EveryKindOfTheMapHasItsModelStandingOnTheGround) {
    std::set<PropKind> modelled;
    for (const Prop& p : shippedMap().props) {
        const tanker::BuiltModel* m = tanker::propModel(p);
        if (p.kind == PropKind::Plain || p.kind == PropKind::Gauge) {
            EXPECT_EQ(m, nullptr) << p.id;
            continue;
        }
        ASSERT_NE(m, nullptr) << p.id;
        modelled.insert(p.kind);
        const auto& g = *m->mesh.geometry();
        // The quay's wall and the ship's hull reach down into the water; nothing else goes below ground.
        const float deepest = p.kind == PropKind::Pavement ? -3.0f : -0.05f;
        EXPECT_GT(g.boundsMin().y, deepest) << p.id;
        EXPECT_GT(g.boundsMax().y, p.size.y * 0.5f) << p.id;
        EXPECT_LT(glm::length(g.boundsMax() - g.boundsMin()), glm::length(p.size) * 1.6f + 8.0f) << p.id;
        EXPECT_EQ(tanker::propModel(p), m) << "built once per look";
    }
    for (PropKind kind :
         {PropKind::Building, PropKind::Tank, PropKind::Container, PropKind::Dispenser, PropKind::ShipHull,
          PropKind::Water, PropKind::Pipe, PropKind::Crane, PropKind::Canopy})
        EXPECT_TRUE(modelled.count(kind)) << static_cast<int>(kind);
}

// How far `p` is from the nearest road's edge (negative: on the road).
float fromRoads(Vec3 p) {
    const auto& map = shippedMap();
    float best = 1e9f;
    for (const auto& s : map.segments) {
        const Vec3 a = tanker::level_data::requireNodePosition(map, s.from);
        const Vec3 b = tanker::level_data::requireNodePosition(map, s.to);
        Vec3 d = b - a;
        d.y = 0.0f;
        const float t =
            std::clamp(glm::dot(Vec3{p.x - a.x, 0.0f, p.z - a.z}, d) / glm::dot(d, d), 0.0f, 1.0f);
        const Vec3 q = a + d * t;
        best = std::min(best, std::hypot(p.x - q.x, p.z - q.z) - s.width * 0.5f);
    }
    return best;
}

bool insideAProp(Vec3 p) {
    for (const Prop& prop : shippedMap().props) {
        if (!prop.solid) continue;
        const float r = std::hypot(prop.size.x, prop.size.z) * 0.5f;
        const bool square = std::fmod(std::fabs(prop.heading), 180.0f) < 0.5f;
        const float hx = square ? prop.size.x * 0.5f : r, hz = square ? prop.size.z * 0.5f : r;
        if (std::fabs(p.x - prop.position.x) < hx && std::fabs(p.z - prop.position.z) < hz) return true;
    }
    return false;
}

TEST(StreetModels, LampsAndTreesStandClearOfTheRoadsAndTheProps) {
    const tanker::StreetModels& streets = tanker::streetModels(shippedMap());
    ASSERT_GT(streets.lamps.size(), 40u);
    ASSERT_GT(streets.trees.size(), 40u);
    for (const Vec3& lamp : streets.lamps) {
        // The lamp's head hangs over the road; its post stands off it.
        EXPECT_LT(fromRoads(lamp), 0.0f) << lamp.x << ", " << lamp.z;
        EXPECT_FALSE(insideAProp(lamp)) << lamp.x << ", " << lamp.z;
    }
    for (const Vec3& tree : streets.trees) {
        EXPECT_GT(fromRoads(tree), 1.4f) << tree.x << ", " << tree.z;
        EXPECT_FALSE(insideAProp(tree)) << tree.x << ", " << tree.z;
    }
    EXPECT_EQ(&tanker::streetModels(shippedMap()), &streets) << "built once per map";
}

TEST(StreetModels, TheStreetsAreDrawnOnlyAndCastNoShadowFromTheGround) {
    platform::Engine engine;
    platform::Scene& scene = engine.beginScene("Town");
    platform::GameObject& town = scene.createObject("Town");
    tanker::buildStreets(town, shippedMap());
    platform::Transform* streets = town.transform().find("Streets");
    ASSERT_NE(streets, nullptr);
    EXPECT_TRUE(streets->gameObject().getComponentsInChildren<platform::Collider>(true).empty());
    int flat = 0, standing = 0;
    for (platform::MeshRenderer* r :
         streets->gameObject().getComponentsInChildren<platform::MeshRenderer>(true)) {
        if (r->castShadows) {
            ++standing;
        } else {
            ++flat;
        }
    }
    EXPECT_GT(flat, 0);
    EXPECT_GT(standing, 0);
}

// From afar a tile's ground is only what looks up: the same roads and sidewalks in far fewer faces.
TEST(StreetModels, TheGroundSeenFromAfarIsTheSamePavingInFewerFaces) {
    const tanker::StreetModels& streets = tanker::streetModels(shippedMap());
    int tiles = 0;
    for (const tanker::StreetModels::Tile& tile : streets.tiles) {
        if (!tile.hasFlat) continue;
        ++tiles;
        const auto tiers = tile.flat.tiers();
        ASSERT_EQ(tiers.size(), 1u);
        EXPECT_GE(tiers[0].from, 400.0f);
        const auto& near = *tile.flat.geometry();
        const auto& distant = *tiers[0].geometry;
        EXPECT_LT(distant.triangleCount() * 3, near.triangleCount());
        EXPECT_LE(distant.sections().size(), near.sections().size());
        for (const auto& section : distant.sections()) EXPECT_LT(section.material, streets.materials.size());
        // The roads and walks reach as far, only the kerbs' outer faces are gone.
        for (int axis : {0, 2}) {
            EXPECT_NEAR(distant.boundsMin()[axis], near.boundsMin()[axis], 0.5f) << axis;
            EXPECT_NEAR(distant.boundsMax()[axis], near.boundsMax()[axis], 0.5f) << axis;
        }
        EXPECT_NEAR(distant.boundsMax().y, near.boundsMax().y, 0.05f);
    }
    EXPECT_GT(tiles, 4);
}

// Whether `p` lies on a flat prop of this kind (a paved yard, the sea), seen from above.
bool onFlat(Vec3 p, PropKind kind) {
    for (const Prop& prop : shippedMap().props) {
        if (prop.kind != kind) continue;
        if (std::fabs(p.x - prop.position.x) <= prop.size.x * 0.5f &&
            std::fabs(p.z - prop.position.z) <= prop.size.z * 0.5f)
            return true;
    }
    return false;
}

// The dust off the wheels reads what the ground is from the town: the streets with their sidewalks
// are paving, so are the yards and quays, the sea is water, the verges and fields grass.
TEST(TownGround, SaysWhereItIsPavedForWhatTheWheelsThrowUp) {
    platform::Engine engine;
    platform::Scene& scene = engine.beginScene("Town");
    platform::GameObject& traffic = scene.createObject("Traffic");
    platform::GameObject& town = tanker::buildTown(scene, shippedMap(), traffic);
    platform::Transform* ground = town.transform().find("Ground");
    ASSERT_NE(ground, nullptr);
    const auto* cover = ground->gameObject().getComponent<platform::GroundCover>();
    ASSERT_NE(cover, nullptr);
    const auto& map = shippedMap();
    for (const auto& s : map.segments) {
        const Vec3 a = tanker::level_data::requireNodePosition(map, s.from);
        const Vec3 b = tanker::level_data::requireNodePosition(map, s.to);
        const Vec3 mid = (a + b) * 0.5f;
        Vec3 across{b.z - a.z, 0.0f, a.x - b.x};
        across = glm::normalize(across);
        EXPECT_EQ(cover->surfaceAt(mid), platform::SurfaceKind::Asphalt) << s.from << " - " << s.to;
        for (const float side : {-1.0f, 1.0f})
            EXPECT_EQ(cover->surfaceAt(mid + across * (side * (s.width * 0.5f + 2.0f))),
                      platform::SurfaceKind::Asphalt)
                << "the sidewalk of " << s.from << " - " << s.to;
    }
    int yards = 0, seas = 0;
    for (const Prop& prop : map.props) {
        if (fromRoads(prop.position) < tanker::pavedHalfWidth(8.0f)) continue;
        if (prop.kind == PropKind::Pavement) {
            ++yards;
            EXPECT_EQ(cover->surfaceAt(prop.position), platform::SurfaceKind::Concrete) << prop.id;
        } else if (prop.kind == PropKind::Water) {
            ++seas;
            EXPECT_EQ(cover->surfaceAt(prop.position), platform::SurfaceKind::Water) << prop.id;
        }
    }
    EXPECT_GT(yards, 0);
    EXPECT_GT(seas, 0);
    // Every 50 m across the map, away from the streets and off the flats: grass.
    int fields = 0;
    for (float x = -map.size.x * 0.5f; x <= map.size.x * 0.5f; x += 50.0f) {
        for (float z = -map.size.y * 0.5f; z <= map.size.y * 0.5f; z += 50.0f) {
            const Vec3 p{x, 0.0f, z};
            if (fromRoads(p) < tanker::pavedHalfWidth(0.0f) + 0.5f || onFlat(p, PropKind::Pavement) ||
                onFlat(p, PropKind::Water))
                continue;
            ++fields;
            EXPECT_EQ(cover->surfaceAt(p), platform::SurfaceKind::Grass) << x << ", " << z;
        }
    }
    EXPECT_GT(fields, 20);
}

}  // namespace
