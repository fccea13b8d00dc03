#pragma once
// The game's icon, drawn by code at any size: a silver oil tanker with a red
// cab on the road, on a rounded blue square. The window shows it, and the
// build writes it as the PNGs the desktop entry names.

#include "backend/sdl_gl/pixels.h"

namespace platform::sdl_gl {

// A square picture `size` pixels a side (1 to 1024), transparent outside the rounded square;
// empty for any other size.
Pixels drawAppIcon(int size);

}  // namespace platform::sdl_gl
