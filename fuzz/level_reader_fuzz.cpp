// Any bytes as a level file, read against the shipped map: the reader either
// gives a level or refuses with one line; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "level_data/assets_dir.h"
#include "level_data/level_data_error.h"
#include "level_data/level_file_reader.h"
#include "level_data/map_file_reader.h"

namespace {

const tanker::level_data::MapData& shippedMap() {
    static const tanker::level_data::MapData map =
        tanker::level_data::loadMapFile(tanker::level_data::levelsDir() / "map.json");
    return map;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string name = "level.json";
    try {
        const tanker::level_data::LevelData level =
            tanker::level_data::readLevelText(text, name, shippedMap());
        tanker::fuzz::require(level.file == name, "a level that does not know its file");
    } catch (const tanker::level_data::LevelDataError& e) {
        tanker::fuzz::requireOneLine(e.what(), name);
    }
    return 0;
}
