#pragma once
// Colours into ImGui's packed form; anything not a number counts as 0 so no
// NaN ever reaches a float-to-integer conversion.

#include <imgui.h>

#include <cmath>

#include "platform/render/colour.h"

namespace platform::sdl_gl {

inline ImU32 toImColour(const Colour& c, float alphaScale = 1.0f) {
    auto byte = [](float v) {
        const float s = std::isfinite(v) ? (v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v)) : 0.0f;
        return static_cast<ImU32>(s * 255.0f + 0.5f);
    };
    return IM_COL32(byte(c.x), byte(c.y), byte(c.z), byte(c.w * alphaScale));
}

}  // namespace platform::sdl_gl
