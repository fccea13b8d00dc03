// The shaders' gamma by roots against the power it stands in for: close enough everywhere that no
// colour level moves by it, rising all the way (a dip would band a smooth sky), and the text the
// shaders are given carries the same weights.

#include "backend/sdl_gl/display_gamma.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

using platform::sdl_gl::DisplayGamma;

float power(float x) {
    return std::pow(x, 1.0f / 2.2f);
}

TEST(DisplayGamma, StaysWithinAFiftiethOfAColourLevelOfThePowerAndKeepsRising) {
    float worst = 0.0f;
    float before = -1.0f;
    for (int i = 0; i <= 200000; ++i) {
        // Dense near black, where the curve is steepest.
        const float t = static_cast<float>(i) / 200000.0f;
        const float x = t * t;
        const float shown = DisplayGamma::of(x);
        worst = std::max(worst, std::fabs(shown - power(x)) * 255.0f);
        EXPECT_GE(shown, before) << "at " << x;
        before = shown;
    }
    EXPECT_LT(worst, 0.02f);
    EXPECT_NEAR(DisplayGamma::of(1.0f), 1.0f, 0.02f / 255.0f);
    EXPECT_NEAR(DisplayGamma::of(0.0f), 0.0f, 1e-7f);
}

TEST(DisplayGamma, OutOfRangeAndNotANumberAreHeldToBlackAndWhite) {
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(DisplayGamma::of(-0.5f), DisplayGamma::of(0.0f));
    EXPECT_EQ(DisplayGamma::of(-inf), DisplayGamma::of(0.0f));
    EXPECT_EQ(DisplayGamma::of(7.0f), DisplayGamma::of(1.0f));
    EXPECT_EQ(DisplayGamma::of(inf), DisplayGamma::of(1.0f));
    EXPECT_EQ(DisplayGamma::of(std::numeric_limits<float>::quiet_NaN()), DisplayGamma::of(0.0f));
}

TEST(DisplayGamma, TheShadersDefineCarriesEveryWeightToTheFloat) {
    const std::string text = DisplayGamma::define();
    ASSERT_EQ(text.rfind("#define DISPLAY_GAMMA(r2, r4, r8) (", 0), 0u) << text;
    ASSERT_EQ(text.back(), '\n');
    // The weights are the only numbers with a point in them, in order.
    std::vector<float> read;
    std::string word;
    for (char c : text + " ") {
        if (c == ' ' || c == '(' || c == ')' || c == '\n') {
            if (word.find('.') != std::string::npos) read.push_back(std::strtof(word.c_str(), nullptr));
            word.clear();
        } else {
            word += c;
        }
    }
    ASSERT_EQ(read.size(), DisplayGamma::kWeights.size()) << text;
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_EQ(read[i], DisplayGamma::kWeights[i]) << text;
}

}  // namespace
