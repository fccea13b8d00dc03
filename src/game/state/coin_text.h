#pragma once
// Coins are a float; wherever they are shown they are rounded to the nearest
// whole number, a value exactly halfway going to the even neighbour.

#include <string>

namespace tanker {

// Nearest whole number, halves to even. NaN and infinities come back unchanged,
// and floats too large to have a fraction are already whole.
float roundHalfToEven(float value);

// The rounded value as plain decimal digits, for every float a saved file can hold:
// no exponent, no decimals, "0" for negative zero and for NaN (a coin count that is
// not a number is shown as none), "Infinity" / "-Infinity" for the infinities.
std::string wholeNumberText(float value);

}  // namespace tanker
