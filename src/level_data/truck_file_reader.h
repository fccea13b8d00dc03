#pragma once
// Reads trucks.json: exactly four trucks, each with its colours, its body and
// the handling values it changes, every one named and range-checked. The first
// fault throws a LevelDataError of one line ("trucks.json: trucks[2].handling:
// unknown field 'massx'").

#include <filesystem>
#include <string>
#include <vector>

#include "level_data/truck_data.h"

namespace tanker::level_data {

std::vector<TruckData> loadTruckFile(const std::filesystem::path& file);

// A handling field the file may set and the range it keeps to.
struct HandlingField {
    std::string name;
    double min = 0.0;
    double max = 0.0;
};
// Every one, in the order the format documents them.
std::vector<HandlingField> truckHandlingFields();

}  // namespace tanker::level_data
