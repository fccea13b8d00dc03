// Soft sun shadows over a long view at 320 x 180: the near stretch, in the
// first cascade, and the far one are drawn by programs of their own, and an
// item that reaches across where the first cascade ends is drawn on both sides
// of it. Walls up the road cast their shadows in each cascade, open ground
// stays as lit as it is without shadows (no self-shadowing), and the ground
// shows no seam where the two stretches meet.

#include <gtest/gtest.h>

#include <cmath>

#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::Vec3;
using platform::sdl_gl::Pixels;

// A wall along the road and where its shadow and the sunny ground beside it lie.
struct Wall {
    const char* name;
    Vec3 size;
    float z;
};

// The sun goes this way: from the left, so each wall's shadow falls to its right.
constexpr float kSunSideways = 0.6f;

class ShadowBandsTest : public window_testing::WindowFixture {
protected:
    static constexpr Wall kWalls[] = {
        {"a wall by the truck", {2.0f, 6.0f, 12.0f}, 6.0f},
        {"a wall in the middle cascade", {3.0f, 8.0f, 20.0f}, 35.0f},
        {"a wall in the far cascade", {4.0f, 10.0f, 30.0f}, 80.0f},
    };

    platform::Light& build() {
        using namespace platform;
        auto& ground = object("Ground");
        ground.addComponent<MeshRenderer>(
            Mesh::plane(400.0f, 400.0f),
            std::vector<MaterialPtr>{Material::create("ground", {0.7f, 0.7f, 0.7f, 1.0f})});
        for (const Wall& w : kWalls) {
            auto& wall = object(w.name);
            wall.transform().setPosition({0.0f, w.size.y * 0.5f, w.z});
            wall.addComponent<MeshRenderer>(Mesh::box(w.size), std::vector<MaterialPtr>{Material::create(
                                                                   "wall", {0.8f, 0.3f, 0.2f, 1.0f})});
        }
        auto& sun = object("Sun");
        sun.transform().setRotation(lookRotation(glm::normalize(Vec3{kSunSideways, -1.0f, 0.0f})));
        auto& light = sun.addComponent<Light>(LightType::Directional, ShadowMode::Soft);
        // High above the road looking up it: the first cascade ends across the nearest wall, 5 m up the road.
        auto& eye = object("Camera");
        eye.transform().setPosition({0.0f, 12.0f, -10.0f});
        eye.transform().lookAt(Vec3{0.0f, 0.0f, 30.0f});
        eye.addComponent<Camera>();
        return light;
    }
    // The ground in the middle of the wall's shadow, and as far out on its sunny side.
    static Vec3 shaded(const Wall& w) {
        return {w.size.x * 0.5f + kSunSideways * w.size.y * 0.5f, 0.0f, w.z};
    }
    static Vec3 sunny(const Wall& w) { return {-shaded(w).x, 0.0f, w.z}; }
};

TEST_F(ShadowBandsTest, EveryCascadeShadesTheGroundBesideItsWallAndLeavesOpenGroundLit) {
    platform::Light& light = build();
    open();
    const Pixels soft = frameAndCapture();
    light.shadows = platform::ShadowMode::None;
    const Pixels none = frameAndCapture();
    for (const Wall& w : kWalls) {
        const Rect inShadow = squareAround(shaded(w), 1.5f);
        const Rect open = squareAround(sunny(w), 1.5f);
        const float lit = soft.meanBrightness(open);
        ASSERT_GT(lit, 0.2f) << w.name << ": sunny ground to compare against";
        EXPECT_LT(soft.meanBrightness(inShadow), lit * 0.75f) << w.name << ": its shadow";
        EXPECT_NEAR(lit, none.meanBrightness(open), 0.04f)
            << w.name << ": open ground as lit as without shadows, no stripes of its own shadow";
        EXPECT_NEAR(none.meanBrightness(inShadow), none.meanBrightness(open), 0.05f)
            << w.name << ": without shadows both sides are alike";
    }
}

TEST_F(ShadowBandsTest, TheGroundShowsNoSeamWhereTheFirstCascadeEnds) {
    build();
    open();
    const Pixels shot = frameAndCapture();
    // Down a line of open ground on the sunny side, across the first cascade's end (some 18 m along the
    // view, 5 m up the road here), a pixel at a time.
    float lowest = 1.0f, highest = 0.0f;
    int rows = 0;
    for (float z = 3.0f; z <= 10.0f; z += 0.02f) {
        const Rect at = squareAround({-9.0f, 0.0f, z}, 0.5f);
        const float b = shot.meanBrightness(at);
        lowest = std::min(lowest, b);
        highest = std::max(highest, b);
        ++rows;
    }
    ASSERT_GT(rows, 100);
    ASSERT_GT(lowest, 0.2f) << "no gap of clear colour between the near and the far stretch";
    EXPECT_LT(highest - lowest, 0.04f) << "the ground is evenly lit across the first cascade's end";
}

}  // namespace
