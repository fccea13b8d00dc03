#include "level_data/level_data.h"

#include <algorithm>

namespace tanker::level_data {

std::vector<float> tankAlongChain(const LevelData& level) {
    const std::vector<Checkpoint>& chain = level.checkpoints;
    std::vector<float> tank{std::clamp(level.start.tank, 0.0f, 1.0f)};
    float now = tank.front();
    // One delivery's share: what was aboard at the last filling (or the start) over the deliveries
    // that follow it before the next.
    float share = 0.0f;
    auto shareFrom = [&](std::size_t first, float aboard) {
        std::size_t deliveries = 0;
        for (std::size_t i = first; i < chain.size() && chain[i].tank != TankChange::Fill; ++i)
            deliveries += chain[i].tank == TankChange::Deliver ? 1 : 0;
        return deliveries > 0 ? aboard / static_cast<float>(deliveries) : 0.0f;
    };
    share = shareFrom(0, now);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].tank == TankChange::Fill) {
            now = 1.0f;
            share = shareFrom(i + 1, now);
        } else if (chain[i].tank == TankChange::Deliver) {
            now = std::max(0.0f, now - share);
        }
        tank.push_back(now);
    }
    return tank;
}

}  // namespace tanker::level_data
