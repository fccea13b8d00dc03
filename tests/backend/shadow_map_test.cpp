// The sun's cascades: each map is the first one scaled and shifted along its
// axes, so the surface shader can take a point into the first map and reach
// any cascade from there. Checked against each cascade's own matrix for points
// in every slice of the view, for a few suns and cameras.

#include "backend/sdl_gl/shadow_map.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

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

}  // namespace
