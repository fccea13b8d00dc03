// The glow and vignette laid over a finished picture, tile by tile where they
// change something, against the same effects drawn the long way: the picture
// read back whole and composited. A tile of glow or vignette left out, or put
// in the wrong place, shows as pixels that differ.

#include "backend/sdl_gl/post_processor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "window_fixture.h"

namespace {

using platform::sdl_gl::PostEffects;
using platform::sdl_gl::PostProcessor;
using platform::sdl_gl::RenderTarget;

// Not a whole number of tiles either way, so the last row and column are part tiles.
constexpr int kWidth = 232;
constexpr int kHeight = 136;
constexpr RenderTarget::Format kPicture{GL_RGBA8, true, true};

// A pale field (the vignette shows most on it) with a few things brighter than white (alpha says how much) in
// it, one by an edge.
void paint(const RenderTarget& target) {
    target.bind();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.75f, 0.8f, 0.65f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    struct Spot {
        int x, y, size;
        float r, g, b, glow;
    };
    const Spot spots[] = {{40, 90, 6, 1.0f, 0.9f, 0.6f, 0.8f},
                          {150, 30, 3, 1.0f, 0.3f, 0.2f, 1.0f},
                          {226, 60, 4, 0.9f, 0.9f, 1.0f, 0.5f}};
    glEnable(GL_SCISSOR_TEST);
    for (const Spot& s : spots) {
        glScissor(s.x, s.y, s.size, s.size);
        glClearColor(s.r, s.g, s.b, s.glow);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
}

std::vector<std::uint8_t> read(GLuint framebuffer) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

class PostProcessorTest : public window_testing::WindowFixture {};

TEST_F(PostProcessorTest, OverlaidTilesMatchTheWholePictureComposited) {
    open();
    struct Case {
        const char* name;
        float bloom;
        float vignette;
    };
    const Case cases[] = {{"glow and vignette", 1.0f, 0.3f},
                          {"glow alone", 1.5f, 0.0f},
                          {"vignette alone", 0.0f, 0.3f},
                          {"a strong vignette", 0.0f, 0.9f}};
    PostProcessor post;
    RenderTarget whole, composited, overlaid;
    whole.ensure(kWidth, kHeight, kPicture);
    composited.ensure(kWidth, kHeight, kPicture);
    overlaid.ensure(kWidth, kHeight, kPicture);
    for (const Case& c : cases) {
        PostEffects effects;
        effects.bloom = c.bloom;
        effects.vignette = c.vignette;
        effects.vignetteColour = platform::Colour{0.05f, 0.0f, 0.1f, 1.0f};
        paint(whole);
        const std::vector<std::uint8_t> before = read(whole.framebuffer());
        post.apply(whole, effects, composited.framebuffer(), kWidth, kHeight);
        paint(overlaid);
        post.overlay(effects, overlaid.framebuffer(), kWidth, kHeight);
        const std::vector<std::uint8_t> expected = read(composited.framebuffer());
        const std::vector<std::uint8_t> got = read(overlaid.framebuffer());
        int changed = 0, unchanged = 0, wrong = 0;
        for (std::size_t i = 0; i < got.size(); i += 4) {
            bool differs = false, moved = false;
            for (std::size_t k = 0; k < 3; ++k) {
                // The blend rounds the picture once more than the composite does.
                differs = differs || std::abs(int(got[i + k]) - int(expected[i + k])) > 1;
                moved = moved || got[i + k] != before[i + k];
            }
            wrong += differs ? 1 : 0;
            (moved ? changed : unchanged) += 1;
        }
        EXPECT_EQ(wrong, 0) << c.name;
        // Both kinds of pixel are there: the effects reach some and leave the middle of the field alone.
        EXPECT_GT(changed, 100) << c.name;
        EXPECT_GT(unchanged, 100) << c.name;
    }
}

}  // namespace
