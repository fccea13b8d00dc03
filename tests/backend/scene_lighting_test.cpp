// The renderer's light and looks on tiny scenes at 320 x 180: lamps and spot
// lights light what they reach and nothing else, bright lamps glow while the
// effects are on, textured surfaces show their pattern, water moves, built
// models draw in their materials, what the camera cannot see is left out, and
// a context without shadow maps draws the cheap path and says so once.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/model_builder.h"
#include "platform/render/post_process_layer.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::Vec3;
using platform::sdl_gl::Pixels;

// Draws small scenes in a window and judges the light and materials by the colours in the captured
// picture. A test first places objects through the fixture, then calls open(), and reads the
// Pixels that frameAndCapture() returns. around() turns a world point into a small square on the
// screen, so the points sampled follow the camera the test has set up. The checks mostly compare
// two places in one picture, or one place before and after a single change, so they depend little
// on exact colours. Tests about lamps build their scene from night(), ground(), lamp() and
// camera(); the others mostly start from buildBoxScene() and add to it.
class SceneLightingTest : public window_testing::WindowFixture {
protected:
    // A smaller `half` keeps the square inside small targets, such as 1.0 for the narrow upper box
    // of the built model.
    Rect around(Vec3 world, float half = 3.0f) { return squareAround(world, half); }
    // How much brightness changes from one pixel to the next across `area`: a pattern's detail, not the
    // slow change of light over a face.
    static float detail(const Pixels& shot, const Rect& area) {
        // The weights add up to 1, so white gives 1.0 and pure green 0.587.
        const auto brightness = [&](int x, int y) {
            const Colour c = shot.at(x, y);
            return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
        };
        float sum = 0.0f;
        int n = 0;
        // The right neighbour at x + 1 stays inside the area, but the last row reads y + 1 just
        // below it, so the area needs a row of picture beneath it.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y) {
            for (int x = static_cast<int>(area.x); x + 1 < static_cast<int>(area.x + area.width); ++x) {
                // With three pixels 0.2, 0.5, 0.5 in a row and the same row below, the two steps
                // counted are 0.3 and 0, so the mean is 0.15. An even face gives 0.
                sum += std::fabs(brightness(x + 1, y) - brightness(x, y)) +
                       std::fabs(brightness(x, y + 1) - brightness(x, y));
                ++n;
            }
        }
        // An area less than two pixels wide, or without rows, counts nothing and gives 0 instead
        // of a division by zero.
        return n ? sum / static_cast<float>(n) : 0.0f;
    }
    // The plane is never moved from where its object starts, and the tests sample it at y = 0.
    platform::GameObject& ground(Colour colour = {0.7f, 0.7f, 0.7f, 1.0f}) {
        auto& g = object("Ground");
        g.addComponent<platform::MeshRenderer>(platform::Mesh::plane(60.0f, 60.0f),
                                               std::vector{platform::Material::create("ground", colour)});
        return g;
    }
    // The position is set before lookAt(), because the direction to the target depends on where
    // the eye stands. The name "Camera" matters too: the glow test finds this object by it to add
    // a layer.
    void camera(Vec3 at, Vec3 lookAt) {
        auto& eye = object("Camera");
        eye.transform().setPosition(at);
        eye.transform().lookAt(lookAt);
        eye.addComponent<platform::Camera>();
    }
    // Night: no sun and almost no ambient light.
    void night() {
        // Only the ambient colour changes here. The dark also depends on the test adding no
        // directional light; tests that want a weak sun call this first and then add one.
        auto& look = engine.service<platform::RenderSettings>();
        look.ambientColour = {0.02f, 0.02f, 0.03f, 1.0f};
    }
    // Every lamp gets the same intensity of 3, so tests differ in place, type and range. The
    // returned reference lets the caller set the cone, colour or rotation before the first frame.
    platform::Light& lamp(Vec3 at, platform::LightType type, float range) {
        auto& o = object("Lamp");
        o.transform().setPosition(at);
        auto& light = o.addComponent<platform::Light>(type);
        light.range = range;
        light.intensity = 3.0f;
        return light;
    }
};

