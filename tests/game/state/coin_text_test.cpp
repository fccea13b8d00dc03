/*
 * Checks how a float coin amount becomes whole-number text, together with the rounding function
 * beside it. Halves go to the even neighbour, so 234.5 reads 234 and 235.5 reads 236, and a result
 * of zero carries no minus sign. NaN reads as 0, while the infinities are spelled out.
 */
#include "game/state/coin_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

using tanker::roundHalfToEven;
using tanker::wholeNumberText;

struct Case {
    float value;
    const char* text;
};

TEST(CoinText, RoundsToNearestWithHalvesToEven) {
    // The last two cases straddle 8388608, which is 2 to the power 23: below it a float can still
    // hold a half, from there on only whole numbers.
    const Case cases[] = {
        {0.0f, "0"},        {0.5f, "0"},       {1.5f, "2"},       {2.5f, "2"},      {234.5f, "234"},
        {235.5f, "236"},    {436.5f, "436"},   {437.5f, "438"},   {420.25f, "420"}, {699.5f, "700"},
        {100.49f, "100"},   {100.51f, "101"},  {-0.5f, "0"},      {-1.5f, "-2"},    {-2.5f, "-2"},
        {-2.6f, "-3"},      {520.25f, "520"},  {8388607.5f, "8388608"}, {8388609.0f, "8388609"},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeNumberText(c.value), c.text) << c.value;
}

TEST(CoinText, DefinedForEveryFloatASavedFileCanHold) {
    const float inf = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {inf, "Infinity"},
        {-inf, "-Infinity"},
        {-0.0f, "0"},
        {FLT_MIN, "0"},
        {std::numeric_limits<float>::denorm_min(), "0"},
        // Beyond every integer type's range, still exact digits.
        {FLT_MAX, "340282346638528859811704183484516925440"},
        {-FLT_MAX, "-340282346638528859811704183484516925440"},
        {3.0e9f, "3000000000"},
        {-3.0e9f, "-3000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeNumberText(c.value), c.text) << c.value;
}

// NaN comes back as NaN here, although its text is 0. It needs isnan, because NaN never compares
// equal to itself.
TEST(CoinText, RoundingKeepsNonFiniteValues) {
    EXPECT_TRUE(std::isnan(roundHalfToEven(std::numeric_limits<float>::quiet_NaN())));
    EXPECT_EQ(roundHalfToEven(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_EQ(roundHalfToEven(2.5f), 2.0f);
    EXPECT_EQ(roundHalfToEven(3.5f), 4.0f);
    EXPECT_EQ(roundHalfToEven(FLT_MAX), FLT_MAX);
}

}  // namespace
