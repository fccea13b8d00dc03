#pragma once
// The surface patterns on the GPU: one array texture, a layer per pattern,
// with its mip-maps, so a surface far away shimmers no more than near.

#include <epoxy/gl.h>

#include <optional>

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
    // The layer a kind samples, or -1 for none.
    static int layerOf(SurfaceKind kind);

private:
    GLuint texture_ = 0;
};

}  // namespace platform::sdl_gl
