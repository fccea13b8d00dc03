#pragma once
// Reads trucks.json: exactly four trucks, each with its colours, its body and
// the handling values it changes, every one named and range-checked. The first
// fault throws a LevelDataError of one line ("trucks.json: trucks[2].handling:
// unknown field 'massx'").

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "level_data/truck_data.h"

namespace tanker::level_data {

std::vector<TruckData> loadTruckFile(const std::filesystem::path& file);
// The same for a file's text already in memory; `fileName` names it in messages.
std::vector<TruckData> readTruckText(std::string_view text, const std::string& fileName);

// A handling field the file may set and the range it keeps to.
struct HandlingField {
    std::string name;
    double min = 0.0;
    double max = 0.0;
};
// Every one, in the order the format documents them.
std::vector<HandlingField> truckHandlingFields();

}  // namespace tanker::level_data
