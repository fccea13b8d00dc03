// What the renderer is told about a surface and a particle comes from what the
// scene says it is, never from how its material or object is named.

#include "backend/sdl_gl/frame_collector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "backend/sdl_gl/jet_sprites.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/particle_emitter.h"
#include "platform/render/camera.h"
#include "platform/render/effect_renderer.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model_builder.h"
#include "support/engine_fixture.h"

namespace {

using platform::Material;
using platform::MaterialPtr;
using platform::ParticleKind;
using platform::SurfaceKind;
using platform::sdl_gl::FrameCollector;

// Reduces a material test to one call: build a box, start the engine, collect once and hand back
// the draw item. Each call adds another box, so a test calls it once to keep the count at one.
class FrameCollectorTest : public testing_support::EngineFixture {
protected:
    // One box drawn with `material`; the frame's only item.
    platform::sdl_gl::DrawItem drawnWith(const MaterialPtr& material) {
        auto& o = object("Box");
        o.addComponent<platform::MeshRenderer>(platform::Mesh::box({1, 1, 1}),
                                               std::vector<MaterialPtr>{material});
        start();
        const auto frame = FrameCollector::collect(engine);
        // EXPECT is used because ASSERT returns without a value, which a function returning a
        // DrawItem does not allow. The check for an empty list below then keeps front() from being
        // called on nothing.
        EXPECT_EQ(frame.items.size(), 1u);
        return frame.items.empty() ? platform::sdl_gl::DrawItem{} : frame.items.front();
    }
};

struct SurfaceCase {
    SurfaceKind kind;
    const char* misleadingName;  // names that the renderer once read as other surfaces
};

class FrameCollectorSurfaces : public FrameCollectorTest,
                               public ::testing::WithParamInterface<SurfaceCase> {};

// The surface is set after creation, with a name that speaks of something else. The third argument
// is the same for the seven kinds, so it cannot account for their different results either.
TEST_P(FrameCollectorSurfaces, TheMaterialsSurfaceKindIsDrawnWhateverItsName) {
    MaterialPtr m = Material::create(GetParam().misleadingName, {0.5f, 0.5f, 0.5f, 1.0f}, "grass water");
    m->surface = GetParam().kind;
    EXPECT_EQ(drawnWith(m).surface, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameCollectorSurfaces,
                         ::testing::Values(SurfaceCase{SurfaceKind::Plain, "road asphalt street"},
                                           SurfaceCase{SurfaceKind::Checker, "brick wall"},
                                           SurfaceCase{SurfaceKind::Stripes, "water sea"},
                                           SurfaceCase{SurfaceKind::Road, "grass lawn"},
                                           SurfaceCase{SurfaceKind::Grass, "hazard stripe"},
                                           SurfaceCase{SurfaceKind::Water, "checker tile"},
                                           SurfaceCase{SurfaceKind::Brick, "plain"}));

// Emission is left as create() set it, so any glow in the item could only have been read out of
// the name.
TEST_F(FrameCollectorTest, GlowComesFromTheMaterialsEmissionNotFromWordsLikeFireOrLamp) {
    MaterialPtr lamp = Material::create("flame fire lamp glow", {1, 1, 1, 1});
    EXPECT_FLOAT_EQ(drawnWith(lamp).emission, 0.0f);
}

struct EmissionCase {
    float given;
    float drawn;
};

class FrameCollectorEmission : public FrameCollectorTest,
                               public ::testing::WithParamInterface<EmissionCase> {};

// Values between 0 and 20 pass unchanged, -3 becomes 0 and 1e9 becomes 20. Infinity is not treated
// as a very large number: like NaN it gives 0, so a broken value leaves the surface unlit instead
// of at full glow.
TEST_P(FrameCollectorEmission, EmissionIsCarriedAndKeptWithinWhatTheShaderTakes) {
    MaterialPtr m = Material::create("m", {1, 1, 1, 1});
    m->emission = GetParam().given;
    EXPECT_FLOAT_EQ(drawnWith(m).emission, GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Values, FrameCollectorEmission,
                         ::testing::Values(EmissionCase{1.5f, 1.5f}, EmissionCase{2.5f, 2.5f},
                                           EmissionCase{-3.0f, 0.0f}, EmissionCase{1e9f, 20.0f},
                                           EmissionCase{std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                           EmissionCase{std::numeric_limits<float>::infinity(), 0.0f}));

// One emitter changes kind between the calls, so the look has to follow the kind it has at that
// moment. The engine is not started here, as the look is asked of the emitter directly and no
// frame is collected.
TEST_F(FrameCollectorTest, ParticlesAreDrawnAsTheirKindWhateverTheEmittersName) {
    // Named like a water jet: only the kind decides.
    auto& jet = object("WaterJetHoseSpray");
    auto& emitter = jet.addComponent<platform::ParticleEmitter>();
    emitter.kind = ParticleKind::Flame;
    EXPECT_TRUE(FrameCollector::particleLookOf(emitter).additive) << "flames glow";
    emitter.kind = ParticleKind::Water;
    EXPECT_FALSE(FrameCollector::particleLookOf(emitter).additive) << "water covers";
    emitter.kind = ParticleKind::Smoke;
    const auto smoke = FrameCollector::particleLookOf(emitter);
    EXPECT_FALSE(smoke.additive);
    EXPECT_GT(smoke.endSize, smoke.startSize) << "smoke spreads";
}

// ---- built models, lamps and effects ---------------------------------------------------------

namespace collector_models {

using platform::Colour;
using platform::Vec3;

class FrameCollectorModels : public testing_support::EngineFixture {
protected:
    // Three boxes, each in a material slot of its own, which build() turns into three sections.
    // The box in slot 0 covers x from -1 to 1 and z from -2 to 2, and the one in slot 1 reaches up
    // to 1.25 + 0.25 = 1.5; the bounds test relies on these numbers.
    static platform::ModelGeometryPtr threeSlots() {
        platform::ModelBuilder b;
        b.use(0).box({0, 0.5f, 0}, {2, 1, 4});
        b.use(1).box({0, 1.25f, 1}, {1.8f, 0.5f, 1});
        b.use(2).box({0, 0.25f, -2}, {0.5f, 0.5f, 0.5f});
        return b.build();
    }
};

// Two materials are given for three slots, which covers both the direct match and the fallback.
// The items are expected in slot order, since the checks go by index.
TEST_F(FrameCollectorModels, EachSectionIsDrawnWithTheMaterialOfItsSlot) {
    auto& o = object("Truck");
    o.transform().setPosition({10, 0, 5});
    const MaterialPtr paint = Material::create("x", {0.8f, 0.1f, 0.1f, 1});
    const MaterialPtr glass = Material::create("y", {0.2f, 0.3f, 0.5f, 1});
    glass->surface = SurfaceKind::Glass;
    // Slot 2 has no material of its own: it takes the first.
    o.addComponent<platform::MeshRenderer>(platform::Mesh::model(threeSlots()), std::vector{paint, glass});
    start();
    const auto frame = FrameCollector::collect(engine);
    ASSERT_EQ(frame.items.size(), 3u);
    EXPECT_EQ(frame.items[0].colour, paint->colour);
    EXPECT_EQ(frame.items[1].colour, glass->colour);
    EXPECT_EQ(frame.items[1].surface, SurfaceKind::Glass);
    EXPECT_EQ(frame.items[2].colour, paint->colour);
    for (const auto& item : frame.items) {
        ASSERT_NE(item.geometry, nullptr);
        EXPECT_GT(item.indexCount, 0u);
        // The sphere round the item holds every corner of the model where it stands.
        for (float x : {-1.0f, 1.0f}) {
            for (float z : {-2.0f, 2.0f}) {
                // The same four points are tried against every item, so a sphere fitted to one
                // section alone, such as the half-unit box of slot 2, would fail. The item's
                // sphere has to enclose the model as a whole, moved to the object's position; the
                // small allowance is for rounding.
                const Vec3 corner = Vec3{10, 0, 5} + Vec3{x, 1.5f, z};
                EXPECT_LE(glm::length(corner - item.centre), item.radius + 1e-3f);
            }
        }
    }
    // The sections are ranges of indices within one model, so two items that start at the same
    // index would draw the same part twice.
    EXPECT_NE(frame.items[0].firstIndex, frame.items[1].firstIndex);
}

// A model with two plainer ones is drawn in the plainest the camera is far enough away for.
struct TierCase {
    // Becomes the end of the test's name through the generator given to INSTANTIATE_TEST_SUITE_P,
    // so it must be unique and hold only letters and digits.
    const char* name;
    float distance;
    bool camera;
    int tier;  // 0 the full model, 1 and 2 the plainer ones
};

class FrameCollectorTiers : public FrameCollectorModels, public ::testing::WithParamInterface<TierCase> {};

// The models differ in their number of sections, three, two and one, so a wrong choice already
// shows in the item count. The plainest has a section for slot 1 and none for slot 0, so its
// single item must take the roof's colour; picking materials by the section's place in the list
// would give the walls' instead.
TEST_P(FrameCollectorTiers, TheModelIsChosenByTheCamerasDistance) {
    const TierCase& c = GetParam();
    platform::ModelBuilder far, distant;
    far.use(0).box({0, 0.5f, 0}, {2, 1, 4});
    far.use(1).box({0, 1.25f, 1}, {1.8f, 0.5f, 1});
    distant.use(1).box({0, 0.75f, 0}, {2, 1.5f, 4});
    const platform::ModelGeometryPtr models[] = {threeSlots(), far.build(), distant.build()};
    // With no camera there is no distance to judge by, and the full model is expected even for a
    // block 5000 away.
    if (c.camera) object("Eye").addComponent<platform::Camera>();
    auto& o = object("Block");
    // Away along the camera's view, the model's middle `distance` from it.
    o.transform().setPosition({0, -0.5f, -c.distance});
    const MaterialPtr walls = Material::create("w", {0.8f, 0.7f, 0.6f, 1});
    const MaterialPtr roof = Material::create("r", {0.6f, 0.2f, 0.1f, 1});
    // Each plainer model comes with the distance from which it takes over: 200 for the first and
    // 450 for the second, in rising order.
    o.addComponent<platform::MeshRenderer>(
        platform::Mesh::model(models[0], {{models[1], 200.0f}, {models[2], 450.0f}}),
        std::vector{walls, roof});
    start();
    const auto frame = FrameCollector::collect(engine);
    const auto& chosen = *models[c.tier];
    ASSERT_EQ(frame.items.size(), chosen.sections().size());
    // Items are compared with the chosen model's sections one by one, so their order must be kept
    // as well as their index ranges.
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        EXPECT_EQ(frame.items[i].geometry, models[c.tier]);
        EXPECT_EQ(frame.items[i].firstIndex, chosen.sections()[i].firstIndex);
        EXPECT_EQ(frame.items[i].indexCount, chosen.sections()[i].indexCount);
        EXPECT_EQ(frame.items[i].colour, (chosen.sections()[i].material == 1 ? roof : walls)->colour);
    }
}

// The distances lie one unit to either side of each threshold, 199 and 201, 449 and 451, so the
// exact distance itself is left untested. At 5000 the plainest model is still drawn: distance
// alone does not make the block vanish.
INSTANTIATE_TEST_SUITE_P(
    Distances, FrameCollectorTiers,
    ::testing::Values(TierCase{"NearBy", 10.0f, true, 0}, TierCase{"JustShortOfFar", 199.0f, true, 0},
                      TierCase{"Far", 201.0f, true, 1}, TierCase{"JustShortOfDistant", 449.0f, true, 1},
                      TierCase{"Distant", 451.0f, true, 2}, TierCase{"OverTheHorizon", 5000.0f, true, 2},
                      TierCase{"NoCameraFullModel", 5000.0f, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers what the collector works out from a light rather than copies: colour made linear and
// scaled, the cone's angle turned into cosines, and the direction taken from the object's
// transform.
TEST_F(FrameCollectorModels, LampsAndSpotsAreCollectedInLinearColourTimesIntensity) {
    auto& lamp = object("Lamp");
    lamp.transform().setPosition({1, 4, 2});
    auto& point = lamp.addComponent<platform::Light>(platform::LightType::Point);
    point.colour = {1.0f, 0.5f, 0.0f, 1.0f};
    point.intensity = 2.0f;
    point.range = 12.0f;
    auto& head = object("Headlight");
    head.transform().setEulerAngles({20, 0, 0});
    auto& spot = head.addComponent<platform::Light>(platform::LightType::Spot);
    spot.spotAngle = 60.0f;
    auto& off = object("Off").addComponent<platform::Light>(platform::LightType::Point);
    start();
    // Switched off after the engine has started, so the light is part of the running scene and has
    // to be left out when the frame is collected. Two of the three lights remain.
    off.setEnabled(false);
    const auto frame = FrameCollector::collect(engine);
    ASSERT_EQ(frame.lights.size(), 2u);
    const auto& l = frame.lights[0];
    EXPECT_EQ(l.position, (Vec3{1, 4, 2}));
    EXPECT_FLOAT_EQ(l.colour.x, 2.0f);
    // Each channel is raised to the power 2.2 before the intensity multiplies it: 0.5 gives about
    // 0.218, and twice that is about 0.435. Multiplying first would give 1.0 here. Red and blue,
    // at 1 and 0, are unchanged by the power and show the scaling alone.
    EXPECT_NEAR(l.colour.y, 2.0f * std::pow(0.5f, 2.2f), 1e-4f);
    EXPECT_FLOAT_EQ(l.colour.z, 0.0f);
    EXPECT_FLOAT_EQ(l.range, 12.0f);
    EXPECT_FALSE(l.spot);
    const auto& s = frame.lights[1];
    EXPECT_TRUE(s.spot);
    // spotAngle is the full width of the cone, while the cosine is taken from its axis to the
    // edge: 60 degrees gives cos 30, about 0.866.
    EXPECT_NEAR(s.cosOuter, std::cos(glm::radians(30.0f)), 1e-5f);
    // A larger cosine means a smaller angle, so the inner cone is the one with the greater value.
    EXPECT_GT(s.cosInner, s.cosOuter) << "the full core lies inside the edge";
    // Two unit vectors have a dot product of 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(s.direction, head.transform().forward()), 1.0f, 1e-5f);
    EXPECT_FALSE(frame.sun.present) << "a point light is no sun";
}

// rises is true for the kinds whose sprites must on average be above their source. False merely
// skips that check; it does not demand that they fall.
struct EffectCase {
    platform::EffectKind kind;
    bool rises;
};

class FrameCollectorEffects : public FrameCollectorModels,
                              public ::testing::WithParamInterface<EffectCase> {};

TEST_P(FrameCollectorEffects, EffectsMoveWithTheClockAndStopWhenTheirRateIsNought) {
    auto& o = object("Effect");
    o.transform().setPosition({0, 2, 0});
    // Pointing up, so exhaust and spray leave upwards like flames.
    o.transform().setEulerAngles({-90, 0, 0});
    auto& effect = o.addComponent<platform::EffectRenderer>(GetParam().kind, 1.0f);
    start();
    const auto first = FrameCollector::collect(engine);
    ASSERT_EQ(first.particles.size(), 1u);
    // This refers into the first frame, which has to stay alive until the comparison with the
    // later one.
    const auto& sprites = first.particles.front().particles;
    ASSERT_GT(sprites.size(), 3u);
    float meanY = 0.0f;
    // Dividing each height by the count while adding gives the mean directly; the count is known
    // to be above 3 from the check before it.
    for (const auto& p : sprites) meanY += p.position.y / static_cast<float>(sprites.size());
    if (GetParam().rises) {
        EXPECT_GT(meanY, 2.0f) << "it leaves its source upwards";
    }
    // Only the clock moves between the two frames, as the object stays put, so a new position for
    // the first sprite must come from the passing of time.
    runFor(0.25);
    const auto later = FrameCollector::collect(engine);
    ASSERT_EQ(later.particles.size(), 1u);
    EXPECT_NE(later.particles.front().particles.front().position, sprites.front().position)
        << "a quarter of a second on, the sprites have moved";
    // No further time passes after this, so the rate is read when the frame is collected. The
    // whole batch is expected to go, not to remain as an empty one.
    effect.rate = 0.0f;
    EXPECT_TRUE(FrameCollector::collect(engine).particles.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, FrameCollectorEffects,
                         ::testing::Values(EffectCase{platform::EffectKind::Flames, true},
                                           EffectCase{platform::EffectKind::Smoke, true},
                                           EffectCase{platform::EffectKind::Exhaust, true},
                                           EffectCase{platform::EffectKind::Spray, false},
                                           EffectCase{platform::EffectKind::Dust, false}));

// The sun's shadow mode stands for the cost of the drawing path: None must give fewer sprites than
// Hard, and Hard fewer than Soft. The engine is not advanced between the three frames, so the mode
// is the only thing that differs.
TEST_F(FrameCollectorModels, TheCheaperPathsDrawFewerSpritesOfAnEffect) {
    object("Fire").addComponent<platform::EffectRenderer>(platform::EffectKind::Flames, 2.0f);
    auto& sun = object("Sun").addComponent<platform::Light>(platform::LightType::Directional);
    start();
    std::size_t counts[3];
    const platform::ShadowMode modes[] = {platform::ShadowMode::None, platform::ShadowMode::Hard,
                                          platform::ShadowMode::Soft};
    for (int i = 0; i < 3; ++i) {
        sun.shadows = modes[i];
        counts[i] = FrameCollector::collect(engine).particles.front().particles.size();
    }
    EXPECT_LT(counts[0], counts[1]);
    EXPECT_LT(counts[1], counts[2]);
}

// The stream is one line with a point for each live drop, so it is compared with the emitter's own
// particle count. Drops and spray arrive as separate batches.
TEST_F(FrameCollectorModels, AWaterJetShowsAStreamThroughItsDropsAndSprayWhereItEnds) {
    auto& nozzle = object("Nozzle");
    auto& jet = nozzle.addComponent<platform::ParticleEmitter>();
    jet.kind = ParticleKind::Water;
    jet.setRate(30.0f);
    jet.setSpeed(10.0f);
    jet.setLifetime(1.0f);
    start();
    frames(30);
    ASSERT_FALSE(jet.particles().empty());
    const auto frame = FrameCollector::collect(engine);
    ASSERT_EQ(frame.lines.size(), 1u);
    EXPECT_EQ(frame.lines.front().points.size(), jet.particles().size());
    EXPECT_EQ(frame.particles.size(), 2u) << "the drops and their spray";
    // A jet that has stopped and whose drops are gone shows nothing.
    jet.setEmitting(false);
    // Stopping the emitter ends the supply, and clearing it removes the drops still in flight;
    // together they leave nothing to build a line or spray from.
    jet.clear();
    const auto after = FrameCollector::collect(engine);
    EXPECT_TRUE(after.lines.empty());
    EXPECT_TRUE(after.particles.empty());
}

// The truck's cannon, as a test jet: 18 m/s along +z from the origin, onto a wall with its face at
// z = 9.5, or into the open.
class FrameCollectorJet : public FrameCollectorModels, public ::testing::WithParamInterface<bool> {
protected:
    // The wall is centred at z = 10 and 1 deep, which puts its near face at 9.5. At 18 m/s the
    // water needs about 0.53 s to get there, well within its 1.5 s lifetime. The wall is added
    // before the engine starts and the 90 frames let the jet develop before a test looks at it.
    platform::ParticleEmitter& jet(bool wall, float rate) {
        auto& jet = object("Nozzle").addComponent<platform::ParticleEmitter>();
        jet.kind = ParticleKind::Water;
        jet.setRate(rate);
        jet.setSpeed(18.0f);
        jet.setSpreadAngle(4.0f);
        jet.setLifetime(1.5f);
        if (wall) {
            auto& w = object("Wall");
            w.transform().setPosition({0.0f, 0.0f, 10.0f});
            w.addComponent<platform::BoxCollider>().setSize({8.0f, 8.0f, 1.0f});
        }
        start();
        frames(90);
        return jet;
    }
    // The frame's sprites but for the jet's drops and the droplets between them, which look alike.
    static std::vector<platform::sdl_gl::ParticleItem> sprayOf(const platform::sdl_gl::RenderFrame& frame,
                                                               const platform::ParticleEmitter& jet) {
        // The jet's look identifies its own batches: one is left out when both start colour and
        // start size match. Spray must therefore differ from the drops in at least one of the two,
        // or it would be missed here.
        const auto drops = FrameCollector::particleLookOf(jet);
        std::vector<platform::sdl_gl::ParticleItem> out;
        for (const auto& batch : frame.particles) {
            if (batch.startColour == drops.startColour && batch.startSize == drops.startSize) continue;
            out.insert(out.end(), batch.particles.begin(), batch.particles.end());
        }
        return out;
    }
};

// Runs the same count with and without the wall. The open case shows that the sprites counted near
// the wall come from the impact and not from the ordinary spread of the jet.
TEST_P(FrameCollectorJet, TheWaterSplashesBackOffWhatItStrikesAndNowhereElse) {
    const bool wall = GetParam();
    const auto& water = jet(wall, 30.0f);
    const auto frame = FrameCollector::collect(engine);
    const Vec3 hit{0.0f, 0.0f, 9.5f};
    // Sprites round where the water lands but off the jet's own line: thrown out of it.
    int thrownOut = 0;
    for (const auto& p : sprayOf(frame, water)) {
        if (wall) {
            EXPECT_LT(p.position.z, 9.5f) << "nothing goes through the wall";
        }
        // The jet runs along z, so the distance from its line is the length of the x and y part. A
        // 4 degree slant over 9.5 m drifts by about 0.66, which is under the 0.8 asked for at the
        // wall's face.
        const float offLine = std::hypot(p.position.x, p.position.y);
        if (glm::length(p.position - hit) < 3.5f && offLine > 0.8f) ++thrownOut;
    }
    if (wall) {
        EXPECT_GE(thrownOut, 24)
            << "a fifth of the splash at least is thrown out round where the water lands";
    } else {
        EXPECT_EQ(thrownOut, 0) << "in the open the jet flies on past there";
    }
}

// Bool() supplies false and true, giving one run in the open and one against the wall.
INSTANTIATE_TEST_SUITE_P(WallOrOpen, FrameCollectorJet, ::testing::Bool());

// A plain TEST_F on the parameterised fixture: it runs once and has no parameter, so it passes the
// wall itself and must not call GetParam(). The rate is eight times that of the splash test, to
// push the sprite counts up to their limits.
TEST_F(FrameCollectorJet, AFierceJetStillAddsOnlyItsShareOfSprites) {
    const auto& water = jet(true, 240.0f);
    const auto frame = FrameCollector::collect(engine);
    const auto look = FrameCollector::particleLookOf(water);
    std::size_t droplets = 0;
    for (const auto& batch : frame.particles) {
        // Drops and the droplets between them share a batch, so the live drops are taken off to
        // leave the added ones. The counts are unsigned, so the batch has to hold at least as many
        // sprites as there are drops.
        if (batch.startColour == look.startColour)
            droplets += batch.particles.size() - water.particles().size();
    }
    EXPECT_EQ(droplets, platform::sdl_gl::JetSprites::kMaxStreamSprites) << "a dense stream fills its share";
    // The emitter's own record of splashes is full too, so the sprite limit below is tested with
    // as many impacts as can be kept.
    EXPECT_EQ(water.splashes().size(), platform::ParticleEmitter::kMaxSplashes);
    EXPECT_LE(sprayOf(frame, water).size(), platform::sdl_gl::JetSprites::kMaxSplashSprites);
    // The lower bound keeps the limit from being met trivially: a splash with few or no sprites
    // would satisfy the check above but fail this one.
    EXPECT_GT(sprayOf(frame, water).size(), platform::sdl_gl::JetSprites::kMaxSplashSprites / 2);
}

}  // namespace collector_models

}  // namespace
