#pragma once
// The interface fonts' atlas in the driver, one byte of coverage a texel. It is read as white with
// that coverage for alpha, so text looks as it does from ImGui's stock four-byte texture, at a
// quarter of the memory. Once uploaded, the atlas lets go of its own pixels.

#include <epoxy/gl.h>

struct ImFontAtlas;

namespace platform::sdl_gl {

class FontTexture {
public:
    // Bakes the fonts added to `atlas`, uploads them and names this texture the atlas's. Needs the GL
    // context current.
    explicit FontTexture(ImFontAtlas& atlas);
    ~FontTexture();
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;

    GLuint id() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    GLuint texture_ = 0;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace platform::sdl_gl
