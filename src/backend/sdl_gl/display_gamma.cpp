/*
 * Works out one weighted sum of roots as a C++ function and as macro text, both from kWeights so
 * that the two cannot drift apart.
 */
#include "backend/sdl_gl/display_gamma.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::sdl_gl {

float DisplayGamma::of(float linear) {
    // The clamp alone would let a NaN through, since every comparison with it is false.
    const float x = std::isnan(linear) ? 0.0f : std::clamp(linear, 0.0f, 1.0f);
    const float r2 = std::sqrt(x);
    const float r4 = std::sqrt(r2);
    const float r8 = std::sqrt(r4);
    // Products of roots add their exponents: r2 * r4 is x^3/4.
    const auto& w = kWeights;
    return w[0] * r2 + w[1] * r4 + w[2] * r8 + w[3] * (r2 * r4) + w[4] * (r4 * r8);
}

std::string DisplayGamma::define() {
    // Nine significant digits bring every weight back to the same float.
    const auto& w = kWeights;
    char text[256];
    std::snprintf(
        text, sizeof text,
        "#define DISPLAY_GAMMA(r2, r4, r8) (%.9g * (r2) + %.9g * (r4) + %.9g * (r8) + %.9g * ((r2) * (r4)) "
        "+ %.9g * ((r4) * (r8)))\n",
        static_cast<double>(w[0]), static_cast<double>(w[1]), static_cast<double>(w[2]),
        static_cast<double>(w[3]), static_cast<double>(w[4]));
    return text;
}

}  // namespace platform::sdl_gl