TEST_F(SceneLightingTest, APointLightLightsTheGroundWithinItsRangeOnly) {
    night();
    ground();
    lamp({0.0f, 1.5f, 0.0f}, platform::LightType::Point, 5.0f);
    camera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 2.0f});
    open();
    const Pixels shot = frameAndCapture();
    const float under = shot.meanBrightness(around({0.0f, 0.0f, 0.0f}));
    // From the lamp at (0, 1.5, 0) to this point is about 8.2, past the range of 5, while the
    // ground right below is only 1.5 away.
    const float beyond = shot.meanBrightness(around({7.0f, 0.0f, 4.0f}));
    EXPECT_GT(under, 0.3f) << "the ground under the lamp is lit";
    EXPECT_LT(beyond, 0.1f) << "past its range the night stays dark";
}

// By day the cheapest path leaves the lamps' pools out (they barely show in sunlight and cost it much);
// the richer paths keep them, and at night every path lights by them.
struct LampCase {
    // Used as the test's name suffix and as the message on failure, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    bool sun;
    // Read only when `sun` is true; the night case has no directional light to give it to.
    platform::ShadowMode shadows;
    bool lit;
};

// Adds GetParam() to the fixture, so the one test body below runs once for each LampCase with a
// fresh scene.
class LampsByDayAndNight : public SceneLightingTest, public ::testing::WithParamInterface<LampCase> {};

