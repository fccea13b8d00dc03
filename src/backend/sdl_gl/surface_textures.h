#pragma once
// The surface patterns on the GPU: one array texture, a layer per pattern,
// with its mip-maps, so a surface far away shimmers no more than near; and
// each pattern's rows averaged across, a line per pattern, for far walls
// drawn merged, whose rows of windows show but not where each bay falls.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "backend/sdl_gl/surface_patterns.h"

namespace platform::sdl_gl {

class SurfaceTextures {
public:
    static constexpr int kSize = 256;

    SurfaceTextures();
    ~SurfaceTextures();
    SurfaceTextures(const SurfaceTextures&) = delete;
    SurfaceTextures& operator=(const SurfaceTextures&) = delete;

    // Trilinear for the richer paths; the nearest mip level otherwise, which costs the software
    // renderer less. (Anisotropic filtering is left out: the software renderer pays twentyfold.)
    void bind(int unit, bool trilinear) const;
    // The rows, read at a height over the pattern's repeat, on `unit`.
    void bindRows(int unit, bool trilinear) const;
    // Each row of a pattern's picture averaged across, RGBA, `size` rows from the top.
    static std::vector<std::uint8_t> rowsOf(const std::vector<std::uint8_t>& picture, int size);
    // The layer a kind samples, or -1 for none.
    static int layerOf(SurfaceKind kind);

private:
    GLuint texture_ = 0;
    GLuint rows_ = 0;
};

}  // namespace platform::sdl_gl
