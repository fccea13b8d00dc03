/*
 * Lets std::to_chars choose the digits and the decimal exponent, then places the point and the
 * padding zeros itself. NaN, the infinities and both zeros return first, so the rest can count on
 * a finite, nonzero number. The exponent then picks one of three layouts.
 */
#include "game/state/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tanker {

std::string floatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    // Shortest round-trip digits in scientific form, then laid out by hand.
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    // For 12.5 the text is "1.25e+01": mantissa "1.25", exponent 1, digits "125". Two digits then
    // go before the point, giving "12.5".
    const auto e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digits;
    for (char c : mantissa) {
        if (c != '.') digits += c;
    }
    // Built by appending only: GCC 12 warns falsely about operator+ on strings at -O2.
    std::string out;
    if (negative) out.push_back('-');
    // Exponents -5 to 14 are written plainly: 0.00001 stays as it is, while 0.000001 becomes
    // "1E-06" and 1e15 becomes "1E+15".
    if (exponent >= 15 || exponent < -5) {
        out.append(digits, 0, 1);
        if (digits.size() > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out.append(ex);
    } else if (exponent >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out.append(digits);
            // Zeros fill the places the short digits leave open: 1200 has digits "12" and intLen
            // 4, so two are added.
            out.append(intLen - digits.size(), '0');
        } else {
            out.append(digits, 0, intLen);
            out.push_back('.');
            out.append(digits, intLen, std::string::npos);
        }
    } else {
        out.append("0.");
        // 0.05 has exponent -2, so one zero goes between the point and the digit 5.
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits);
    }
    return out;
}

}  // namespace tanker
