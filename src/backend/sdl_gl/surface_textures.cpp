#include "backend/sdl_gl/surface_textures.h"

#include <epoxy/gl.h>

namespace platform::sdl_gl {

SurfaceTextures::SurfaceTextures() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, kSurfacePatternCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int layer = 0; layer < kSurfacePatternCount; ++layer) {
        const auto pixels = SurfacePatterns::make(static_cast<SurfacePattern>(layer), kSize);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kSize, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
}

SurfaceTextures::~SurfaceTextures() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void SurfaceTextures::bind(int unit, bool trilinear) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

int SurfaceTextures::layerOf(SurfaceKind kind) {
    const std::optional<SurfacePattern> p = SurfacePatterns::of(kind);
    return p ? static_cast<int>(*p) : -1;
}

}  // namespace platform::sdl_gl
