// The glow's one-pass kernel against the two rounds of blur it stands for,
// run the long way on a line of texels: a tap between texels reads both,
// weighted by nearness, as a linearly filtered texture does.
#include "backend/sdl_gl/glow_kernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace platform::sdl_gl {
namespace {

using Line = std::vector<double>;

double sampleAt(const Line& line, double at) {
    const auto clamped = [&](long i) {
        return line[static_cast<std::size_t>(std::clamp(i, 0L, static_cast<long>(line.size()) - 1))];
    };
    const double below = std::floor(at);
    const double past = at - below;
    const long i = static_cast<long>(below);
    return clamped(i) * (1.0 - past) + clamped(i + 1) * past;
}

Line round(const Line& line, double spread) {
    Line out(line.size(), 0.0);
    for (std::size_t x = 0; x < line.size(); ++x) {
        for (int i = -4; i <= 4; ++i)
            out[x] += GlowKernel::kRound[static_cast<std::size_t>(std::abs(i))] *
                      sampleAt(line, static_cast<double>(x) + spread * i);
    }
    return out;
}

Line folded(const Line& line) {
    const auto w = GlowKernel::weights();
    Line out(line.size(), 0.0);
    for (std::size_t x = 0; x < line.size(); ++x) {
        for (int k = -GlowKernel::kReach; k <= GlowKernel::kReach; ++k)
            out[x] += w[static_cast<std::size_t>(std::abs(k))] * sampleAt(line, static_cast<double>(x) + k);
    }
    return out;
}

struct LineCase {
    const char* name;
    Line line;
};

Line withSpecks(std::size_t size, std::initializer_list<std::size_t> at) {
    Line line(size, 0.0);
    for (std::size_t i : at) line[i] = 1.0;
    return line;
}

TEST(GlowKernelTest, OnePassGivesTheHaloOfBothRounds) {
    Line ramp(64, 0.0);
    for (std::size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = std::fmod(static_cast<double>(i * 37 % 64) / 9.0, 1.0);
    Line edge(64, 0.0);
    for (std::size_t i = 32; i < edge.size(); ++i) edge[i] = 0.8;
    const LineCase cases[] = {
        {"one bright texel mid-line", withSpecks(64, {31})},
        {"specks side by side and apart", withSpecks(64, {20, 21, 40})},
        {"a lit half", edge},
        {"an uneven line", ramp},
    };
    for (const LineCase& c : cases) {
        const Line expected = round(round(c.line, 1.0), GlowKernel::kSecondSpread);
        const Line got = folded(c.line);
        // Away from the ends, where the two rounds clamp twice and the fold once.
        for (std::size_t x = 16; x + 16 < c.line.size(); ++x)
            EXPECT_NEAR(got[x], expected[x], 1e-5) << c.name << " at texel " << x;
    }
}

TEST(GlowKernelTest, KeepsTheLightItSpreads) {
    const auto w = GlowKernel::weights();
    double sum = w[0];
    for (std::size_t k = 1; k < w.size(); ++k) {
        sum += 2.0 * w[k];
        // A halo fades outwards, with no ring or gap in it.
        EXPECT_LT(w[k], w[k - 1]) << "at " << k;
        EXPECT_GT(w[k], 0.0f) << "at " << k;
    }
    EXPECT_NEAR(sum, 1.0, 1e-4);
}

}  // namespace
}  // namespace platform::sdl_gl
