#pragma once
// A level file that cannot be used. what() is one line naming the file and
// the fault ("level3.json: checkpoints[1]: missing field 'position'"), fit to
// print as it is before the game exits. Control characters quoted from a file
// (a field name holding a line break) are shown escaped, so the line stays one.

#include <cstdio>
#include <stdexcept>
#include <string>

namespace tanker::level_data {

struct LevelDataError : std::runtime_error {
    explicit LevelDataError(const std::string& line) : std::runtime_error(oneLine(line)) {}

    static std::string oneLine(const std::string& text) {
        std::string out;
        out.reserve(text.size());
        for (const char c : text) {
            const auto byte = static_cast<unsigned char>(c);
            if (c == '\n') {
                out += "\\n";
            } else if (c == '\r') {
                out += "\\r";
            } else if (c == '\t') {
                out += "\\t";
            } else if (byte < 0x20 || byte == 0x7f) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                out += escaped;
            } else {
                out.push_back(c);
            }
        }
        return out;
    }
};

}  // namespace tanker::level_data
