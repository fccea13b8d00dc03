/*
 * Looks a truck up by its shop number, checking the range before turning it into a zero-based
 * index.
 */
#include "level_data/truck_data.h"

namespace tanker::level_data {

const TruckData* truckNumber(const std::vector<TruckData>& trucks, int truck) {
    if (truck < 1 || truck > kTruckCount || static_cast<std::size_t>(truck) > trucks.size()) return nullptr;
    return &trucks[static_cast<std::size_t>(truck - 1)];
}

}  // namespace tanker::level_data
