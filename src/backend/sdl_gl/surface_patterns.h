#pragma once
// The detail patterns that surfaces wear, made by our own code: asphalt,
// concrete, brick, grass, water, metal, wood, roof tiles, leaves and four
// facades. Each is a square picture that tiles seamlessly, holding a
// multiplier of the surface's colour per channel (128 leaves it as it is, 255
// nearly doubles it), so one pattern serves a surface of any colour; alpha is
// 0 where a facade is glazed (its colour there is what shows behind the
// glass). A facade's rows run up from the ground. Plain CPU work: the
// textures are made from these when a window opens, and tests read them.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math.h"
#include "platform/render/surface_kind.h"

namespace platform::sdl_gl {

enum class SurfacePattern {
    Asphalt,
    Concrete,
    Brick,
    Grass,
    Water,
    Metal,
    Wood,
    RoofTiles,
    Foliage,
    Windows,
    OfficeWindows,
    Shopfront,
    HouseFront
};
inline constexpr int kSurfacePatternCount = 13;

class SurfacePatterns {
public:
    // RGBA, `size` x `size` (a power of two from 16), rows top down.
    static std::vector<std::uint8_t> make(SurfacePattern pattern, int size);
    // The pattern a surface kind wears; none for plain, painted, glass and rubber surfaces.
    static std::optional<SurfacePattern> of(SurfaceKind kind);
    // Metres of surface one repeat of the kind's pattern covers, across and up.
    static Vec2 repeatMetres(SurfaceKind kind);
};

}  // namespace platform::sdl_gl
