// Built models: every solid part faces outwards whatever frame it is placed
// in (turned, scaled, mirrored), parts land in the sections of their material
// slots, stamped models keep their faces and tints, and a model refuses
// indices or sections that run past its data.

#include "platform/render/model_builder.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/render/mesh.h"

namespace {

using platform::ModelBuilder;
using platform::ModelGeometry;
using platform::ModelGeometryPtr;
using platform::Vec2;
using platform::Vec3;

// Tally of one model's triangles; those with next to no area are left out of all three counts.
struct TriangleFacing {
    int inwards = 0;
    int against = 0;  // normal not along the winding's cross product
    int total = 0;
};

// For a convex solid round `centre`: how many faces look inwards, and how many carry a normal that
// disagrees with their winding.
TriangleFacing facing(const ModelGeometry& m, Vec3 centre) {
    TriangleFacing f;
    const auto& v = m.vertices();
    const auto& i = m.indices();
    // Writing k + 2 < size avoids the unsigned wrap that size - 2 would give on an empty model.
    for (std::size_t k = 0; k + 2 < i.size(); k += 3) {
        const Vec3 a = v[i[k]].position, b = v[i[k + 1]].position, c = v[i[k + 2]].position;
        // The cross product of two edges points to the side the winding faces, and its length is
        // twice the triangle's area.
        const Vec3 wound = glm::cross(b - a, c - a);
        // A sliver has no usable direction; its dot products would be about zero and could be
        // counted as faults by the <= 0 tests below.
        if (glm::length(wound) < 1e-8f) continue;
        ++f.total;
        const Vec3 mid = (a + b + c) / 3.0f;
        // From a point inside a convex solid, the way to a face's middle runs outwards, so a
        // outward winding gives a positive dot product. This holds only if `centre` really lies
        // inside.
        if (glm::dot(wound, mid - centre) <= 0.0f) ++f.inwards;
        // Looks at the first corner's normal alone. Smooth parts may have a different normal at
        // each corner, so the test asks for the same side, not the same direction.
        if (glm::dot(wound, v[i[k]].normal) <= 0.0f) ++f.against;
    }
    return f;
}

struct Placement {
    const char* name;
    Vec3 offset;
    Vec3 euler;
    Vec3 scale;
};

// GoogleTest finds this by argument lookup and uses it to show the placement's name in failure
// messages.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.name;
}

class SolidsFaceOutwards : public ::testing::TestWithParam<Placement> {};

TEST_P(SolidsFaceOutwards, InEveryFrame) {
    const Placement& p = GetParam();
    struct Solid {
        // A plain function pointer is enough, because the lambdas below capture nothing.
        const char* name;
        void (*build)(ModelBuilder&);
    };
    const Solid solids[] = {
        {"box",
         [](ModelBuilder& b) {
             b.box({0, 0, 0}, {2, 1, 3});
         }},
        {"roof",
         [](ModelBuilder& b) {
             b.taperedBox({0, 0, 0}, {4, 2, 6}, {2, 1});
         }},
        {"cylinder",
         [](ModelBuilder& b) {
             b.cylinder({0, -1, 0}, 1.0f, 2.0f, 12);
         }},
        {"cone",
         [](ModelBuilder& b) {
             b.cone({0, -1, 0}, 1.0f, 2.0f, 7);
         }},
        {"frustum",
         [](ModelBuilder& b) {
             b.frustum({0, -1, 0}, 1.0f, 0.5f, 2.0f, 9);
         }},
        {"sphere",
         [](ModelBuilder& b) {
             b.sphere({0, 0, 0}, 1.5f, 10);
         }},
        {"side view",
         [](ModelBuilder& b) {
             // Both prism outlines are convex and enclose the origin, as facing() needs; a new
             // solid in this list must do the same.
             b.prismX({{-1, -1}, {1, -1}, {1.4f, 0.5f}, {-0.5f, 1}}, -1, 1);
         }},
        {"front view",
         [](ModelBuilder& b) {
             b.prismZ({{-1, -1}, {1, -1}, {0.2f, 1}}, -2, 2);
         }},
        {"bar",
         [](ModelBuilder& b) {
             b.bar({-1, -1, -1}, {1, 1, 1}, 0.3f, 6);
         }},
    };
    for (const Solid& s : solids) {
        SCOPED_TRACE(s.name);
        ModelBuilder b;
        // The solids are built round the origin, which this frame moves to p.offset; turning and
        // scaling leave it there. That is why p.offset serves as the centre for facing().
        b.push(p.offset, p.euler, p.scale);
        s.build(b);
        b.pop();
        const ModelGeometryPtr m = b.build();
        const TriangleFacing f = facing(*m, p.offset);
        // Guards against a pass on nothing: an empty model would have no inward faces either. A
        // closed solid needs at least four triangles.
        EXPECT_GT(f.total, 3);
        EXPECT_EQ(f.inwards, 0) << "faces looking into the solid";
        EXPECT_EQ(f.against, 0) << "normals against their winding";
    }
}

