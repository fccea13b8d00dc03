// The sun's cascades: each map is the first one scaled and shifted along its
// axes, so the surface shader can take a point into the first map and reach
// any cascade from there. Checked against each cascade's own matrix for points
// in every slice of the view, for a few suns and cameras.

#include "backend/sdl_gl/shadow_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "window_fixture.h"

namespace {

using platform::Vec3;
using platform::Vec4;
using platform::sdl_gl::RenderFrame;
using platform::sdl_gl::ShadowMap;

struct CascadeCase {
    const char* name;
    Vec3 sun;
    Vec3 cameraAt;
    float yawDegrees;
};

class ShadowMapTest : public window_testing::WindowFixture {};

// An eye up the road at a truck's height, a sun casting soft shadows, and one box of `size` at `centre`.
RenderFrame oneCaster(Vec3 sun, Vec3 centre, float size) {
    RenderFrame frame;
    frame.hasCamera = true;
    frame.camera.position = {0.0f, 3.0f, 0.0f};
    frame.camera.rotation = glm::angleAxis(glm::radians(6.0f), Vec3{1.0f, 0.0f, 0.0f});
    frame.sun.present = true;
    frame.sun.direction = sun;
    frame.sun.shadows = platform::sdl_gl::ShadowQuality::Soft;
    platform::sdl_gl::DrawItem item;
    item.meshKey = platform::sdl_gl::MeshCache::keyOf(platform::MeshShape::Box, 1);
    item.model = glm::scale(glm::translate(glm::mat4(1.0f), centre), Vec3{size});
    item.centre = centre;
    item.radius = size * 0.87f;
    frame.items.push_back(item);
    return frame;
}

TEST_F(ShadowMapTest, EveryCascadeIsTheFirstScaledAndShifted) {
    buildBoxScene();
    open();
    const CascadeCase cases[] = {
        {"noon sun, camera down the z axis", {0.1f, -1.0f, 0.05f}, {0.0f, 3.0f, -8.0f}, 0.0f},
        {"low evening sun, camera turned", {0.9f, -0.35f, 0.3f}, {120.0f, 4.0f, 640.0f}, 70.0f},
        {"sun from behind, camera far from the origin",
         {-0.2f, -0.6f, -0.8f},
         {-450.0f, 6.0f, 300.0f},
         -135.0f},
    };
    platform::sdl_gl::MeshCache meshes;
    ShadowMap shadows;
    for (const CascadeCase& c : cases) {
        RenderFrame frame;
        frame.hasCamera = true;
        frame.camera.position = c.cameraAt;
        frame.camera.rotation = glm::angleAxis(glm::radians(c.yawDegrees), Vec3{0.0f, 1.0f, 0.0f});
        frame.sun.present = true;
        frame.sun.direction = c.sun;
        frame.sun.shadows = platform::sdl_gl::ShadowQuality::Soft;
        shadows.render(frame, meshes, ShadowMap::kMaxCascades, 16.0f / 9.0f);
        ASSERT_EQ(shadows.cascades(), ShadowMap::kMaxCascades) << c.name;
        const Vec3 forward = frame.camera.rotation * Vec3{0.0f, 0.0f, 1.0f};
        const Vec3 right = frame.camera.rotation * Vec3{1.0f, 0.0f, 0.0f};
        for (int k = 0; k < ShadowMap::kMaxCascades; ++k) {
            const auto i = static_cast<std::size_t>(k);
            const float from = k == 0 ? 1.0f : shadows.splits()[i - 1];
            for (float along : {from, 0.5f * (from + shadows.splits()[i]), shadows.splits()[i]}) {
                for (float side : {-0.4f, 0.0f, 0.4f}) {
                    const Vec3 world =
                        c.cameraAt + forward * along + right * (side * along) + Vec3{0.0f, -2.0f, 0.0f};
                    const Vec3 own = Vec3(shadows.matrices()[i] * Vec4(world, 1.0f));
                    const Vec3 first = Vec3(shadows.matrices()[0] * Vec4(world, 1.0f));
                    const Vec3 reached = first * shadows.scalesFromFirst()[i] + shadows.offsetsFromFirst()[i];
                    // Within a hundredth of a texel across, and far finer than the depth bias in depth.
                    EXPECT_NEAR(reached.x, own.x, 2e-5f)
                        << c.name << ", cascade " << k << " at " << along << " m";
                    EXPECT_NEAR(reached.y, own.y, 2e-5f)
                        << c.name << ", cascade " << k << " at " << along << " m";
                    EXPECT_NEAR(reached.z, own.z, 2e-5f)
                        << c.name << ", cascade " << k << " at " << along << " m";
                }
            }
        }
    }
}

// One caster at a time, which cascades draw it: those whose part of the view its shadow reaches, and
// none when its shadow falls only where the view never looks.
TEST_F(ShadowMapTest, EachCascadeDrawsTheCastersWhoseShadowsItShows) {
    buildBoxScene();
    open();
    struct Case {
        const char* name;
        Vec3 sun;
        Vec3 centre;
        float size;
        std::array<int, ShadowMap::kMaxCascades> drawn;
    };
    const Vec3 noon{0.05f, -1.0f, 0.02f};
    const Case cases[] = {
        {"a crate by the truck", noon, {0.0f, 1.0f, 8.0f}, 2.0f, {1, 0, 0}},
        {"a shed up the road", noon, {0.0f, 2.0f, 40.0f}, 4.0f, {0, 1, 0}},
        {"a hall in the distance", noon, {20.0f, 5.0f, 110.0f}, 10.0f, {0, 0, 1}},
        {"a hall behind the eye", noon, {0.0f, 5.0f, -40.0f}, 10.0f, {0, 0, 0}},
        {"a shed well off to the side", noon, {140.0f, 2.0f, 30.0f}, 4.0f, {0, 0, 0}},
        // Behind the eye and out of the picture, but the evening sun throws its shadow up the road.
        {"a tower behind the eye, low sun from behind",
         {0.0f, -0.5f, 1.0f},
         {0.0f, 15.0f, -12.0f},
         30.0f,
         {1, 1, 1}},
    };
    platform::sdl_gl::MeshCache meshes;
    ShadowMap shadows;
    for (const Case& c : cases) {
        const RenderFrame frame = oneCaster(c.sun, c.centre, c.size);
        shadows.render(frame, meshes, ShadowMap::kMaxCascades, 16.0f / 9.0f);
        for (int k = 0; k < ShadowMap::kMaxCascades; ++k)
            EXPECT_EQ(shadows.castersIn(k), c.drawn[static_cast<std::size_t>(k)])
                << c.name << ", cascade " << k;
    }
}

// Read as the surface shader reads them, the maps shade the ground under each caster and leave the ground
// beside it lit, in every cascade: also in the far one of three, drawn at half the size in its layer's
// corner.
TEST_F(ShadowMapTest, EveryCascadeShadesTheGroundUnderItsCasters) {
    buildBoxScene();
    open();
    struct Case {
        const char* name;
        Vec3 centre;
        float size;
        int cascade;
    };
    const Case cases[] = {
        {"a crate by the truck", {1.0f, 1.0f, 10.0f}, 2.0f, 0},
        {"a shed up the road", {-3.0f, 2.0f, 40.0f}, 4.0f, 1},
        {"a hall in the distance", {20.0f, 5.0f, 110.0f}, 10.0f, 2},
        {"a kiosk at the far cascade's near end", {-8.0f, 1.5f, 70.0f}, 3.0f, 2},
    };
    platform::sdl_gl::MeshCache meshes;
    ShadowMap shadows;
    for (const Case& c : cases) {
        const RenderFrame frame = oneCaster({0.0f, -1.0f, 0.3f}, c.centre, c.size);
        shadows.render(frame, meshes, ShadowMap::kMaxCascades, 16.0f / 9.0f);
        const auto k = static_cast<std::size_t>(c.cascade);
        ASSERT_EQ(shadows.sizeOf(c.cascade),
                  c.cascade == ShadowMap::kMaxCascades - 1 ? shadows.resolution() / 2 : shadows.resolution())
            << c.name;
        const std::vector<std::uint16_t> map = shadows.depths(c.cascade);
        const int size = shadows.resolution();
        ASSERT_EQ(map.size(), static_cast<std::size_t>(size * size)) << c.name;
        // Where the ground point lands in the map, and whether what the map holds there lies nearer the sun.
        const auto shaded = [&](Vec3 ground) {
            const Vec3 p = Vec3(shadows.matrices()[k] * Vec4(ground, 1.0f)) * 0.5f + 0.5f;
            const int x = std::clamp(static_cast<int>(p.x * static_cast<float>(size)), 0, size - 1);
            const int y = std::clamp(static_cast<int>(p.y * static_cast<float>(size)), 0, size - 1);
            const float held = static_cast<float>(map[static_cast<std::size_t>(y * size + x)]) / 65535.0f;
            return held < p.z - 0.001f;
        };
        // The sun's beam through the caster's middle meets the ground here.
        const Vec3 beam = glm::normalize(frame.sun.direction);
        const Vec3 under = c.centre + beam * (c.centre.y / -beam.y);
        EXPECT_TRUE(shaded(under)) << c.name << ": the ground in its shadow";
        for (const Vec3 aside : {Vec3{1.0f, 0.0f, 0.0f}, Vec3{-1.0f, 0.0f, 0.0f}, Vec3{0.0f, 0.0f, 1.0f}})
            EXPECT_FALSE(shaded(under + aside * (c.size * 1.5f)))
                << c.name << ": the ground beside its shadow, towards " << aside.x << ", " << aside.z;
    }
}

}  // namespace
