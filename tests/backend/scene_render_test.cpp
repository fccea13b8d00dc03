// The renderer on a tiny scene at 320 x 180: something is drawn, the sun's
// shadow follows its light's shadow mode, the camera with the highest priority
// renders, and post-processing goes with the camera's layer.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/render/post_process_layer.h"
#include "platform/render/post_process_volume.h"
#include "platform/render/render_settings.h"
#include "window_fixture.h"

namespace {

using platform::Rect;
using platform::Vec3;
using platform::sdl_gl::Pixels;

// Renders a scene with one box and checks shadows, camera choice, fog and vignette from the
// pixels. Tests set the light or the effects, call open(), and capture a frame; many then change
// one setting and capture again, which also checks that the renderer takes up changes while
// running. Most shadow checks rest on two ground points, shadowOfTop() and openGround(), whose
// brightness is compared within one picture. The limits are mostly ratios of that lit ground, so
// they hold for different light strengths.
class SceneRenderTest : public window_testing::WindowFixture {
protected:
    // A small square of pixels round the point where `world` shows on screen.
    Rect around(Vec3 world, float half = 4.0f) { return squareAround(world, half); }
    // Where the shadow of the box's top lands on the ground (the sun goes along sunDirection()).
    Vec3 shadowOfTop() {
        // The factor 1 / -d.y is the distance along the sun's direction that brings height 1 down
        // to 0. It needs a sun that shines downwards; with d.y = -0.5 the factor is 2.
        const Vec3 d = sunDirection();
        return Vec3{0.0f, 1.0f, 0.0f} + d * (1.0f / -d.y);
    }
    // Lit ground on the far side of the box from the shadow.
    static Vec3 openGround() { return {-2.5f, 0.0f, 1.0f}; }
};

TEST_F(SceneRenderTest, DrawsTheGroundTheBoxAndTheSky) {
    buildBoxScene();
    open();
    const Pixels shot = frameAndCapture();
    ASSERT_EQ(shot.width(), kWidth);
    ASSERT_EQ(shot.height(), kHeight);
    EXPECT_GT(shot.brightnessSpread(), 0.05f) << "a picture of one colour is a blank frame";
    // The point lies on the face of the box at z = -0.5, and the small square keeps ground and sky
    // out of the mean.
    const platform::Colour box = shot.mean(around({0.0f, 0.7f, -0.5f}, 2.0f));
    EXPECT_GT(box.x, box.y + 0.1f) << "the box is red-brown";
    // Given in pixels: rows count from the top, so this is a strip near the upper edge, in the
    // middle columns.
    const platform::Colour sky = shot.mean(Rect{150.0f, 2.0f, 20.0f, 6.0f});
    EXPECT_GT(sky.z, sky.x) << "the sky at the top is blue";
}

// Pairs a shadow mode with whether the ground behind the box should be dark.
struct ShadowCase {
    platform::ShadowMode mode;
    bool shadowed;
};

// GoogleTest finds this by the type of its argument, so it must stay in the namespace of
// ShadowCase. Without it a failure would print the raw bytes of the parameter.
void PrintTo(const ShadowCase& c, std::ostream* os) {
    *os << "shadow mode " << static_cast<int>(c.mode) << (c.shadowed ? ", shadowed" : ", not shadowed");
}

class ShadowModeTest : public SceneRenderTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowModeTest, TheBoxShadowFollowsTheLightShadowMode) {
    platform::Light& light = buildBoxScene();
    // Set before open(), so the mode holds from the first frame; changes made while running have
    // tests of their own below.
    light.shadows = GetParam().mode;
    open();
    const Pixels shot = frameAndCapture();
    const float inShadow = shot.meanBrightness(around(shadowOfTop()));
    const float lit = shot.meanBrightness(around(openGround()));
    // In a black picture both values would be 0 and the check for "no shadow" would pass, so the
    // lit ground has to be proven visible first.
    ASSERT_GT(lit, 0.2f) << "lit ground must be visible to compare against";
    // With lit ground at 0.5, a shadow must be below 0.375, and without shadows the value must
    // stay between 0.44 and 0.56. The gap between the two keeps a faint shadow from passing as
    // either.
    if (GetParam().shadowed) {
        EXPECT_LT(inShadow, lit * 0.75f) << "ground behind the box is darker than open ground";
    } else {
        EXPECT_NEAR(inShadow, lit, lit * 0.12f)
            << "without shadows the ground there is as bright as open ground";
    }
}

