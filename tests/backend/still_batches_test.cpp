// Still things far off are drawn merged: which renderers join a group, when a
// group draws as one and when its members draw one by one, and how their
// colours are folded into the merged model's vertices.

#include "backend/sdl_gl/still_batches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "backend/sdl_gl/frame_collector.h"
#include "backend/sdl_gl/surface_patterns.h"
#include "backend/sdl_gl/surface_textures.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "support/engine_fixture.h"

namespace {

using platform::Colour;
using platform::Material;
using platform::MaterialPtr;
using platform::Mesh;
using platform::SurfaceKind;
using platform::Vec3;
using platform::sdl_gl::DrawItem;
using platform::sdl_gl::FrameCollector;
using platform::sdl_gl::RenderFrame;
using platform::sdl_gl::StillBatches;

// Builds small groups of houses in a scene, collects a frame and counts the items marked as
// merged. frame() hands the test's StillBatches to FrameCollector::collect, and the same call
// without them gives the unmerged frame that some tests compare with. A house switches to its
// plainer model at 450, so the tests place houses more than 500 from a camera at the origin, and
// some then move the camera closer. The batches live as long as the fixture, so a second frame
// shows whether a merged model was kept or remade. The StillBatchesLook tests mostly skip the
// scene and ask lookOf what a material folds into.
constexpr float kDistantFrom = 450.0f;

// Turns a stored colour value into linear light, where the expected colours are multiplied and
// averaged: 0.5 becomes about 0.218.
float linear(float c) {
    return std::pow(c, 2.2f);
}

// A house: a detailed box near, its walls (slot 0) and roof (slot 1) from afar.
Mesh house(bool withTier = true) {
    platform::ModelBuilder near;
    near.use(0).box({0.0f, 5.0f, 0.0f}, {10.0f, 10.0f, 10.0f});
    near.use(1).box({0.0f, 10.5f, 0.0f}, {10.5f, 1.0f, 10.5f});
    near.use(0).box({0.0f, 1.0f, 5.2f}, {2.0f, 2.0f, 0.4f});
    if (!withTier) return Mesh::model(near.build());
    platform::ModelBuilder far;
    // Four sides and a top make 10 triangles and 16 + 4 = 20 vertices, numbers that later tests
    // count on. The red tint of 0.5 lets them see that the model's own tint is multiplied with the
    // material's colour.
    far.use(0, Colour{0.5f, 1.0f, 1.0f, 1.0f}).sides({0.0f, 5.0f, 0.0f}, {10.0f, 10.0f, 10.0f});
    far.use(1).top({0.0f, 10.0f, 0.0f}, {10.0f, 10.0f});
    return Mesh::model(near.build(), {{far.build(), kDistantFrom}});
}

// Each call makes a new material, so recolouring one house leaves the others alone.
MaterialPtr material(SurfaceKind kind, Colour colour = {0.8f, 0.6f, 0.4f, 1.0f}, float emission = 0.0f) {
    MaterialPtr m = Material::create("m", colour);
    m->surface = kind;
    m->emission = emission;
    return m;
}

class StillBatchesTest : public testing_support::EngineFixture {
protected:
    // A camera at the origin looking along +z.
    void camera() {
        auto& eye = object("Camera");
        eye.addComponent<platform::Camera>();
        eye.transform().lookAt(Vec3{0.0f, 0.0f, 1.0f});
        // Kept so that a test can move the camera between frames.
        eye_ = &eye;
    }
    platform::MeshRenderer& building(Vec3 at, std::vector<MaterialPtr> materials = {}, bool still = true,
                                     Mesh mesh = house()) {
        // An empty list stands for the usual pair: a facade on the walls, slot 0, and concrete on
        // the roof, slot 1.
        if (materials.empty()) materials = {material(SurfaceKind::Windows), material(SurfaceKind::Concrete)};
        // Names run from House1 in order of creation, and one test looks up House2 by name.
        auto& o = object("House" + std::to_string(++count_));
        o.transform().setPosition(at);
        auto& r = o.addComponent<platform::MeshRenderer>(mesh, materials);
        r.still = still;
        return r;
    }
    // Passes the same batches each time, so groups and merged models carry over from one frame to
    // the next.
    RenderFrame frame() { return FrameCollector::collect(engine, &batches); }
    static int merged(const RenderFrame& f) {
        int n = 0;
        for (const DrawItem& item : f.items) n += item.merged ? 1 : 0;
        return n;
    }
    // The result points into the frame's own items, so the frame must outlive it; it is null when
    // nothing was merged.
    static const DrawItem* firstMerged(const RenderFrame& f) {
        for (const DrawItem& item : f.items) {
            if (item.merged) return &item;
        }
        return nullptr;
    }

