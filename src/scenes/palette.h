#pragma once
// The harbour town's palette: warm plaster and brick, sea blues, painted
// steel and the small bright colours of lamps and signs. Every builder takes
// its colours from here or from the level and truck files, so the town keeps
// one look.

#include "platform/render/colour.h"

namespace tanker::palette {

using platform::Colour;

// Vehicles.
inline constexpr Colour chassis{0.13f, 0.13f, 0.14f, 1.0f};
inline constexpr Colour chrome{0.78f, 0.8f, 0.84f, 1.0f};
inline constexpr Colour glass{0.16f, 0.24f, 0.33f, 1.0f};
inline constexpr Colour headLamp{1.0f, 0.96f, 0.82f, 1.0f};
inline constexpr Colour tailLamp{0.92f, 0.08f, 0.06f, 1.0f};
inline constexpr Colour indicator{1.0f, 0.58f, 0.08f, 1.0f};
inline constexpr Colour rubber{0.07f, 0.07f, 0.08f, 1.0f};
inline constexpr Colour grille{0.1f, 0.1f, 0.11f, 1.0f};

}  // namespace tanker::palette
