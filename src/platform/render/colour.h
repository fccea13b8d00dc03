#pragma once
// Colours: red, green, blue and alpha floats in 0..1, blended component-wise
// with platform::lerp.

#include "platform/math.h"

namespace platform {

using Colour = Vec4;

namespace colours {
inline constexpr Colour white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Colour black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Colour clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colours

}  // namespace platform
