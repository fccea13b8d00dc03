#pragma once
// What a surface is made of. The scene that builds a material says so; the
// renderer picks the surface's pattern from this alone, never from a name.

namespace platform {

enum class SurfaceKind { Plain, Checker, Stripes, Road, Grass, Water, Brick };

}  // namespace platform