    StillBatches batches;
    platform::GameObject* eye_ = nullptr;
    int count_ = 0;
};

// Tiered is a house with a plainer model for afar, Bare the same house without one, and Box a
// plain shape from Mesh::box.
enum class Model { Tiered, Bare, Box };

// One row of the table below: the renderer's settings, and whether three such houses should end up
// as one merged item.
struct JoinCase {
    const char* what;
    bool still;
    Model model;
    SurfaceKind walls;
    float alpha;
    float emission;
    bool joins;
};

class StillBatchesJoin : public StillBatchesTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(StillBatchesJoin, OnlyStillPlainOpaqueModelsJoin) {
    const JoinCase& c = GetParam();
    camera();
    for (int i = 0; i < 3; ++i) {
        // The three stand at x 0, 20 and 40, all 600 away, so neither distance nor spacing keeps
        // them apart and the case's own settings decide.
        building(
            {20.0f * static_cast<float>(i), 0.0f, 600.0f},
            {material(c.walls, {0.7f, 0.7f, 0.7f, c.alpha}, c.emission), material(SurfaceKind::Concrete)},
            c.still,
            c.model == Model::Box ? Mesh::box({10.0f, 10.0f, 10.0f}) : house(c.model == Model::Tiered));
    }
    start();
    const RenderFrame f = frame();
    if (c.joins) {
        EXPECT_EQ(merged(f), 1) << c.what;
        EXPECT_EQ(f.items.size(), 1u) << c.what;
    } else {
        EXPECT_EQ(merged(f), 0) << c.what;
        // Each draws its own sections, as without merging.
        EXPECT_EQ(f.items.size(), FrameCollector::collect(engine).items.size()) << c.what;
        // Guards the comparison above, which would also hold if both frames were empty.
        EXPECT_GE(f.items.size(), 3u) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StillBatchesJoin,
    ::testing::Values(JoinCase{"still facade", true, Model::Tiered, SurfaceKind::Windows, 1.0f, 0.0f, true},
                      JoinCase{"still paint", true, Model::Tiered, SurfaceKind::Paint, 1.0f, 0.0f, true},
                      JoinCase{"still brick", true, Model::Tiered, SurfaceKind::Brick, 1.0f, 0.0f, true},
                      JoinCase{"not still", false, Model::Tiered, SurfaceKind::Windows, 1.0f, 0.0f, false},
                      JoinCase{"no plainer model", true, Model::Bare, SurfaceKind::Windows, 1.0f, 0.0f, true},
                      JoinCase{"a shape", true, Model::Box, SurfaceKind::Windows, 1.0f, 0.0f, false},
                      JoinCase{"see-through", true, Model::Tiered, SurfaceKind::Windows, 0.5f, 0.0f, false},
                      JoinCase{"glowing", true, Model::Tiered, SurfaceKind::Paint, 1.0f, 1.5f, false},
                      JoinCase{"glass", true, Model::Tiered, SurfaceKind::Glass, 1.0f, 0.0f, false},
                      JoinCase{"painted lines", true, Model::Tiered, SurfaceKind::Road, 1.0f, 0.0f, false},
                      JoinCase{"sea", true, Model::Tiered, SurfaceKind::Water, 1.0f, 0.0f, false},
                      JoinCase{"checks", true, Model::Tiered, SurfaceKind::Checker, 1.0f, 0.0f, false}));

TEST_F(StillBatchesTest, AGroupDrawsAsOneOnlyWhenEveryMemberDrawsItsPlainestModel) {
    camera();
    building({0.0f, 0.0f, 520.0f});
    building({30.0f, 0.0f, 600.0f});
    building({60.0f, 0.0f, 700.0f});
    // With no plainer model, it counts as far from where the town's plainest models start.
    building({90.0f, 0.0f, 700.0f}, {}, true, house(false));
    start();
    EXPECT_EQ(merged(frame()), 1);
    // Along z the camera now stands kBareFrom - 10 from the house without a plainer model, and the
    // group no longer draws as one.
    eye_->transform().setPosition({0.0f, 0.0f, 700.0f - StillBatches::kBareFrom + 10.0f});
    EXPECT_EQ(merged(frame()), 0);
    // Moving back merges the group again: the choice is made anew for each frame.
    eye_->transform().setPosition({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(merged(frame()), 1);
    // The nearest member comes within its plainest model's distance: all three draw on their own.
    eye_->transform().setPosition({0.0f, 0.0f, 100.0f});
    const RenderFrame f = frame();
    // The house at 520 is now 420 away, inside its 450, so it needs its detailed model, and one
    // such member is enough to undo the merge.
    EXPECT_EQ(merged(f), 0);
    EXPECT_EQ(f.items.size(), FrameCollector::collect(engine).items.size());
    // Four houses with two material slots each give 8 items.
    EXPECT_EQ(f.items.size(), 8u);
}

TEST_F(StillBatchesTest, AThingOutPastWhatAFloatHoldsDrawsAsItWouldOnItsOwn) {
    camera();
    platform::MeshRenderer& lost = building({0.0f, 0.0f, 900.0f});
    // Half of the house's width, 5, times 1e38 is 5e38, more than the largest float of about
    // 3.4e38, so its corners become infinite.
    lost.transform().setLocalScale({1.0e38f, 1.0e38f, 1.0e38f});
    building({0.0f, 0.0f, 600.0f});
    start();
    const RenderFrame f = frame();
    EXPECT_EQ(merged(f), 1);
    // The one group is that of the ordinary house; the oversized one joins none.
    EXPECT_EQ(batches.groups(), 1u);
    // Merging turns the ordinary house's two sections into one item, which saves one, while the
    // oversized house draws the same items in both frames.
    EXPECT_EQ(f.items.size(), FrameCollector::collect(engine).items.size() - 1u);
}

TEST_F(StillBatchesTest, GroupsAreSquaresOfGroundAndWhatTakesNoShadowsIsApart) {
    camera();
    building({10.0f, 0.0f, 510.0f});
    building({30.0f, 0.0f, 560.0f});
    // A square farther on.
    building({10.0f, 0.0f, 510.0f + StillBatches::kCell});
    platform::MeshRenderer& shaded = building({50.0f, 0.0f, 540.0f});
    shaded.receiveShadows = false;
    platform::MeshRenderer& flat = building({60.0f, 0.0f, 530.0f});
    // Unlike receiveShadows, castShadows does not split a group: this house joins those at x 10
    // and 30.
    flat.castShadows = false;
    start();
    const RenderFrame f = frame();
    // The groups are the houses at x 10, 30 and 60 together, the one a square farther on, and the
    // shaded one by itself.
    EXPECT_EQ(merged(f), 3);
    EXPECT_EQ(f.items.size(), 3u);
    EXPECT_EQ(batches.groups(), 3u);
    for (const DrawItem& item : f.items) {
        // Every member of a group casts unless all lie flat; the group apart takes no shadows.
        EXPECT_TRUE(item.castShadows);
        // Only the shaded house's group is centred on x 50, so the centre tells it from the other
        // two.
        const bool apart = std::fabs(item.centre.x - 50.0f) < 1.0f;
        EXPECT_EQ(item.receiveShadows, !apart);
    }
}

TEST_F(StillBatchesTest, AtNightMoreLampsRoundAGroupThanASurfaceTakesMakeItsMembersDrawAlone) {
    // No directional light is added, which makes this scene night.
    camera();
    building({0.0f, 0.0f, 600.0f});
    building({40.0f, 0.0f, 600.0f});
    const auto lamp = [&](Vec3 at) {
        auto& o = object("Lamp");
        o.transform().setPosition(at);
        o.addComponent<platform::Light>(platform::LightType::Point).range = 8.0f;
        return &o;
    };
    // The houses' front walls are at z 595, so each of these lamps stands one unit from its house,
    // well within its range of 8.
    lamp({0.0f, 2.0f, 594.0f});
    lamp({40.0f, 2.0f, 594.0f});
    // Out of reach of both.
    lamp({20.0f, 2.0f, 560.0f});
    // One unit behind the back wall and two above the roof, so about 2.2 from the house and in
    // reach. It is switched off until the first frame has been checked.
    platform::GameObject* third = lamp({0.0f, 12.0f, 606.0f});
    third->setActive(false);
    start();
    // Two lamps reach the group, one beside each house: a surface takes two.
    EXPECT_EQ(merged(frame()), 1);
    third->setActive(true);
    const RenderFrame f = frame();
    EXPECT_EQ(merged(f), 0);
    // Two houses with two sections each.
    EXPECT_EQ(f.items.size(), 4u);
}

TEST_F(StillBatchesTest, ByDayTheCheapestPathLightsNoLampsSoTheyDoNotKeepAGroupApart) {
    camera();
    building({0.0f, 0.0f, 600.0f});
    auto& sun = object("Sun");
    // A sun without shadows is what selects the cheapest path.
    sun.addComponent<platform::Light>(platform::LightType::Directional, platform::ShadowMode::None);
    for (int i = 0; i < 4; ++i) {
        auto& o = object("Lamp");
        // The lamps stand at x -4, -1, 2 and 5, one unit in front of the wall. All four reach the
        // house, more than the two a surface takes.
        o.transform().setPosition({static_cast<float>(i) * 3.0f - 4.0f, 2.0f, 594.0f});
        o.addComponent<platform::Light>(platform::LightType::Point).range = 8.0f;
    }
    start();
    EXPECT_EQ(merged(frame()), 1);
    // With shadows the path lights its lamps.
    sun.getComponent<platform::Light>()->shadows = platform::ShadowMode::Hard;
    EXPECT_EQ(merged(frame()), 0);
}

TEST_F(StillBatchesTest, TheMergedModelIsMadeOnceAndRemadeWhenAMemberChanges) {
    camera();
    platform::MeshRenderer& first = building({0.0f, 0.0f, 600.0f});
    building({30.0f, 0.0f, 620.0f});
    start();
    const platform::ModelGeometryPtr made = firstMerged(frame())->geometry;
    ASSERT_TRUE(made);
    // The same pointer in a second frame shows that nothing was rebuilt.
    EXPECT_EQ(firstMerged(frame())->geometry, made);
    // Changes the colour inside the material while the slot keeps the same material, so comparing
    // material pointers alone would miss it.
    first.materialSlots()[1]->colour = {0.1f, 0.2f, 0.9f, 1.0f};
    const platform::ModelGeometryPtr recoloured = firstMerged(frame())->geometry;
    EXPECT_NE(recoloured, made);
    first.transform().setPosition({5.0f, 0.0f, 600.0f});
    // Compared with the recoloured model rather than the first, so the move alone must have caused
    // a new one.
    EXPECT_NE(firstMerged(frame())->geometry, recoloured);
    // Gone from the scene: its group is let go.
    first.gameObject().setActive(false);
    engine.findByName("House2")->setActive(false);
    // The result is not needed: collecting a frame is what makes the batches let go of groups
    // without members.
    frame();
    EXPECT_EQ(batches.groups(), 0u);
}

TEST_F(StillBatchesTest, TheMergedModelLiesInWorldSpaceFacingOutEvenWhenAMemberIsMirrored) {
    camera();
    platform::MeshRenderer& mirrored = building({0.0f, 0.0f, 600.0f});
    // A negative scale on one axis reverses the winding of every triangle, which the merged model
    // has to turn back to keep its faces outward.
    mirrored.transform().setLocalScale({-1.0f, 2.0f, 1.0f});
    start();
    const RenderFrame f = frame();
    const DrawItem* item = firstMerged(f);
    ASSERT_NE(item, nullptr);
    const platform::ModelGeometry& model = *item->geometry;
    EXPECT_EQ(model.triangleCount(), 10u);  // four walls and a roof
    EXPECT_NEAR(model.boundsMin().y, 0.0f, 1e-3f);
    // The far walls reach from 0 to 10, and the scale of 2 doubles that to 20. Mirrored in x, the
    // house still spans -5 to 5.
    EXPECT_NEAR(model.boundsMax().y, 20.0f, 1e-3f);
    EXPECT_NEAR(model.boundsMin().z, 595.0f, 1e-3f);
    EXPECT_NEAR(model.boundsMax().x, 5.0f, 1e-3f);
    // The middle of the scaled house. Seen from here every wall and the roof lie outward, so a
    // positive dot product means a face points out.
    const Vec3 middle{0.0f, 10.0f, 600.0f};
    for (std::size_t t = 0; t < model.indices().size(); t += 3) {
        const Vec3 a = model.vertices()[model.indices()[t]].position;
        const Vec3 b = model.vertices()[model.indices()[t + 1]].position;
        const Vec3 c = model.vertices()[model.indices()[t + 2]].position;
        // This direction comes from the order of the corners, and the stored normal is checked
        // apart from it, as either could be wrong alone.
        const Vec3 wound = glm::cross(b - a, c - a);
        const Vec3 out = (a + b + c) / 3.0f - middle;
        EXPECT_GT(glm::dot(wound, out), 0.0f) << t;
        EXPECT_GT(glm::dot(model.vertices()[model.indices()[t]].normal, out), 0.0f) << t;
    }
    // Its sphere holds all of it, or the view would leave it out while some of it shows.
    for (const platform::ModelVertex& v : model.vertices())
        EXPECT_LE(glm::distance(v.position, item->centre), item->radius + 1e-3f);
}

// The colour a merged vertex shows: its tint as the upload makes it linear, times the item's colour.
Vec3 shownColour(const DrawItem& item, const platform::ModelVertex& v) {
    Vec3 c;
    for (int k = 0; k < 3; ++k) {
        // Rounds to one of 256 steps, as an eight-bit texture or vertex colour would hold it: a
        // tint of 128 is 0.502, which becomes 0.2195 in linear light and is stored as 56.
        const float gpu =
            std::round(linear(static_cast<float>(v.tint[static_cast<std::size_t>(k)]) / 255.0f) * 255.0f);
        c[k] = gpu / 255.0f * linear(item.colour[k]);
    }
    return c;
}

TEST_F(StillBatchesTest, EachVertexCarriesItsMaterialsColourWithItsPatternFoldedIn) {
    camera();
    const Colour wall{0.9f, 0.7f, 0.5f, 1.0f}, roof{0.4f, 0.45f, 0.5f, 1.0f};
    // Plain paint on the walls has no pattern, so only the roof's colour should show one folded
    // in.
    building({0.0f, 0.0f, 600.0f}, {material(SurfaceKind::Paint, wall), material(SurfaceKind::Brick, roof)});
    start();
    const RenderFrame f = frame();
    const DrawItem* item = firstMerged(f);
    ASSERT_NE(item, nullptr);
    const auto texels = platform::sdl_gl::SurfacePatterns::make(platform::sdl_gl::SurfacePattern::Brick,
                                                                platform::sdl_gl::SurfaceTextures::kSize);
    Vec3 brick{0.0f};
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        brick += Vec3{static_cast<float>(texels[i]), static_cast<float>(texels[i + 1]),
                      static_cast<float>(texels[i + 2])};
    }
    // Divides by the number of texels, four bytes each, and by 255, which leaves the average brick
    // colour between 0 and 1.
    brick /= static_cast<float>(texels.size() / 4) * 255.0f;
    int walls = 0, roofs = 0;
    for (const platform::ModelVertex& v : item->geometry->vertices()) {
        const Vec3 shown = shownColour(*item, v);
        Vec3 expected;
        // The far model has only upright walls and a flat top, so the normal alone tells which
        // material a vertex came from.
        if (v.normal.y > 0.5f) {
            ++roofs;
            // The pattern multiplies the colour by twice its texel, so an average of 0.5 would
            // leave the colour as it is.
            for (int k = 0; k < 3; ++k) expected[k] = linear(roof[k]) * 2.0f * brick[k];
        } else {
            ++walls;
            // The far walls' own tint halves the red.
            expected = Vec3{linear(wall.x) * linear(0.5f), linear(wall.y), linear(wall.z)};
        }
        // Half an eight-bit step is about 0.002, which the fixed 0.003 covers where five per cent
        // of a dark colour would be too little.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(shown[k], expected[k], expected[k] * 0.05f + 0.003f) << k;
        EXPECT_EQ(v.tint[3], 0) << "no facade here reads rows";
    }
    EXPECT_EQ(walls, 16);
    EXPECT_EQ(roofs, 4);
}

TEST(StillBatchesLook, AFacadeFoldsItsGlazingAsItsAverageTexelShowsIt) {
    const auto texels = platform::sdl_gl::SurfacePatterns::make(platform::sdl_gl::SurfacePattern::Windows,
                                                                platform::sdl_gl::SurfaceTextures::kSize);
    double glazed = 0.0;
    Vec3 rgb{0.0f};
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        // An alpha below 128 marks a texel as glass, so this ends up as the share of the picture
        // that is glazed.
        glazed += texels[i + 3] < 128 ? 1.0 : 0.0;
        rgb += Vec3{static_cast<float>(texels[i]), static_cast<float>(texels[i + 1]),
                    static_cast<float>(texels[i + 2])};
    }
    glazed /= static_cast<double>(texels.size() / 4);
    rgb /= static_cast<float>(texels.size() / 4) * 255.0f;
    const Colour c{0.8f, 0.7f, 0.6f, 1.0f};
    const auto look = StillBatches::lookOf(material(SurfaceKind::Windows, c).get());
    ASSERT_TRUE(look);
    // Without a fair share of glass the blend checked below would hardly differ from the bare
    // wall.
    EXPECT_GT(look->glass, 0.05f);
    EXPECT_NEAR(look->glass, glazed, 0.01);
    for (int k = 0; k < 3; ++k) {
        const float wall = linear(c[k]) * 2.0f * rgb[k];
        // What shows through the glass: a dark base for each channel plus 0.18 times the square of
        // the average texel. A red average of 0.5 gives 0.012 + 0.045 = 0.057.
        const float behind = (k == 0 ? 0.012f : k == 1 ? 0.018f : 0.026f) + rgb[k] * rgb[k] * 0.18f;
        // A straight blend from wall to glass: a wall of 0.4, glass of 0.05 and a share of 0.25
        // give 0.3125. It uses the look's own share, so the 0.01 allowed above does not upset the
        // finer tolerance here.
        EXPECT_NEAR(look->colour[k], wall + (behind - wall) * look->glass, 1e-4f) << k;
        // Darker than the bare wall: glass shows dark.
        EXPECT_LT(look->colour[k], wall) << k;
    }
}

TEST(StillBatchesLook, AnEmptySlotFoldsToTheNeutralGreyAndWhatCannotMergeHasNoLook) {
    const auto grey = StillBatches::lookOf(nullptr);
    // An empty slot still has a look and so can merge, unlike the striped material below, which
    // has none.
    ASSERT_TRUE(grey);
    EXPECT_NEAR(grey->colour.x, linear(0.6f), 1e-5f);
    const auto paint = StillBatches::lookOf(material(SurfaceKind::Paint, {0.2f, 0.4f, 0.6f, 1.0f}).get());
    ASSERT_TRUE(paint);
    EXPECT_NEAR(paint->colour.z, linear(0.6f), 1e-5f);
    EXPECT_EQ(paint->glass, 0.0f);
    EXPECT_FALSE(StillBatches::lookOf(material(SurfaceKind::Stripes).get()));
    // A colour that is not a number folds to black, as the frame draws it, not to a colour that is not one.
    const auto broken =
        StillBatches::lookOf(material(SurfaceKind::Brick, {std::nanf(""), 0.5f, 0.5f, 1.0f}).get());
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->colour.x, 0.0f);
    // Only red was not a number, and it must not spoil the other channels.
    EXPECT_TRUE(std::isfinite(broken->colour.y));
}

}  // namespace

