#include "game/state/coin_text.h"

#include <cmath>
#include <cstdio>

namespace tanker {

float roundHalfToEven(float value) {
    if (!std::isfinite(value)) return value;
    // Every float of magnitude 2^23 or more is whole; below that, the half-to-even
    // decision is exact in double.
    if (std::fabs(value) >= 8388608.0f) return value;
    const double d = static_cast<double>(value);
    const double floorV = std::floor(d);
    const double diff = d - floorV;
    double r = floorV;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floorV, 2.0) != 0.0)) r = floorV + 1.0;
    return static_cast<float>(r);
}

std::string wholeNumberText(float value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const float r = roundHalfToEven(value);
    if (r == 0.0f) return "0";  // also negative zero and values that round to it
    // %.0f of a whole double prints its exact digits, whatever its size, without touching an integer type.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(r));
    return buf;
}

}  // namespace tanker
