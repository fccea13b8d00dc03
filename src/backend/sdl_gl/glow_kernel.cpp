#include "backend/sdl_gl/glow_kernel.h"

#include <cmath>
#include <cstdlib>

namespace platform::sdl_gl {

std::array<float, GlowKernel::kReach + 1> GlowKernel::weights() {
    constexpr int kTaps = static_cast<int>(kRound.size()) - 1;
    constexpr int kSecondReach = kReach - kTaps;
    // The second round as weights on whole texels: each of its taps falls between two, filtered linearly.
    std::array<double, 2 * kSecondReach + 1> second{};
    for (int i = -kTaps; i <= kTaps; ++i) {
        const double at = static_cast<double>(kSecondSpread) * i;
        const double below = std::floor(at);
        const double past = at - below;
        const double w = kRound[static_cast<std::size_t>(std::abs(i))];
        const int k = static_cast<int>(below) + kSecondReach;
        second[static_cast<std::size_t>(k)] += w * (1.0 - past);
        if (past > 0.0) second[static_cast<std::size_t>(k + 1)] += w * past;
    }
    // The first round on whole texels, then the second over it.
    std::array<float, kReach + 1> folded{};
    for (int a = -kTaps; a <= kTaps; ++a) {
        for (int b = -kSecondReach; b <= kSecondReach; ++b) {
            const int at = a + b;
            if (at < 0) continue;
            folded[static_cast<std::size_t>(at)] +=
                static_cast<float>(kRound[static_cast<std::size_t>(std::abs(a))] *
                                   second[static_cast<std::size_t>(b + kSecondReach)]);
        }
    }
    return folded;
}

}  // namespace platform::sdl_gl
