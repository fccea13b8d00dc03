#pragma once
// The screen's gamma, 1 / 2.2, as the surface shaders work it out: a weighted sum of roots of the
// colour (x^1/2, x^1/4, x^1/8, x^3/4 and x^3/8). Over 0..1 it stays within a hundredth of a colour
// level of the power, and three square roots a channel cost the software renderer far less than a pow.

#include <array>
#include <string>

namespace platform::sdl_gl {

struct DisplayGamma {
    // Weights of x^1/2, x^1/4, x^1/8, x^3/4, x^3/8, fitted for the smallest largest error.
    static constexpr std::array<float, 5> kWeights{0.680938685f, -0.053742191f, 0.003507583f, -0.031271304f,
                                                   0.400528628f};

    // The display value of a linear one, clamped to 0..1 first; not a number gives 0.
    static float of(float linear);
    // "#define DISPLAY_GAMMA(r2, r4, r8) (...)": the same sum over the three roots, for the shaders.
    static std::string define();
};

}  // namespace platform::sdl_gl
