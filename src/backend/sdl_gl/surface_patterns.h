#pragma once
// The detail patterns that surfaces wear, made by our own code: asphalt,
// concrete, brick, grass, water, metal, wood, roof tiles and leaves. Each is a
// square picture that tiles seamlessly, holding a multiplier of the surface's
// colour per channel (128 leaves it as it is, 255 nearly doubles it), so one
// pattern serves a surface of any colour. Plain CPU work: the textures are
// made from these when a window opens, and tests read them directly.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/render/surface_kind.h"

namespace platform::sdl_gl {

enum class SurfacePattern { Asphalt, Concrete, Brick, Grass, Water, Metal, Wood, RoofTiles, Foliage };
inline constexpr int kSurfacePatternCount = 9;

class SurfacePatterns {
public:
    // RGBA, `size` x `size` (a power of two from 16), rows top down.
    static std::vector<std::uint8_t> make(SurfacePattern pattern, int size);
    // The pattern a surface kind wears; none for plain, painted, glass and rubber surfaces.
    static std::optional<SurfacePattern> of(SurfaceKind kind);
    // Metres of surface one repeat of the kind's pattern covers.
    static float repeatMetres(SurfaceKind kind);
};

}  // namespace platform::sdl_gl
