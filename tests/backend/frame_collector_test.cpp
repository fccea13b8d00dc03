// What the renderer is told about a surface and a particle comes from what the
// scene says it is, never from how its material or object is named.

#include "backend/sdl_gl/frame_collector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/particle_emitter.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "support/engine_fixture.h"

namespace {

using platform::Material;
using platform::MaterialPtr;
using platform::ParticleKind;
using platform::SurfaceKind;
using platform::sdl_gl::FrameCollector;

class FrameCollectorTest : public testing_support::EngineFixture {
protected:
    // One box drawn with `material`; the frame's only item.
    platform::sdl_gl::DrawItem drawnWith(const MaterialPtr& material) {
        auto& o = object("Box");
        o.addComponent<platform::MeshRenderer>(platform::Mesh::box({1, 1, 1}),
                                               std::vector<MaterialPtr>{material});
        start();
        const auto frame = FrameCollector::collect(engine);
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

}  // namespace
