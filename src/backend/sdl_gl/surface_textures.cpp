/*
 * Uploads the CPU-made patterns into two array textures, one with the full pictures and one with
 * each picture's rows averaged, and binds either to a texture unit. In both, a pattern's layer is
 * its enum value, which is also what layerOf returns, so the constructor's loops and layerOf must
 * keep to the same numbering. A GL context has to be current when the object is made, bound and
 * destroyed.
 */
#include "backend/sdl_gl/surface_textures.h"

#include <epoxy/gl.h>

namespace platform::sdl_gl {

SurfaceTextures::SurfaceTextures() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    // Passing no data only reserves the storage for all layers; the loop then fills them one at a
    // time.
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, kSize, kSize, kSurfacePatternCount, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    for (int layer = 0; layer < kSurfacePatternCount; ++layer) {
        // The cast relies on the enumerators running from 0 to kSurfacePatternCount - 1 without
        // gaps.
        const auto pixels = SurfacePatterns::make(static_cast<SurfacePattern>(layer), kSize);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, layer, kSize, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data());
    }
    // Has to come after the uploads, since the smaller levels are computed from level 0 as it
    // stands now.
    glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);

    glGenTextures(1, &rows_);
    glBindTexture(GL_TEXTURE_1D_ARRAY, rows_);
    // A 1D array takes its layer count as the height, so the 2D calls are used here and the y
    // offset below picks the layer.
    glTexImage2D(GL_TEXTURE_1D_ARRAY, 0, GL_RGBA8, kSize, kSurfacePatternCount, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    for (int layer = 0; layer < kSurfacePatternCount; ++layer) {
        const auto rows = rowsOf(SurfacePatterns::make(static_cast<SurfacePattern>(layer), kSize), kSize);
        glTexSubImage2D(GL_TEXTURE_1D_ARRAY, 0, 0, layer, kSize, 1, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    }
    glGenerateMipmap(GL_TEXTURE_1D_ARRAY);
    glTexParameteri(GL_TEXTURE_1D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_1D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_1D_ARRAY, 0);
}

std::vector<std::uint8_t> SurfaceTextures::rowsOf(const std::vector<std::uint8_t>& picture, int size) {
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size) * 4u, 0);
    // A picture with too few bytes gives rows of zeros instead of a read past its end; size 256
    // needs 262144 bytes.
    if (size <= 0 || picture.size() < rows.size() * static_cast<std::size_t>(size)) return rows;
    for (std::size_t y = 0; y < static_cast<std::size_t>(size); ++y) {
        for (std::size_t k = 0; k < 4; ++k) {
            unsigned sum = 0;
            for (std::size_t x = 0; x < static_cast<std::size_t>(size); ++x)
                sum += picture[(y * static_cast<std::size_t>(size) + x) * 4u + k];
            // Adding half the size rounds to nearest. Alpha is averaged too: a row of 256 with 128
            // glazed pixels at 0 and the rest at 255 sums to 32640 and gives 128.
            rows[y * 4u + k] = static_cast<std::uint8_t>((sum + static_cast<unsigned>(size) / 2u) /
                                                         static_cast<unsigned>(size));
        }
    }
    return rows;
}

SurfaceTextures::~SurfaceTextures() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (rows_) glDeleteTextures(1, &rows_);
}

void SurfaceTextures::bindRows(int unit, bool trilinear) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_1D_ARRAY, rows_);
    // The filter belongs to the texture, not the unit, so the latest call decides it for every
    // unit the texture is bound to. The unit also stays active afterwards.
    glTexParameteri(GL_TEXTURE_1D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

void SurfaceTextures::bind(int unit, bool trilinear) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER,
                    trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
}

// Callers must check for -1 before using the result as a layer.
int SurfaceTextures::layerOf(SurfaceKind kind) {
    const std::optional<SurfacePattern> p = SurfacePatterns::of(kind);
    return p ? static_cast<int>(*p) : -1;
}

}  // namespace platform::sdl_gl
