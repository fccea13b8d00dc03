#pragma once
// What the garage tells of a truck, worked out from the handling the truck
// file gives it: each line a name, the value in words and a share of the bar
// it fills (the best of the garage's trucks fills most of it; for fuel use
// the thriftiest does). Values that are not finite numbers read "-" and fill
// nothing.

#include <string>
#include <vector>

#include "level_data/truck_data.h"

namespace tanker::truck_stats {

struct Line {
    std::string name;
    std::string value;
    // 0..1; a line without a bar (the tank) has none.
    float share = 0.0f;
    bool bar = true;
};

std::vector<Line> linesFor(const level_data::TruckData& truck, float tankLitres);

}  // namespace tanker::truck_stats
