#pragma once
// What every fuzz target calls a finding: a broken promise of the code under
// test ends the run at once, so the fuzzer keeps the input that caused it.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tanker::fuzz {

[[noreturn]] inline void finding(std::string_view what) {
    std::fprintf(stderr, "finding: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

inline void require(bool holds, std::string_view what) {
    if (!holds) finding(what);
}

// A refusal is one line that begins with the file's name.
inline void requireOneLine(std::string_view message, std::string_view fileName) {
    require(!message.empty(), "an empty error message");
    require(message.find('\n') == std::string_view::npos, "an error message of more than one line");
    require(message.substr(0, fileName.size()) == fileName, "an error message that does not name the file");
}

}  // namespace tanker::fuzz
