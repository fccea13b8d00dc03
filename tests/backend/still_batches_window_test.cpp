// A still town seen from afar is drawn in a few merged draws, and the picture
// is the one drawing each thing on its own gives, but for the slight change of
// a pattern's detail averaged away.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/model_builder.h"
#include "platform/render/render_settings.h"
#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Material;
using platform::MaterialPtr;
using platform::Mesh;
using platform::SurfaceKind;
using platform::Vec3;

MaterialPtr material(SurfaceKind kind, Colour colour) {
    MaterialPtr m = Material::create("m", colour);
    m->surface = kind;
    return m;
}

// A house with a detailed near model and, from 450 m, its walls under a tiled roof.
Mesh house(float height) {
    platform::ModelBuilder near, far;
    near.use(0).box({0.0f, height * 0.5f, 0.0f}, {14.0f, height, 12.0f});
    near.use(1).taperedBox({0.0f, height + 1.5f, 0.0f}, {14.6f, 3.0f, 12.6f}, platform::Vec2{4.0f});
    near.use(0).box({0.0f, 1.2f, 6.1f}, {2.0f, 2.4f, 0.4f});
    far.use(0).sides({0.0f, height * 0.5f, 0.0f}, {14.0f, height, 12.0f});
    far.use(1).taperedBox({0.0f, height + 1.5f, 0.0f}, {14.6f, 3.0f, 12.6f}, platform::Vec2{4.0f});
    return Mesh::model(near.build(), {{far.build(), 450.0f}});
}

struct Shot {
    platform::sdl_gl::Pixels picture;
    int draws = 0;
};

class StillBatchesWindow : public window_testing::WindowFixture,
                           public ::testing::WithParamInterface<platform::ShadowMode> {
protected:
    static constexpr int kW = 640, kH = 360;

    void build() {
        using namespace platform;
        auto& look = engine.service<RenderSettings>();
        look.fog = true;
        look.fogDensity = 0.0009f;
        auto& ground = object("Ground");
        ground.addComponent<MeshRenderer>(
            Mesh::plane(3000.0f, 3000.0f),
            std::vector<MaterialPtr>{material(SurfaceKind::Grass, {0.45f, 0.6f, 0.35f, 1.0f})});
        const SurfaceKind walls[] = {SurfaceKind::Windows, SurfaceKind::OfficeWindows, SurfaceKind::Brick,
                                     SurfaceKind::Shopfront, SurfaceKind::Paint};
        const Colour paints[] = {
            {0.9f, 0.8f, 0.6f, 1.0f}, {0.7f, 0.75f, 0.8f, 1.0f}, {0.75f, 0.4f, 0.3f, 1.0f}};
        int n = 0;
        for (int row = 0; row < 6; ++row) {
            for (int col = -6; col <= 6; ++col, ++n) {
                auto& o = object("House" + std::to_string(n));
                o.transform().setPosition(
                    {static_cast<float>(col) * 24.0f, 0.0f, 520.0f + static_cast<float>(row) * 40.0f});
                o.transform().setEulerAngles({0.0f, static_cast<float>(n % 4) * 30.0f, 0.0f});
                auto& r = o.addComponent<MeshRenderer>(
                    house(8.0f + static_cast<float>(n % 5) * 4.0f),
                    std::vector<MaterialPtr>{material(walls[n % 5], paints[n % 3]),
                                             material(SurfaceKind::RoofTiles, {0.66f, 0.33f, 0.22f, 1.0f})});
                r.still = true;
            }
        }
        auto& sun = object("Sun");
        sun.transform().setRotation(lookRotation(glm::normalize(Vec3{0.4f, -0.8f, 0.5f})));
        sun.addComponent<Light>(LightType::Directional, GetParam());
        auto& eye = object("Camera");
        eye.transform().setPosition({0.0f, 30.0f, 0.0f});
        eye.transform().lookAt(Vec3{0.0f, 0.0f, 620.0f});
        // At half the game's width and half its field of view, a far house covers as many pixels as in play.
        auto& camera = eye.addComponent<Camera>();
        camera.fieldOfView = 32.0f;
        camera.farClip = 1500.0f;
        open(kW, kH);
    }
    Shot shoot(bool merging) {
        session->setMergingStill(merging);
        session->frame(1.0 / 60.0);
        session->render();
        Shot s{session->capture(), session->sceneRenderer().surfaces().drawn()};
        if (const char* dir = std::getenv("TANKER_WINDOW_TEST_SHOTS")) {
            std::string error;
            s.picture.savePng(std::string(dir) + "/still-" + std::to_string(static_cast<int>(GetParam())) +
                                  (merging ? "-merged-" : "-single-") + std::to_string(++shots_) + ".png",
                              error);
        }
        return s;
    }

private:
    int shots_ = 0;
};

TEST_P(StillBatchesWindow, AFarStillTownTakesFewDrawsAndLooksAsDrawnOneByOne) {
    build();
    const Shot single = shoot(false);
    const Shot merged = shoot(true);
    // 78 houses, two draws each, and the ground, against a few squares of them.
    EXPECT_GT(single.draws, 150);
    EXPECT_LE(merged.draws, 6);
    // The merged drawing is what the next frames keep drawing.
    EXPECT_EQ(shoot(true).draws, merged.draws);
    // Where the houses show: what changes without them.
    for (int n = 0; n < 78; ++n) engine.findByName("House" + std::to_string(n))->setActive(false);
    const Shot empty = shoot(true);
    ASSERT_EQ(single.picture.width(), merged.picture.width());
    ASSERT_EQ(single.picture.width(), empty.picture.width());
    const auto& a = single.picture.rgba();
    const auto& b = merged.picture.rgba();
    const auto& c = empty.picture.rgba();
    const auto apart = [](const std::vector<std::uint8_t>& x, const std::vector<std::uint8_t>& y,
                          std::size_t i) {
        int d = 0;
        for (std::size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(int(x[i + k]) - int(y[i + k])));
        return d;
    };
    int town = 0, uncovered = 0, off = 0, wrong = 0, worst = 0;
    std::array<double, 3> sumSingle{}, sumMerged{};
    for (std::size_t i = 0; i < a.size(); i += 4) {
        const bool shown = apart(a, c, i) > 2;
        if (!shown) continue;
        ++town;
        // A house missing from the merged picture, or a hole in one, shows what lies behind.
        uncovered += apart(b, c, i) <= 2 ? 1 : 0;
        const int d = apart(a, b, i);
        off += d > 24 ? 1 : 0;
        wrong += d > 80 ? 1 : 0;
        worst = std::max(worst, d);
        for (std::size_t k = 0; k < 3; ++k) {
            sumSingle[k] += a[i + k];
            sumMerged[k] += b[i + k];
        }
    }
    ASSERT_GT(town, kW * kH / 40) << "the town fills a good part of the view";
    EXPECT_LT(uncovered, town / 200);
    // The facades keep their rows of windows; pixel by pixel only where each bay falls and a wall's
    // pattern are averaged away, and over the town the colour stays as it was.
    EXPECT_LT(off, town / 100) << off << " of " << town;
    EXPECT_EQ(wrong, 0) << "worst " << worst;
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(sumMerged[k] / town, sumSingle[k] / town, 3.0) << k;
}

INSTANTIATE_TEST_SUITE_P(Shadows, StillBatchesWindow,
                         ::testing::Values(platform::ShadowMode::None, platform::ShadowMode::Soft));

}  // namespace
