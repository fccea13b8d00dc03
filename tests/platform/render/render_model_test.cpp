/*
 * Checks the render data that needs no drawing: mesh sizes and their limits, the weight of a
 * post-process volume, and the points of a line renderer. The mesh tests call the factory
 * functions directly. The other two use the engine fixture, because their results depend on the
 * object's active state or its transform.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>

#include "platform/authoring_fault.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh.h"
#include "platform/render/post_process_volume.h"
#include "support/engine_fixture.h"

namespace {

using platform::Mesh;
using platform::Vec3;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(RenderMesh, SizeIsTheBoundingBox) {
    EXPECT_EQ(Mesh::box({2, 3, 8}).size(), (Vec3{2, 3, 8}));
    // A cylinder is given by radius and height, so 0.5 makes it 1 wide; a plane has no height.
    EXPECT_EQ(Mesh::cylinder(0.5f, 2).size(), (Vec3{1, 2, 1}));
    EXPECT_EQ(Mesh::sphere(1.5f).size(), (Vec3{3, 3, 3}));
    EXPECT_EQ(Mesh::plane(100, 40).size(), (Vec3{100, 0, 40}));
    EXPECT_EQ(Mesh::cone(1, 4).shape(), platform::MeshShape::Cone);
    EXPECT_EQ(Mesh::cone(1, 4).radius(), 1.0f);
    // A segment count out of range is pulled to the nearest limit, unlike a bad size, which
    // throws.
    EXPECT_EQ(Mesh::sphere(1, 1).segments(), Mesh::kMinSegments);
    EXPECT_EQ(Mesh::sphere(1, 100000).segments(), Mesh::kMaxSegments);
}

TEST(RenderMesh, SizesThatAreNegativeOrNotNumbersAreRefused) {
    // Wrapped in functions so that each throw happens inside EXPECT_THROW and not while the array
    // is being filled.
    const std::function<void()> bad[] = {
        [] { Mesh::box({1, -1, 1}); },    [] { Mesh::box({kNaN, 1, 1}); },
        [] { Mesh::cylinder(-0.1f, 1); }, [] { Mesh::sphere(std::numeric_limits<float>::infinity()); },
        [] { Mesh::plane(1, kNaN); },     [] { Mesh::cone(1, -2); },
    };
    for (const auto& f : bad) EXPECT_THROW(f(), std::invalid_argument);
}

class RenderModelTest : public testing_support::EngineFixture {};

TEST_F(RenderModelTest, PostProcessVolumeCountsOnlyWhileActive) {
    auto& ppv = object("PPV");
    auto& volume = ppv.addComponent<platform::PostProcessVolume>();
    start();
    struct Case {
        float weight;
        bool active;
        bool enabled;
        float expected;
    };
    // Weights are clamped to 0..1, so 3 counts as 1 and -1 as 0, while NaN counts as 0. The volume
    // is shared by all rows, so each row sets all three inputs.
    for (const Case c : {Case{1, true, true, 1}, Case{0.4f, true, true, 0.4f}, Case{1, false, true, 0},
                         Case{1, true, false, 0}, Case{3, true, true, 1}, Case{-1, true, true, 0},
                         Case{kNaN, true, true, 0}}) {
        volume.weight = c.weight;
        ppv.setActive(c.active);
        volume.setEnabled(c.enabled);
        EXPECT_EQ(volume.effectiveWeight(), c.expected)
            << "weight " << c.weight << " active " << c.active << " enabled " << c.enabled;
    }
}

TEST_F(RenderModelTest, LineRendererPointsAreCheckedAndMappedToTheWorld) {
    auto& gun = object("Gun");
    gun.transform().setPosition({10, 0, 0});
    auto& line = gun.addComponent<platform::LineRenderer>(std::vector<Vec3>{{0, 0, 0}, {0, 0, 5}});
    line.useWorldSpace = false;
    // Two points were given, so index 2 is the first one out of range.
    EXPECT_THROW(line.setPosition(2, {}), platform::AuthoringFault);
    EXPECT_THROW(line.position(7), platform::AuthoringFault);
    line.setPosition(1, {0, 0, 20});
    // In local space the object's position is added: (0, 0, 20) becomes (10, 0, 20). The stored
    // points stay as they are, so switching the flag below gives back (0, 0, 20).
    EXPECT_EQ(line.worldPoints(), (std::vector<Vec3>{{10, 0, 0}, {10, 0, 20}}));
    line.useWorldSpace = true;
    EXPECT_EQ(line.worldPoints()[1], (Vec3{0, 0, 20}));
}

}  // namespace
