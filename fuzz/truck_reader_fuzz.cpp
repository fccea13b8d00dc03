// Any bytes as the truck file: the reader either gives the four trucks or
// refuses with one line; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "level_data/level_data_error.h"
#include "level_data/truck_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string name = "trucks.json";
    try {
        const std::vector<tanker::level_data::TruckData> trucks =
            tanker::level_data::readTruckText(text, name);
        tanker::fuzz::require(trucks.size() == static_cast<std::size_t>(tanker::level_data::kTruckCount),
                              "a truck file read with other than four trucks");
    } catch (const tanker::level_data::LevelDataError& e) {
        tanker::fuzz::requireOneLine(e.what(), name);
    }
    return 0;
}
