// Any bytes as the map file: the reader either gives a map or refuses with one
// line; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "level_data/level_data_error.h"
#include "level_data/map_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string name = "map.json";
    try {
        const tanker::level_data::MapData map = tanker::level_data::readMapText(text, name);
        tanker::fuzz::require(map.file == name, "a map that does not know its file");
    } catch (const tanker::level_data::LevelDataError& e) {
        tanker::fuzz::requireOneLine(e.what(), name);
    }
    return 0;
}
