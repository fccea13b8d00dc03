#pragma once
// Floats written into log lines and labels in their default text form: the
// shortest digits that read back as the same float, plain for everyday
// magnitudes ("0.5", "1", "437.5", "12345678"), with an exponent only for very
// large or very small ones ("1E+20", "1E-07"), and "NaN", "Infinity", "-Infinity".

#include <string>

namespace tanker {

std::string floatText(float value);

}  // namespace tanker