// Turns the parameter into the test's name suffix, where GoogleTest allows only letters, digits
// and underscores.
std::string modeName(const ::testing::TestParamInfo<ShadowCase>& info) {
    switch (info.param.mode) {
        case platform::ShadowMode::None:
            return "None";
        case platform::ShadowMode::Hard:
            return "Hard";
        case platform::ShadowMode::Soft:
            return "Soft";
    }
    // Reached only by a value outside the three modes; the switch has no default, so compilers can
    // warn when a mode is added.
    return "Unknown";
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadowModeTest,
                         ::testing::Values(ShadowCase{platform::ShadowMode::None, false},
                                           ShadowCase{platform::ShadowMode::Hard, true},
                                           ShadowCase{platform::ShadowMode::Soft, true}),
                         modeName);

TEST_F(SceneRenderTest, SoftShadowsHaveAWiderPenumbraThanHardOnes) {
    platform::Light& light = buildBoxScene();
    light.shadows = platform::ShadowMode::Hard;
    open();
    // Pixels between shadow and light along a screen row from inside the shadow out to open ground.
    auto penumbra = [&](const Pixels& shot) {
        // A tight square, so that `dark` comes from the core of the shadow and not from its edge.
        const Rect inside = around(shadowOfTop(), 1.0f);
        const int y = static_cast<int>(inside.y + inside.height * 0.5f);
        const float dark = shot.meanBrightness(inside);
        const float lit = shot.meanBrightness(around(openGround()));
        int between = 0;
        // Walks right from the shadow to the window's edge. Other pixels of middling brightness on
        // this row may be counted too, so the test compares two counts and sets no limit on one
        // alone.
        for (int x = static_cast<int>(inside.x); x < kWidth; ++x) {
            const platform::Colour c = shot.at(x, y);
            const float b = 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
            // Leaves out 15 percent at either end: with dark at 0.1 and lit at 0.5, only values
            // between 0.16 and 0.44 count.
            if (b > dark + 0.15f * (lit - dark) && b < lit - 0.15f * (lit - dark)) ++between;
        }
        return between;
    };
    const int hard = penumbra(frameAndCapture());
    // Only the mode changes between the captures, so box, sun and row stay the same and the extra
    // pixels come from the filtering.
    light.shadows = platform::ShadowMode::Soft;
    const int soft = penumbra(frameAndCapture());
    EXPECT_GE(soft, hard + 2) << "filtered shadow edges fade over more pixels";
}

// Each change remakes what the new choice needs (more shadow maps, its own shaders) and lets go of
// the old; the shadow must survive every step there and back.
TEST_F(SceneRenderTest, ShadowsStayThroughEveryChangeOfShadowMode) {
    platform::Light& light = buildBoxScene();
    light.shadows = platform::ShadowMode::Hard;
    open();
    // Covers staying at Hard, going up to Soft and back down, switching off, and coming straight
    // from off to Soft.
    const platform::ShadowMode steps[] = {platform::ShadowMode::Hard, platform::ShadowMode::Soft,
                                          platform::ShadowMode::Hard, platform::ShadowMode::None,
                                          platform::ShadowMode::Soft};
    for (const platform::ShadowMode mode : steps) {
        light.shadows = mode;
        const Pixels shot = frameAndCapture();
        const float inShadow = shot.meanBrightness(around(shadowOfTop()));
        const float lit = shot.meanBrightness(around(openGround()));
        ASSERT_GT(lit, 0.2f);
        // Every cascade drawn has a map of its own to be drawn into.
        const auto& maps = session->sceneRenderer().shadows();
        // Without cascades there is no map to ask about, so the query is left out.
        if (maps.cascades() > 0) {
            // The GL query below reads the texture bound to the active unit, so the maps have to
            // be bound first.
            maps.bind(0);
            // Starts at 0, so a query that writes nothing fails the check below.
            GLint layers = 0;
            // For an array texture the depth of level 0 is its number of layers, and each cascade
            // needs one.
            glGetTexLevelParameteriv(GL_TEXTURE_2D_ARRAY, 0, GL_TEXTURE_DEPTH, &layers);
            EXPECT_GE(layers, maps.cascades()) << "shadow mode " << static_cast<int>(mode);
        }
        if (mode == platform::ShadowMode::None) {
            EXPECT_NEAR(inShadow, lit, lit * 0.12f) << "no shadow with shadows off";
        } else {
            EXPECT_LT(inShadow, lit * 0.75f) << "shadow mode " << static_cast<int>(mode);
        }
    }
}