namespace {

TEST(StillBatchesLook, AFacadesWallsKeepTheirOwnColourAndReadTheirPatternsRows) {
    const Colour c{0.8f, 0.7f, 0.6f, 1.0f};
    const auto look = StillBatches::lookOf(material(SurfaceKind::OfficeWindows, c).get());
    ASSERT_TRUE(look);
    EXPECT_EQ(look->rows, static_cast<int>(platform::sdl_gl::SurfacePattern::OfficeWindows));
    // The wall colour is the plain linear one, with no pattern average in it, while look->colour
    // does hold the average.
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(look->wall[k], linear(c[k]), 1e-5f) << k;
    const auto brick = StillBatches::lookOf(material(SurfaceKind::Brick, c).get());
    ASSERT_TRUE(brick);
    EXPECT_EQ(brick->rows, -1) << "only facades keep rows";
}

TEST(StillBatchesLook, EachRowOfAPatternIsAveragedAcross) {
    constexpr int kSize = 16;
    std::vector<std::uint8_t> picture(kSize * kSize * 4, 0);
    for (int y = 0; y < kSize; ++y) {
        // Fills only the left half and leaves the right at 0, so each row's average is half its
        // value: row 3, channel 2 holds 32 and averages 16. The largest value, 153, fits a byte.
        for (int x = 0; x < kSize / 2; ++x) {
            for (int k = 0; k < 4; ++k)
                picture[static_cast<std::size_t>((y * kSize + x) * 4 + k)] = 10 * y + k;
        }
    }
    const auto rows = platform::sdl_gl::SurfaceTextures::rowsOf(picture, kSize);
    // Each row shrinks to a single texel of four channels.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kSize * 4));
    for (int y = 0; y < kSize; ++y) {
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(rows[static_cast<std::size_t>(y * 4 + k)], (10 * y + k) / 2.0, 0.5) << y << " " << k;
    }
}

TEST_F(StillBatchesTest, AFacadesWallsCarryTheirRowsLayerAndWhatFacesUpItsAverage) {
    camera();
    const Colour c{0.8f, 0.7f, 0.6f, 1.0f};
    // The roof gets the facade material too, so any difference between wall and roof comes from
    // the way a face points, not from its material.
    building({0.0f, 0.0f, 600.0f}, {material(SurfaceKind::Windows, c), material(SurfaceKind::Windows, c)});
    start();
    const RenderFrame f = frame();
    const DrawItem* item = firstMerged(f);
    ASSERT_NE(item, nullptr);
    const auto look = StillBatches::lookOf(material(SurfaceKind::Windows, c).get());
    for (const platform::ModelVertex& v : item->geometry->vertices()) {
        const bool wall = std::fabs(v.normal.y) < 0.5f;
        // The layer is stored one higher so that 0 can mean no rows: a look whose rows are -1
        // gives 0, and pattern 0 gives 1.
        EXPECT_EQ(v.tint[3], wall ? look->rows + 1 : 0);
        const Vec3 shown = shownColour(*item, v);
        // The far walls' own tint halves the red.
        const Vec3 expected = wall ? look->wall * Vec3{linear(0.5f), 1.0f, 1.0f} : look->colour;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(shown[k], expected[k], expected[k] * 0.05f + 0.003f) << k;
    }
}

}  // namespace
