#pragma once
// Reading a level file's JSON. Every failure is one LevelDataError line that
// names the file; a syntax error also gives its line and column. A field
// that appears twice in one object is refused rather than letting the second
// silently win.

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace tanker::level_data {

struct TextPosition {
    std::size_t line = 1;    // from 1
    std::size_t column = 1;  // from 1, in bytes
};

// Line and column of the byte at `offset` (from 0) in `text`; an offset past the end gives the end.
TextPosition textPositionAt(std::string_view text, std::size_t offset);

// `fileName` is only used in messages.
nlohmann::json parseJsonText(std::string_view text, const std::string& fileName);

nlohmann::json readJsonFile(const std::filesystem::path& file);

}  // namespace tanker::level_data