TEST_F(SceneRenderTest, SwitchingShadowsOffInPlayRemovesThem) {
    platform::Light& light = buildBoxScene();
    light.shadows = platform::ShadowMode::Hard;
    open();
    const float before = frameAndCapture().meanBrightness(around(shadowOfTop()));
    light.shadows = platform::ShadowMode::None;
    const float after = frameAndCapture().meanBrightness(around(shadowOfTop()));
    // A factor of 1.3 fits the other tests: a shadow at 0.75 of the lit brightness rises by about
    // 1.33 when it goes.
    EXPECT_GT(after, before * 1.3f);
}

TEST_F(SceneRenderTest, TheHighestPriorityActiveCameraRenders) {
    buildBoxScene();
    // A second camera looking straight up sees nothing but sky.
    auto& up = object("SkyCamera");
    up.transform().setPosition({0.0f, 2.0f, 0.0f});
    up.transform().setEulerAngles({-89.0f, 0.0f, 0.0f});
    // The argument is the priority, which the test lowers to -1 further down.
    auto& skyCam = up.addComponent<platform::Camera>(5.0f);
    open();
    const Rect centre{150.0f, 80.0f, 20.0f, 20.0f};
    const platform::Colour looking = frameAndCapture().mean(centre);
    EXPECT_GT(looking.z, looking.x + 0.1f) << "the sky camera (priority 5) renders";
    // With the sky camera inactive the scene's own camera renders, which gives the reference
    // brightness of the ground.
    up.setActive(false);
    const float ground = frameAndCapture().meanBrightness(around({1.0f, 0.0f, 0.0f}));
    // The priority drops before the object becomes active again, so no frame is drawn with the sky
    // camera back at 5.
    skyCam.priority = -1.0f;
    up.setActive(true);
    const platform::Colour back = frameAndCapture().mean(around({1.0f, 0.0f, 0.0f}));
    EXPECT_NEAR(0.299f * back.x + 0.587f * back.y + 0.114f * back.z, ground, 0.02f)
        << "with a lower priority the sky camera no longer renders";
}

TEST_F(SceneRenderTest, FogTurnsDistantGroundTowardsTheFogColour) {
    buildBoxScene();
    auto& look = engine.service<platform::RenderSettings>();
    // Colour and density are set while fog is still off, so the first capture is the clear picture
    // and `fog` is the only thing switched between the two.
    look.fogColour = {1.0f, 0.0f, 0.0f, 1.0f};
    look.fogDensity = 0.15f;
    open();
    const Vec3 far{6.0f, 0.0f, 15.0f};
    const Vec3 near{0.0f, 0.0f, -3.0f};
    const platform::Colour clearFar = frameAndCapture().mean(around(far));
    look.fog = true;
    const Pixels foggy = frameAndCapture();
    const platform::Colour fogFar = foggy.mean(around(far));
    const platform::Colour fogNear = foggy.mean(around(near));
    // Red minus blue measures the tint and not the brightness. Grey at 0.5 gives 0; mixed half
    // with pure red it becomes (0.75, 0.25, 0.25) and gives 0.5.
    EXPECT_GT(fogFar.x - fogFar.z, clearFar.x - clearFar.z + 0.3f) << "far ground turns red";
    // Fog grows with distance, so an even red over the whole picture would fail here.
    EXPECT_GT(fogFar.x - fogFar.z, fogNear.x - fogNear.z + 0.1f) << "more so than near ground";
}

TEST_F(SceneRenderTest, VignetteDarkensTheCornersOnlyWhileTheCameraLayerIsOn) {
    buildBoxScene();
    auto* cam = engine.findByName("Camera");
    auto& layer = cam->addComponent<platform::PostProcessLayer>();
    auto& volume = object("Volume").addComponent<platform::PostProcessVolume>();
    volume.vignette.enabled = true;
    volume.vignette.intensity = 0.9f;
    open();
    // Twelve pixels square in the lower left, from row 168 to the bottom.
    const Rect corner{0.0f, static_cast<float>(kHeight) - 12.0f, 12.0f, 12.0f};
    const Rect middle{150.0f, 80.0f, 20.0f, 20.0f};
    const Pixels withEffect = frameAndCapture();
    // The volume keeps its vignette enabled, so this shows that the effect depends on the camera's
    // layer.
    layer.setEnabled(false);
    const Pixels plain = frameAndCapture();
    EXPECT_LT(withEffect.meanBrightness(corner), plain.meanBrightness(corner) * 0.6f);
    EXPECT_NEAR(withEffect.meanBrightness(middle), plain.meanBrightness(middle), 0.03f)
        << "the middle of the picture keeps its brightness";
}

}  // namespace
