// The trucks as the builder draws them: each shipped design stands on its
// wheels at the road, keeps near its body's box, wears its own colours and has
// a silhouette of its own; equal designs share one build; the drivable truck
// takes its wheels, lamps and exhaust from the same look.

#include "scenes/truck_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "level_data/shipped_world.h"
#include "platform/engine.h"
#include "platform/render/effect_renderer.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/wheel_renderer.h"
#include "platform/scene.h"
#include "scenes/scene_shapes.h"
#include "scenes/truck_factory.h"

namespace {

using platform::Vec3;
using tanker::level_data::TruckData;

// Hands out the shared world's own list by reference, so a test that changes a truck works on a
// copy. The tests below take front(), [1] and [2] unchecked, which needs at least three trucks in
// the list.
const std::vector<TruckData>& shipped() {
    return tanker::level_data::testing::shippedWorld().trucks;
}

// True when one material or more has exactly the colour that colourOf makes of `rgb`. Empty slots
// are passed over, so a list with gaps can be searched too.
bool wears(const std::vector<platform::MaterialPtr>& materials, platform::Vec3 rgb) {
    const platform::Colour c = tanker::colourOf(rgb);
    return std::any_of(materials.begin(), materials.end(),
                       [&](const auto& m) { return m && m->colour == c; });
}

class ShippedTruckLook : public ::testing::TestWithParam<int> {
protected:
    // The test parameter is an index into the shipped list. at() throws when kTruckCount runs past
    // the list's end, so a count left too high fails the test instead of reading beyond the
    // trucks.
    const TruckData& design() const { return shipped().at(static_cast<std::size_t>(GetParam())); }
};

TEST_P(ShippedTruckLook, StandsOnItsWheelsAtTheRoadWithinReachOfItsBody) {
    const TruckData& d = design();
    const tanker::TruckLookModels& look = tanker::truckLook(d);
    const auto& standing = *look.standing.geometry();
    // The model's origin rides kTruckRideHeight above the road, so in its own coordinates the road
    // lies at minus that height.
    EXPECT_NEAR(standing.boundsMin().y, -tanker::kTruckRideHeight, 0.03f) << "the tyres touch the road";
    // One front axle plus the rear ones, two wheels on each: one rear axle gives 2 * (1 + 1) = 4
    // wheels, two give 6.
    ASSERT_EQ(look.wheels.size(), static_cast<std::size_t>(2 * (1 + d.handling.rearAxles)));
    for (const Vec3& w : look.wheels) {
        // trackWidth runs from wheel centre to wheel centre across the truck, so each wheel sits
        // half of it to the left or right; fabs lets one check serve both sides.
        EXPECT_NEAR(std::fabs(w.x), d.handling.trackWidth * 0.5f, 1e-4f);
        // A hub is one wheel radius above the road, the height at which the tyre just touches it.
        EXPECT_NEAR(w.y, -tanker::kTruckRideHeight + d.handling.wheelRadius, 1e-4f);
    }
    // Nothing pokes far out of the box that collides; only the stacks and mirrors reach past it.
    const Vec3 lo = d.bodyCenter - d.bodySize * 0.5f, hi = d.bodyCenter + d.bodySize * 0.5f;
    // The box and the mesh share one origin, so their bounds compare directly. The slack differs
    // by direction: 0.45 to each side, 0.3 at nose and tail, 1.3 above.
    EXPECT_GT(standing.boundsMin().x, lo.x - 0.45f);
    EXPECT_LT(standing.boundsMax().x, hi.x + 0.45f);
    EXPECT_GT(standing.boundsMin().z, lo.z - 0.3f);
    EXPECT_LT(standing.boundsMax().z, hi.z + 0.3f);
    EXPECT_LT(standing.boundsMax().y, hi.y + 1.3f);
    EXPECT_GT(standing.boundsMax().y, hi.y - 0.4f) << "and it fills the box's height";
    // The wheel is as big as the physics' wheel, narrow along its axle.
    const auto& wheel = *look.wheel.geometry();
    // Height is measured across the whole wheel, hence twice the radius. The axle runs along x,
    // which is why the next check takes the width there.
    EXPECT_NEAR(wheel.boundsMax().y - wheel.boundsMin().y, 2.0f * d.handling.wheelRadius, 0.02f);
    EXPECT_LT(wheel.boundsMax().x - wheel.boundsMin().x, 0.7f);
    EXPECT_GT(wheel.boundsMax().x, 0.2f) << "its face is on the outside, +x";
}

TEST_P(ShippedTruckLook, WearsItsOwnColoursAndItsLampsGlow) {
    const TruckData& d = design();
    const tanker::TruckLookModels& look = tanker::truckLook(d);
    EXPECT_TRUE(wears(look.bodyMaterials, d.cab));
    EXPECT_TRUE(wears(look.bodyMaterials, d.tank));
    EXPECT_TRUE(wears(look.bodyMaterials, d.trim));
    EXPECT_TRUE(wears(look.bodyMaterials, d.look.accent));
    EXPECT_TRUE(wears(look.wheelMaterials, d.look.rims));
    // This counts glowing materials, not lamps: several lamps that share one material count once,
    // so head- and tail-lamps need a material each to reach two.
    const int glowing = static_cast<int>(std::count_if(look.bodyMaterials.begin(), look.bodyMaterials.end(),
                                                       [](const auto& m) { return m->emission > 0.5f; }));
    EXPECT_GE(glowing, 2) << "head- and tail-lamps";
    // Every slot a section draws with has a material.
    for (const auto& section : look.standing.geometry()->sections())
        EXPECT_LT(section.material, look.standingMaterials.size());
}

// Range leaves out its end, so the indices run from 0 to kTruckCount - 1.
INSTANTIATE_TEST_SUITE_P(Trucks, ShippedTruckLook, ::testing::Range(0, tanker::kTruckCount));

TEST(TruckLook, NoTwoShippedTrucksShareASilhouette) {
    std::set<std::tuple<int, int, int, std::size_t>> seen;
    for (const TruckData& d : shipped()) {
        // Multiplying by 100 and cutting to an int keeps whole centimetres: a top at 2.347 becomes
        // 234. Two trucks clash only when all three measures and the triangle count agree.
        const auto& g = *tanker::truckLook(d).body.geometry();
        // Height, length and the count of faces, to the centimetre.
        seen.insert({static_cast<int>(g.boundsMax().y * 100.0f), static_cast<int>(g.boundsMin().z * 100.0f),
                     static_cast<int>(g.boundsMax().z * 100.0f), g.triangleCount()});
    }
    // A set drops repeats, so a single clash leaves it smaller than the list of trucks.
    EXPECT_EQ(seen.size(), shipped().size());
}

TEST(TruckLook, TheLookFieldsShapeTheTruck) {
    TruckData low = shipped().front();
    // Both roofs are set outright, so the outcome doesn't hang on what the first shipped truck
    // happens to have. Every later pair also starts from `low` and differs in one look field,
    // which pins any change in shape on that field.
    low.look.highRoof = false;
    TruckData high = low;
    high.look.highRoof = true;
    // The small allowance accepts equal tops, so this only says a high roof never lowers the
    // truck. The strict comparison of triangle counts below is what proves that the field adds
    // something.
    EXPECT_GT(tanker::truckLook(high).body.geometry()->boundsMax().y,
              tanker::truckLook(low).body.geometry()->boundsMax().y - 0.01f);
    EXPECT_GT(tanker::truckLook(high).body.geometry()->triangleCount(),
              tanker::truckLook(low).body.geometry()->triangleCount());
    TruckData cabOver = low, bonneted = low;
    cabOver.look.cab = tanker::level_data::CabStyle::CabOver;
    // The stacks stand in for the tank's start. Forward is +z, so the bonneted truck's first stack
    // must have a z more than 0.8 smaller than the cab-over's.
    bonneted.look.cab = tanker::level_data::CabStyle::Bonneted;
    // Behind a bonnet the tank starts further back.
    EXPECT_LT(tanker::truckLook(bonneted).stackTops.front().z,
              tanker::truckLook(cabOver).stackTops.front().z - 0.8f);
    TruckData slim = low, wide = low;
    slim.look.tankRadius = 0.85f;
    wide.look.tankRadius = 1.2f;
    // As with the roof, equal tops pass here: a wider tank must not make the truck lower, but it
    // need not be its highest part.
    EXPECT_GT(tanker::truckLook(wide).body.geometry()->boundsMax().y,
              tanker::truckLook(slim).body.geometry()->boundsMax().y - 0.01f);
    TruckData oneStack = low;
    oneStack.look.stacks = 1;
    TruckData twoStacks = low;
    twoStacks.look.stacks = 2;
    EXPECT_EQ(tanker::truckLook(oneStack).stackTops.size(), 1u);
    EXPECT_EQ(tanker::truckLook(twoStacks).stackTops.size(), 2u);
}

TEST(TruckLook, EqualDesignsShareOneBuildAndOtherColoursGetTheirOwn) {
    const TruckData& d = shipped()[1];
    TruckData renamed = d;
    // The id is no part of the look. The same geometry pointer for both names shows that the build
    // was shared, not merely repeated with equal results.
    renamed.id = "SomeOtherName";
    EXPECT_EQ(tanker::truckLook(d).standing.geometry(), tanker::truckLook(renamed).standing.geometry());
    TruckData repainted = d;
    repainted.cab = {0.1f, 0.9f, 0.1f};
    // Compares the lists of material pointers, so one differing entry is enough. Were the cab's
    // colour left out of what tells looks apart, the repainted truck would get the first one's
    // materials.
    EXPECT_NE(tanker::truckLook(d).bodyMaterials, tanker::truckLook(repainted).bodyMaterials);
}

TEST(TruckLook, TheDrivableTruckTakesItsWheelsLampsAndPuffsFromItsLook) {
    platform::Engine engine;
    platform::Scene& scene = engine.beginScene("Trucks");
    const TruckData& d = shipped()[2];
    platform::GameObject& truck = tanker::makeDrivableTruck(scene, d, nullptr);
    const tanker::TruckLookModels& look = tanker::truckLook(d);
    auto* wheels = truck.getComponent<platform::WheelRenderer>();
    ASSERT_NE(wheels, nullptr);
    // Compares pointers: the renderer must use the look's own wheel mesh, not a copy built beside
    // it.
    EXPECT_EQ(wheels->mesh.geometry(), look.wheel.geometry());
    int spots = 0, points = 0;
    for (platform::Light* l : truck.getComponentsInChildren<platform::Light>(true)) {
        // Position and direction are both brought into the truck's own frame, so the checks hold
        // wherever the truck stands and whichever way it faces.
        const Vec3 local = truck.transform().inverseTransformPoint(l->transform().position());
        const Vec3 facing = glm::inverse(truck.transform().rotation()) * l->transform().forward();
        if (l->type == platform::LightType::Spot) {
            ++spots;
            EXPECT_GT(local.z, 3.0f) << "headlights at the front";
            // For directions of length one, z is the cosine of the angle to straight ahead, so 0.9
            // allows about 25 degrees of dip or turn.
            EXPECT_GT(facing.z, 0.9f) << "shining ahead";
        } else {
            // Every light that is not a spot lands here, so an extra lamp of another type would
            // upset the count of two.
            ++points;
            EXPECT_LT(local.z, -3.0f) << "tail-lights at the back";
        }
    }
    EXPECT_EQ(spots, 2);
    EXPECT_EQ(points, 2);
    // One effect for each stack top, so a design with two stacks needs two.
    EXPECT_EQ(truck.getComponentsInChildren<platform::EffectRenderer>(true).size(), look.stackTops.size());
    const auto bodies = truck.getComponentsInChildren<platform::MeshRenderer>(true);
    ASSERT_FALSE(bodies.empty());
    // The first renderer must draw `body`, not `standing`, whose wheels would show a second time
    // beside those of the WheelRenderer.
    EXPECT_EQ(bodies.front()->mesh.geometry(), look.body.geometry()) << "the wheels come from the physics";
}

}  // namespace