TEST_P(LampsByDayAndNight, ALampLightsTheGroundUnlessTheCheapestPathDrawsByDay) {
    const LampCase& c = GetParam();
    // The day cases call this as well, so the ambient light is equal in all four and only the sun
    // and its shadow mode differ.
    night();
    ground({0.3f, 0.3f, 0.3f, 1.0f});
    if (c.sun) {
        auto& sun = object("Sun");
        sun.transform().setRotation(platform::lookRotation(sunDirection()));
        auto& light = sun.addComponent<platform::Light>(platform::LightType::Directional, c.shadows);
        light.intensity = 0.5f;
    }
    lamp({0.0f, 1.5f, 0.0f}, platform::LightType::Point, 5.0f);
    camera({0.0f, 8.0f, -10.0f}, {0.0f, 0.0f, 2.0f});
    open();
    const Pixels shot = frameAndCapture();
    const float under = shot.meanBrightness(around({0.0f, 0.0f, 0.0f}));
    const float beyond = shot.meanBrightness(around({7.0f, 0.0f, 4.0f}));
    if (c.lit) {
        // The lamp's pool is measured against ground beyond its range, not against a fixed level,
        // because the sun brightens both squares alike.
        EXPECT_GT(under, beyond + 0.15f) << c.name;
    } else {
        // Flat ground under the sun alone is equally bright in both places, so a pool left in by
        // mistake would show as a difference above 0.02.
        EXPECT_NEAR(under, beyond, 0.02f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, LampsByDayAndNight,
                         ::testing::Values(LampCase{"Night", false, platform::ShadowMode::None, true},
                                           LampCase{"DayShadowsOff", true, platform::ShadowMode::None, false},
                                           LampCase{"DayHardShadows", true, platform::ShadowMode::Hard, true},
                                           LampCase{"DaySoftShadows", true, platform::ShadowMode::Soft,
                                                    true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A truck's four lamps on one wide ground at the richest path, which lights a surface by two lamps: each
// pair counts as one, so both the headlamps' pool ahead and the tail lamps' glow behind show.
TEST_F(SceneLightingTest, ATrucksHeadAndTailLampPairsBothLightTheGround) {
    night();
    ground({0.3f, 0.3f, 0.3f, 1.0f});
    // The sun is here for its Soft shadow mode, which selects the path under test; at 0.2 it is
    // weak enough for the lamps to stand out.
    auto& sun = object("Sun");
    sun.transform().setRotation(platform::lookRotation(sunDirection()));
    sun.addComponent<platform::Light>(platform::LightType::Directional, platform::ShadowMode::Soft)
        .intensity = 0.2f;
    // Each pass adds one headlamp and one tail lamp, mirrored across x = 0, which makes the two
    // pairs.
    for (float side : {-1.0f, 1.0f}) {
        platform::Light& head = lamp({side, 1.0f, 4.0f}, platform::LightType::Spot, 14.0f);
        head.spotAngle = 55.0f;
        // Pitched 30 degrees down from a height of 1, the middle of the beam meets the ground
        // about 1.7 ahead of the lamp, near z = 5.7.
        head.gameObject().transform().setEulerAngles({30.0f, 0.0f, 0.0f});
        platform::Light& tail = lamp({side * 0.9f, 0.5f, -4.0f}, platform::LightType::Point, 2.5f);
        tail.colour = {1.0f, 0.1f, 0.1f, 1.0f};
    }
    camera({6.0f, 10.0f, -12.0f}, {0.0f, 0.0f, 2.0f});
    open();
    const Pixels shot = frameAndCapture();
    const float ahead = shot.meanBrightness(around({0.0f, 0.0f, 8.0f}));
    // Only the red channel is read, since the tail lamps are red. This point is about 1.1 from
    // each tail lamp, inside their range of 2.5, while the one aside is about 5.1 from the nearest
    // and gets none of their light.
    const float behind = shot.mean(around({0.0f, 0.0f, -4.3f}, 2.0f)).x;
    const float aside = shot.mean(around({-6.0f, 0.0f, -4.3f}, 2.0f)).x;
    EXPECT_GT(ahead, aside + 0.15f) << "the headlamps light the road ahead";
    EXPECT_GT(behind, aside + 0.1f) << "the tail lamps glow red on the ground behind";
}

TEST_F(SceneLightingTest, ASpotLightLightsInsideItsConeAndNotBehindIt) {
    night();
    ground();
    auto& spot = lamp({0.0f, 2.0f, 0.0f}, platform::LightType::Spot, 20.0f);
    spot.spotAngle = 50.0f;
    // Shining forward and down, as a headlight does.
    spot.transform().setEulerAngles({30.0f, 0.0f, 0.0f});
    camera({6.0f, 9.0f, -6.0f}, {0.0f, 0.0f, 2.0f});
    open();
    const Pixels shot = frameAndCapture();
    // From a height of 2, this point lies about 27 degrees below the horizontal, close to the
    // middle of a beam pitched 30 degrees down.
    const float ahead = shot.meanBrightness(around({0.0f, 0.0f, 4.0f}));
    // About 3.6 from the lamp and so well within its range of 20: only the cone can keep this
    // point dark.
    const float behind = shot.meanBrightness(around({0.0f, 0.0f, -3.0f}));
    EXPECT_GT(ahead, 0.25f);
    EXPECT_LT(behind, ahead * 0.3f);
}

TEST_F(SceneLightingTest, ALampBrighterThanWhiteGlowsWhileTheEffectsAreOn) {
    night();
    ground({0.05f, 0.05f, 0.05f, 1.0f});
    auto& bulb = object("Bulb");
    bulb.transform().setPosition({0.0f, 1.0f, 0.0f});
    auto glass = platform::Material::create("bulb", {1.0f, 0.85f, 0.5f, 1.0f});
    // Emission lifts the bulb above white, which is what the bloom has to pick up; the bulb needs
    // no lamp to shine.
    glass->emission = 6.0f;
    bulb.addComponent<platform::MeshRenderer>(platform::Mesh::sphere(0.4f), std::vector{glass});
    camera({0.0f, 2.0f, -6.0f}, {0.0f, 1.0f, 0.0f});
    // camera() must have run before this lookup. The layer sits on the camera and the settings sit
    // in a volume on an object of its own.
    auto& layer = engine.findByName("Camera")->addComponent<platform::PostProcessLayer>();
    auto& volume = object("Volume").addComponent<platform::PostProcessVolume>();
    volume.bloom.enabled = true;
    volume.bloom.intensity = 1.5f;
    open();
    // Just beside the bulb, on the dark ground behind it.
    const Rect beside = around({0.9f, 1.0f, 0.0f}, 2.0f);
    const float glowing = frameAndCapture().meanBrightness(beside);
    // The volume stays enabled, so the second picture differs from the first only by the camera's
    // layer.
    layer.setEnabled(false);
    const float plain = frameAndCapture().meanBrightness(beside);
    EXPECT_GT(glowing, plain + 0.05f);
    // A low value without effects shows that the square lies on dark background and not on the
    // bulb, so the gain above is glow.
    EXPECT_LT(plain, 0.12f);
}

TEST_F(SceneLightingTest, ABrickWallShowsItsPatternWhereAPlainOneIsEven) {
    buildBoxScene();
    auto& wall = object("Wall");
    wall.transform().setPosition({1.0f, 1.5f, 3.0f});
    auto brick = platform::Material::create("wall", {0.7f, 0.35f, 0.25f, 1.0f});
    auto& renderer = wall.addComponent<platform::MeshRenderer>(platform::Mesh::box({6.0f, 3.0f, 0.3f}),
                                                               std::vector{brick});
    open();
    // The wall is 0.3 thick and centred at z = 3, so its front face is at z = 2.85; the point
    // sampled is just before it.
    const Rect face = around({1.0f, 1.5f, 2.84f}, 12.0f);
    const float plain = detail(frameAndCapture(), face);
    // The kind is changed before the material is handed over again, and both before the next
    // capture, so that picture is drawn with the new surface.
    brick->surface = platform::SurfaceKind::Brick;
    renderer.setSharedMaterial(brick);
    const float patterned = detail(frameAndCapture(), face);
    // Both measurements cover the same pixels under the same light, so edges and shading count
    // equally and the pattern is what remains.
    EXPECT_GT(patterned, plain + 0.015f);
}

TEST_F(SceneLightingTest, WaterMovesByItselfAndStoneDoesNot) {
    buildBoxScene();
    auto water = platform::Material::create("sea", {0.15f, 0.35f, 0.5f, 1.0f});
    auto& sea = object("Sea");
    // The slab is 0.02 thick around y = 0.02, which puts its top at 0.03, the height of the patch
    // sampled below.
    sea.transform().setPosition({1.0f, 0.02f, 2.0f});
    auto& surface = sea.addComponent<platform::MeshRenderer>(platform::Mesh::box({8.0f, 0.02f, 6.0f}),
                                                             std::vector{water});
    open();
    const Rect patch = around({1.0f, 0.03f, 3.0f}, 20.0f);
    // Takes two pictures with 0.7 of running time between them and returns the mean change per
    // pixel, summed over the three channels: a change of 0.01 in each gives 0.03.
    const auto difference = [&] {
        const Pixels a = frameAndCapture();
        runFor(0.7);
        const Pixels b = frameAndCapture();
        float sum = 0.0f;
        for (int y = static_cast<int>(patch.y); y < static_cast<int>(patch.y + patch.height); ++y) {
            for (int x = static_cast<int>(patch.x); x < static_cast<int>(patch.x + patch.width); ++x) {
                const Colour d = a.at(x, y) - b.at(x, y);
                sum += std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z);
            }
        }
        return sum / (patch.width * patch.height);
    };
    // Measured with the plain material first, to show that nothing else in the patch moves and
    // that the later change comes from the water.
    const float still = difference();
    water->surface = platform::SurfaceKind::Water;
    surface.setSharedMaterial(water);
    const float moving = difference();
    EXPECT_LT(still, 0.002f);
    EXPECT_GT(moving, still + 0.004f);
}

TEST_F(SceneLightingTest, ABuiltModelDrawsEachPartInTheMaterialOfItsSlot) {
    buildBoxScene();
    platform::ModelBuilder b;
    // use() picks the slot for the boxes that follow, and the slot is the index into the
    // renderer's material list: 0 is green, 1 is blue. The lower box spans y from 0 to 1 and the
    // upper one stands on it, from 1 to 1.5.
    b.use(0).box({0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    b.use(1).box({0.0f, 1.25f, 0.0f}, {0.6f, 0.5f, 0.6f});
    auto& model = object("Model");
    model.transform().setPosition({-2.0f, 0.0f, 1.0f});
    model.addComponent<platform::MeshRenderer>(
        platform::Mesh::model(b.build()),
        std::vector{platform::Material::create("green", {0.1f, 0.8f, 0.1f, 1.0f}),
                    platform::Material::create("blue", {0.1f, 0.1f, 0.9f, 1.0f})});
    open();
    const Pixels shot = frameAndCapture();
    // The model stands at z = 1, so the front faces are at z = 0.5 for the lower box and 0.7 for
    // the narrower upper one, which are the depths sampled.
    const Colour lower = shot.mean(around({-2.0f, 0.4f, 0.5f}, 1.5f));
    const Colour upper = shot.mean(around({-2.0f, 1.3f, 0.7f}, 1.0f));
    EXPECT_GT(lower.y, lower.x + 0.2f) << "the body is green";
    EXPECT_GT(upper.z, upper.x + 0.2f) << "the top is blue";
}

TEST_F(SceneLightingTest, WhatIsBehindTheCameraIsLeftOutAndChangesNothing) {
    buildBoxScene();
    open();
    const Pixels without = frameAndCapture();
    // Read before the extra object exists; the count after the next frame must be equal to it.
    const int drawn = session->sceneRenderer().surfaces().drawn();
    auto& behind = object("Behind");
    behind.transform().setPosition({0.0f, 5.0f, -20.0f});
    behind.addComponent<platform::MeshRenderer>(platform::Mesh::box({2, 2, 2}),
                                                std::vector{platform::Material::create("x")});
    const Pixels with = frameAndCapture();
    EXPECT_EQ(session->sceneRenderer().surfaces().drawn(), drawn);
    // At least one, since the scene may hold other surfaces that the camera does not see.
    EXPECT_GE(session->sceneRenderer().surfaces().culled(), 1);
    EXPECT_NEAR(with.meanBrightness(Rect{0, 0, kWidth, kHeight}),
                without.meanBrightness(Rect{0, 0, kWidth, kHeight}), 1e-4f);
}

TEST_F(SceneLightingTest, WithoutShadowMapsTheCheapPathDrawsAndSaysSoOnce) {
    platform::Light& sun = buildBoxScene();
    sun.shadows = platform::ShadowMode::Soft;
    open();
    const Vec3 d = sunDirection();
    // Follows the sun from the point at height 1 until y is 0, which needs d.y below zero. With d
    // = (0.6, -0.8, 0) the factor is 1.25 and the shadow lands at (0.75, 0, 0).
    const Vec3 shadowOfTop = Vec3{0.0f, 1.0f, 0.0f} + d * (1.0f / -d.y);
    const Vec3 openGround{-2.5f, 0.0f, 1.0f};
    const Pixels before = frameAndCapture();
    // Stops the test if there is no shadow to begin with, because its absence later would then
    // prove nothing.
    ASSERT_LT(before.meanBrightness(around(shadowOfTop)), before.meanBrightness(around(openGround)) * 0.75f);
    EXPECT_EQ(session->sceneRenderer().lastQuality(), platform::sdl_gl::RenderQuality::High);
    // The light still asks for Soft after this, so the drop from High to Low comes from the
    // renderer and not from the scene.
    session->sceneRenderer().withoutFeatures({false});
    Pixels after;
    // Three frames, so that a message written on every frame would be counted three times below.
    for (int i = 0; i < 3; ++i) after = frameAndCapture();
    EXPECT_NEAR(after.meanBrightness(around(shadowOfTop)), after.meanBrightness(around(openGround)),
                after.meanBrightness(around(openGround)) * 0.12f);
    EXPECT_EQ(session->sceneRenderer().lastQuality(), platform::sdl_gl::RenderQuality::Low);
    // rfind() with position 0 matches only at the start of a line, and each match adds 1.
    int said = 0;
    for (const std::string& line : engine.log().texts())
        said += line.rfind("renderer: no shadow maps", 0) == 0;
    EXPECT_EQ(said, 1) << testing::PrintToString(engine.log().texts());
}

}  // namespace
