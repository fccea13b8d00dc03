// The interface fonts in the driver: one byte a texel, sized as the atlas lays the glyphs out, with
// no copy of the pixels or font files left in the game's memory, and text drawn from it as white
// coverage that the label's colour tints.

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

#include "platform/ui/gui.h"
#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Rect;

// Fills the one label that the pixel scan below looks at: its rectangle spans x 20 to 300 and y 60
// to 120, so a change here has to be matched in the loop bounds of that test.
class WhiteLabel : public platform::Component {
public:
    void onGui() override {
        platform::LabelStyle style;
        style.fontSize = 40;
        style.colour = Colour{1.0f, 1.0f, 1.0f, 1.0f};
        platform::Gui::label(engine(), Rect{20.0f, 60.0f, 280.0f, 60.0f}, "WWW", style);
    }
};

class FontTextureTest : public window_testing::WindowFixture {};

TEST_F(FontTextureTest, TheAtlasLivesInTheDriverAsOneByteATexelAndNowhereElse) {
    auto& session = open();
    const platform::sdl_gl::FontTexture& texture = session.fontTexture();
    const ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    // The GL name is widened to pointer size before the cast, so that it can be compared with the
    // handle ImGui keeps for its atlas.
    EXPECT_EQ(atlas.TexID, reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(texture.id())));
    EXPECT_EQ(atlas.TexPixelsAlpha8, nullptr);
    EXPECT_EQ(atlas.TexPixelsRGBA32, nullptr);
    EXPECT_TRUE(atlas.ConfigData.empty()) << "the font files are let go once baked";
    EXPECT_TRUE(atlas.IsBuilt());

    GLint format = 0;
    GLint width = 0;
    GLint height = 0;
    // glGetTexLevelParameteriv reads whichever texture is bound to the target, so the font texture
    // is bound for the three queries and unbound after them.
    glBindTexture(GL_TEXTURE_2D, texture.id());
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(format, GL_R8);
    EXPECT_EQ(width, atlas.TexWidth);
    EXPECT_EQ(height, atlas.TexHeight);
    EXPECT_GT(height, 0);
    // A power of two shares no bit with the number below it: 512 & 511 is 0, while 600 & 599 is
    // 592. Zero would pass for a power of two as well, hence the check above that the height is
    // positive.
    EXPECT_NE(height & (height - 1), 0) << "the height is not rounded up to a power of two";
}

TEST_F(FontTextureTest, TextIsWhiteCoverageOverTheSceneWithGapsBetweenTheStrokes) {
    object("Hud").addComponent<WhiteLabel>();
    open();
    const platform::sdl_gl::Pixels shot = frameAndCapture();
    int white = 0;
    int dark = 0;
    for (int y = 60; y < 120; ++y) {
        for (int x = 20; x < 300; ++x) {
            const auto c = glm::vec3(shot.at(x, y));
            if (glm::all(glm::greaterThan(c, glm::vec3(0.9f)))) ++white;
            // Pixel (5, 5) lies outside the label and serves as the background sample, so the
            // scene has to look the same there as behind the text.
            if (glm::length(c - glm::vec3(shot.at(5, 5))) < 0.05f) ++dark;
        }
    }
    EXPECT_GT(white, 60) << "the strokes are solid white";
    EXPECT_GT(dark, 1000) << "between and around the letters the background shows through";
}

}  // namespace