// One negative scale reverses a triangle's winding, so the builder has to make up for it. Two
// negative scales, as in the last row, amount to a half turn and keep the winding, so reacting to
// the mere presence of a negative scale would turn those faces inwards.
INSTANTIATE_TEST_SUITE_P(Frames, SolidsFaceOutwards,
                         ::testing::Values(Placement{"as built", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                                           Placement{"moved and turned", {5, 2, -3}, {30, 60, 10}, {1, 1, 1}},
                                           Placement{"stretched", {0, 1, 0}, {0, 45, 0}, {3, 0.5f, 2}},
                                           Placement{"mirrored", {-2, 0, 4}, {0, 20, 0}, {-1, 1, 1}},
                                           Placement{"mirrored twice", {0, 0, 0}, {10, 0, 0}, {-1, -1, 1}}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "moved
                             // and turned" becomes "moved_and_turned".
                             std::string n = info.param.name;
                             for (char& c : n) c = (c == ' ') ? '_' : c;
                             return n;
                         });

TEST(ModelBuilder, PartsLandInTheSectionsOfTheirSlotsInSlotOrder) {
    ModelBuilder b;
    b.use(2).box({0, 0, 0}, {1, 1, 1});                         // 12 triangles in slot 2
    b.use(0).quad({0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1});  // 2 in slot 0
    b.use(2).triangle({0, 0, 0}, {0, 1, 0}, {1, 0, 0});         // 1 more in slot 2
    const ModelGeometryPtr m = b.build();
    ASSERT_EQ(m->sections().size(), 2u) << "an unused slot has no section";
    // Slot 0 comes first although it was used second. Its 2 triangles take 6 indices, so slot 2
    // starts at 6 and holds (12 + 1) * 3 = 39; 45 indices in all make 15 triangles.
    EXPECT_EQ(m->sections()[0].material, 0u);
    EXPECT_EQ(m->sections()[0].indexCount, 6u);
    EXPECT_EQ(m->sections()[1].material, 2u);
    EXPECT_EQ(m->sections()[1].firstIndex, 6u);
    EXPECT_EQ(m->sections()[1].indexCount, 39u);
    EXPECT_EQ(m->triangleCount(), 15u);
}

TEST(ModelBuilder, StampedModelsMoveTheirBoundsShiftTheirSlotsAndMultiplyTints) {
    ModelBuilder part;
    // A unit box raised by 0.5, so the lamp stands on y = 0 and reaches y = 1.
    part.use(1, {1.0f, 0.5f, 0.5f, 1.0f}).box({0, 0.5f, 0}, {1, 1, 1});
    const ModelGeometryPtr lamp = part.build();
    ModelBuilder town;
    town.tint({0.5f, 1.0f, 1.0f, 1.0f});
    town.push({10, 0, 0});
    town.add(*lamp, 2);
    town.pop();
    // Mirrored as well as turned, so that stamping has to correct the winding of a finished model,
    // not just of new parts.
    town.push({-10, 0, 0}, {0, 90, 0}, {-1, 1, 1});
    town.add(*lamp, 2);
    town.pop();
    const ModelGeometryPtr m = town.build();
    // Each copy reaches 0.5 beyond its offset: -10 - 0.5 and 10 + 0.5.
    EXPECT_NEAR(m->boundsMin().x, -10.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMax().x, 10.5f, 1e-4f);
    EXPECT_NEAR(m->boundsMax().y, 1.0f, 1e-4f);
    ASSERT_EQ(m->sections().size(), 1u);
    // The lamp's slot 1 shifted by 2 gives slot 3. Both copies land there, hence the single
    // section.
    EXPECT_EQ(m->sections()[0].material, 3u);
    const auto tint = m->vertices().front().tint;
    // Red is 0.5 * 1.0 and green 1.0 * 0.5; 0.5 of 255 is 127.5, so either way of rounding is
    // accepted.
    EXPECT_NEAR(tint[0], 128, 1);
    EXPECT_NEAR(tint[1], 128, 1);
    // Both copies, the mirrored one too, still face outwards round their own centres.
    ModelBuilder left, right;
    // The copies are stamped into separate builders because facing() measures from one centre and
    // a model holding both would not be convex.
    left.push({-10, 0, 0}, {0, 90, 0}, {-1, 1, 1});
    left.add(*lamp);
    right.push({10, 0, 0});
    right.add(*lamp);
    EXPECT_EQ(facing(*left.build(), {-10, 0.5f, 0}).inwards, 0);
    EXPECT_EQ(facing(*right.build(), {10, 0.5f, 0}).inwards, 0);
}

TEST(ModelBuilder, PoppingMoreThanWasPushedIsRefused) {
    ModelBuilder b;
    b.push({1, 0, 0});
    b.pop();
    EXPECT_THROW(b.pop(), std::logic_error);
}

TEST(ModelBuilder, FacesWithNoAreaAreLeftOut) {
    ModelBuilder b;
    // The three corners lie on one line, and the box below has no size; neither may leave any
    // geometry behind.
    b.triangle({0, 0, 0}, {1, 1, 1}, {2, 2, 2});
    b.box({0, 0, 0}, {0, 0, 0});
    EXPECT_TRUE(b.empty());
}

TEST(ModelGeometry, RefusesDataThatRunsPastItselfOrIsNotFinite) {
    using platform::ModelSection;
    using platform::ModelVertex;
    const std::vector<ModelVertex> three(3);
    // One fault per line: index 3 with vertices 0 to 2, a section of 6 indices where there are 3,
    // and a section that starts at 4, past the end, even though it is empty.
    EXPECT_THROW(ModelGeometry(three, {0, 1, 3}, {{0, 3, 0}}), std::invalid_argument);
    EXPECT_THROW(ModelGeometry(three, {0, 1, 2}, {{0, 6, 0}}), std::invalid_argument);
    EXPECT_THROW(ModelGeometry(three, {0, 1, 2}, {{4, 0, 0}}), std::invalid_argument);
    std::vector<ModelVertex> bad(3);
    bad[1].position.y = std::numeric_limits<float>::infinity();
    EXPECT_THROW(ModelGeometry(bad, {0, 1, 2}, {{0, 3, 0}}), std::invalid_argument);
    // The same shape of data without the faults is accepted, so the throws above come from the one
    // thing changed in each.
    EXPECT_NO_THROW(ModelGeometry(three, {0, 1, 2}, {{0, 3, 0}}));
}

TEST(ModelGeometry, EachModelHasItsOwnId) {
    // Both models are empty and both stay alive, so the ids can come neither from differing
    // content nor from a reused address.
    const ModelGeometryPtr a = ModelBuilder().build();
    const ModelGeometryPtr b = ModelBuilder().build();
    EXPECT_NE(a->id(), b->id());
}

TEST(RenderMeshModel, TakesTheModelsBoundsAsItsSizeAndCentre) {
    ModelBuilder b;
    // Centre (1, 2, 3) and size (2, 4, 6) give bounds from (0, 0, 0) to (2, 4, 6), values a float
    // holds exactly, so plain equality works below.
    b.box({1, 2, 3}, {2, 4, 6});
    const platform::Mesh mesh = platform::Mesh::model(b.build());
    EXPECT_EQ(mesh.shape(), platform::MeshShape::Model);
    EXPECT_EQ(mesh.size(), (Vec3{2, 4, 6}));
    EXPECT_EQ(mesh.centre(), (Vec3{1, 2, 3}));
    ASSERT_NE(mesh.geometry(), nullptr);
    EXPECT_EQ(platform::Mesh::box({1, 1, 1}).geometry(), nullptr);
    EXPECT_THROW(platform::Mesh::model(nullptr), std::invalid_argument);
}

TEST(RenderMeshModel, PicksThePlainestModelWhoseDistanceIsReached) {
    // Empty models will do, since the choice is checked by pointer.
    const ModelGeometryPtr full = ModelBuilder().build(), far = ModelBuilder().build(),
                           distant = ModelBuilder().build();
    const platform::Mesh mesh = platform::Mesh::model(full, {{far, 200.0f}, {distant, 450.0f}});
    ASSERT_EQ(mesh.tiers().size(), 2u);
    EXPECT_EQ(mesh.farGeometry(), far);
    EXPECT_EQ(mesh.farFrom(), 200.0f);
    struct Seen {
        float distance;
        ModelGeometryPtr drawn;
    };
    // A tier's distance belongs to that tier: 199.9 still draws full, 200 draws far. Infinity gets
    // the plainest model and NaN the full one.
    for (const Seen& s :
         {Seen{0.0f, full}, Seen{199.9f, full}, Seen{200.0f, far}, Seen{449.9f, far}, Seen{450.0f, distant},
          Seen{1e9f, distant}, Seen{std::numeric_limits<float>::infinity(), distant},
          Seen{std::numeric_limits<float>::quiet_NaN(), full}})
        EXPECT_EQ(mesh.geometryAt(s.distance), s.drawn) << s.distance;
    EXPECT_EQ(platform::Mesh::model(full).geometryAt(1e9f), full);
    EXPECT_TRUE(platform::Mesh::box({1, 1, 1}).tiers().empty());
}

TEST(RenderMeshModel, RefusesPlainerModelsOutOfOrderMissingOrTooMany) {
    const ModelGeometryPtr m = ModelBuilder().build();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Tier distances must be finite, not negative and strictly rising. The last row is in order
    // and is refused for its count: two tiers are the limit. A first distance of 0 is allowed, as
    // the accepted case below shows.
    const std::initializer_list<platform::ModelTier> bad[] = {
        {{nullptr, 200.0f}},
        {{m, -1.0f}},
        {{m, nan}},
        {{m, std::numeric_limits<float>::infinity()}},
        {{m, 450.0f}, {m, 200.0f}},
        {{m, 200.0f}, {m, 200.0f}},
        {{m, 100.0f}, {m, 200.0f}, {m, 300.0f}},
    };
    for (const auto& tiers : bad) EXPECT_THROW(platform::Mesh::model(m, tiers), std::invalid_argument);
    EXPECT_NO_THROW(platform::Mesh::model(m, {{m, 0.0f}, {m, 1.0f}}));
}

}  // namespace
