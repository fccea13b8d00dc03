#pragma once
// The glow's blur along one axis. It reads as two rounds of a nine-tap
// Gaussian, the second with its taps 1.8 texels apart (a wide, soft halo);
// both rounds are folded here into one kernel on whole texels, so one pass
// each way does the work of four: every pass waits for the one before it,
// and the software renderer pays for each wait on every thread.

#include <array>

namespace platform::sdl_gl {

struct GlowKernel {
    // The nine-tap round, from the centre out.
    static constexpr std::array<float, 5> kRound = {0.227027f, 0.1945946f, 0.1216216f, 0.054054f, 0.016216f};
    // How far apart the second round's taps lie, in texels.
    static constexpr float kSecondSpread = 1.8f;
    // Texels the folded kernel reaches each way.
    static constexpr int kReach = 12;
    // The folded weights, from the centre out: [k] weighs the texels k to either side.
    static std::array<float, kReach + 1> weights();
};

}  // namespace platform::sdl_gl
