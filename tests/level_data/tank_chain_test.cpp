// How full the tanker's tank is along a level's checkpoint chain: filled at a
// refinery or an oil station, less after each delivery (the deliveries after
// one filling share what it loaded), as the shipped levels and a made-up
// chain give it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_data/level_data.h"
#include "shipped_world.h"

namespace tanker::level_data::testing {
namespace {

struct ChainCase {
    int level;
    std::vector<float> tank;  // at the start, then after each checkpoint
};

void PrintTo(const ChainCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class ShippedTankChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ShippedTankChain, FollowsTheMission) {
    const ChainCase& c = GetParam();
    const LevelData& level = shippedWorld().missions[static_cast<std::size_t>(c.level - 1)];
    const std::vector<float> tank = tankAlongChain(level);
    ASSERT_EQ(tank.size(), level.checkpoints.size() + 1);
    ASSERT_EQ(tank.size(), c.tank.size());
    for (std::size_t i = 0; i < tank.size(); ++i) EXPECT_NEAR(tank[i], c.tank[i], 1e-5f) << "element " << i;
}

constexpr float kThird = 1.0f / 3.0f;
const ChainCase kShipped[] = {
    {1, {0.0f, 1.0f}},                            // fill up at the refinery
    {2, {1.0f, 0.5f, 0.0f}},                      // two pumps from a full tank
    {3, {1.0f, 2 * kThird, kThird, 0.0f}},        // three pumps
    {4, {0.0f, 1.0f, 0.0f}},                      // oil station to the north pump
    {5, {0.0f, 0.0f, 0.0f}},                      // drums on the rack, the tank stays empty
    {6, {0.0f, 1.0f, 0.0f}},                      // refinery to the ship
    {7, {1.0f, 2 * kThird, kThird, 0.0f}},        // three places
    {8, {0.0f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},  // fill, then four deliveries
};
INSTANTIATE_TEST_SUITE_P(Levels, ShippedTankChain, ::testing::ValuesIn(kShipped),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST(TankChain, DeliveriesShareWhatTheLastFillingLoadedAndPlainStopsChangeNothing) {
    LevelData level;
    level.start.tank = 0.5f;
    const TankChange chain[] = {TankChange::Deliver, TankChange::None, TankChange::Fill,
                                TankChange::Deliver, TankChange::None, TankChange::Deliver,
                                TankChange::Deliver, TankChange::Fill};
    for (TankChange t : chain) {
        Checkpoint c;
        c.tank = t;
        level.checkpoints.push_back(c);
    }
    const std::vector<float> expected{0.5f, 0.0f, 0.0f, 1.0f, 2 * kThird, 2 * kThird, kThird, 0.0f, 1.0f};
    const std::vector<float> tank = tankAlongChain(level);
    ASSERT_EQ(tank.size(), expected.size());
    for (std::size_t i = 0; i < tank.size(); ++i) EXPECT_NEAR(tank[i], expected[i], 1e-5f) << "element " << i;
}

}  // namespace
}  // namespace tanker::level_data::testing
