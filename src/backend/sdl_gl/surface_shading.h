#pragma once
// Which of the lit pass's programs a surface kind draws with. The software
// renderer runs every line of a shader for every pixel, even the branches a
// surface never takes, so each family of surfaces gets a program with only
// the work it needs: plain paint fetches no texture, a wall no glazing and no
// mirror, only glass and the sea mirror the sky.

#include <string>

#include "platform/render/surface_kind.h"

namespace platform::sdl_gl {

enum class SurfaceShading {
    // One colour: paint, rubber, the plain kinds.
    Plain,
    // Drawn in squares or stripes worked out in the shader.
    Patterned,
    // No texture, mirrors the sky.
    Glass,
    // A repeating texture over the colour.
    Textured,
    // A texture with painted lane lines.
    Road,
    // A texture with glazed windows that mirror the sky.
    Facade,
    // The sea: drifting ripples, mirrors the sky, rolls in waves on the richer paths.
    Water,
    // Still things merged from afar: colours in the vertices; a facade's rows of windows, each averaged
    // across, from a texture of rows; glazing mirrors.
    Merged,
};

inline constexpr int kSurfaceShadingCount = 8;

SurfaceShading shadingOf(SurfaceKind kind);
// The shader's switches for the family, one `#define` a line.
std::string definesOf(SurfaceShading shading);
const char* nameOf(SurfaceShading shading);

}  // namespace platform::sdl_gl
