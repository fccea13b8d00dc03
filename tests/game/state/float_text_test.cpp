/*
 * Checks the default text of a float, from plain decimals through exponent form to the non-finite
 * values.
 */
#include "game/state/float_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

namespace {

TEST(FloatText, DefaultTextForm) {
    struct Case {
        float value;
        const char* text;
    };
    // The digits are just enough to identify the float, so 0.1f reads 0.1. 0.0001 stays plain
    // while 1e-7 becomes 1E-07, with a signed exponent of at least two digits.
    const Case cases[] = {
        {0.0f, "0"},          {1.0f, "1"},         {0.5f, "0.5"},         {437.5f, "437.5"},
        {-2.25f, "-2.25"},    {0.1f, "0.1"},       {12345678.0f, "12345678"}, {1500.0f, "1500"},
        {0.0001f, "0.0001"},  {1e-7f, "1E-07"},    {1e20f, "1E+20"},      {3.5e15f, "3.5E+15"},
        {0.016666668f, "0.016666668"},             {std::numeric_limits<float>::infinity(), "Infinity"},
        {-std::numeric_limits<float>::infinity(), "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(tanker::floatText(c.value), c.text) << c.value;
}

}  // namespace
