// Each mission level, played by the bot from a save on disk where it is the
// newest unlocked one, is won, and the progress and the reward reach the file;
// on the way the bot puts out level 7's side-task fire.
//
// Each level is minutes of game time: a few seconds in a Release build, about
// ten in a Debug one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/autoplay/run_autoplay.h"
#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/settings_store.h"
#include "support/scratch_folder.h"

namespace {

constexpr float kStartCoins = 100.0f;
constexpr float kLevelReward = 400.0f;
constexpr float kTank = 62.0f;
constexpr float kFullTankPrice = 100.0f;
constexpr float kHalfTankPrice = 50.0f;

const tanker::level_data::GameWorldData& world() {
    static const tanker::level_data::GameWorldData w =
        tanker::level_data::loadWorld(tanker::level_data::levelsDir());
    return w;
}

struct TempDir : testing_support::ScratchFolder {
    TempDir() : ScratchFolder("tanker-levels") {}
};

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

bool mentions(const std::string& line, const char* what) {
    return line.find(what) != std::string::npos;
}

// What the bot paid at fuel stops, from its own event lines.
float fuelBought(const std::vector<std::string>& lines) {
    float spent = 0.0f;
    for (const auto& l : lines) {
        if (mentions(l, "fuel stop: full tank")) spent += kFullTankPrice;
        if (mentions(l, "fuel stop: half tank")) spent += kHalfTankPrice;
    }
    return spent;
}

// The first line at or after `from` that mentions `what`; lines.size() when none does.
std::size_t lineWith(const std::vector<std::string>& lines, const std::string& what, std::size_t from = 0) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].find(what) != std::string::npos) return i;
    }
    return lines.size();
}

// Level 7's fires are a side task the bot puts out on its way; elsewhere a fire shares the first
// objective with the checkpoints and the bot follows the checkpoints.
void expectFiresHandled(int level, const std::vector<std::string>& lines) {
    const std::size_t complete = lineWith(lines, "level " + std::to_string(level) + " complete");
    if (level != 7) {
        EXPECT_EQ(lineWith(lines, "] spray "), lines.size()) << joined(lines);
        return;
    }
    const auto& fires = world().mission(level)->fires;
    ASSERT_FALSE(fires.empty());
    for (const auto& fire : fires) {
        const std::size_t spray = lineWith(lines, "] spray " + fire.id);
        const std::size_t out = lineWith(lines, "] fire out " + fire.id, spray);
        const std::size_t back = lineWith(lines, "] back in control after " + fire.id, out);
        EXPECT_LT(spray, out) << joined(lines);
        EXPECT_LT(out, back) << joined(lines);
        EXPECT_LT(back, complete) << joined(lines);
    }
}

class AutoplayLevelTest : public testing::TestWithParam<int> {};

TEST_P(AutoplayLevelTest, WinsTheNewestUnlockedLevelAndSavesTheRewardAndTheNextLevel) {
    const int level = GetParam();
    tanker::GameConstants::resetToInitialValues();
    TempDir dir;
    {
        platform::Log seedLog;
        platform::SettingsStore seed(seedLog, dir.path);
        seed.setInt(tanker::GameConstants::unlockedLevels, level);
        seed.setFloat(tanker::GameConstants::currency, kStartCoins);
        ASSERT_TRUE(seed.flush());
    }

    std::vector<std::string> lines;
    int code = -1;
    {
        platform::EngineConfig config;
        config.dataDir = dir.path;
        platform::Engine engine(config);
        tanker::app::AutoplayOptions options;
        options.onlyLevel = level;
        code = tanker::app::runAutoplay(engine, world(), options,
                                        [&](const std::string& line) { lines.push_back(line); });
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(code, 0) << joined(lines);
    EXPECT_TRUE(mentions(lines.back(), "autoplay: levels 1/1")) << lines.back();

    platform::Log readLog;
    const platform::SettingsStore saved(readLog, dir.path);
    EXPECT_EQ(saved.getInt(tanker::GameConstants::unlockedLevels, 0), level + 1);
    const float coins = saved.getFloat(tanker::GameConstants::currency, -1.0f);
    const float fuelLeft = coins - (kStartCoins - fuelBought(lines) + kLevelReward);
    EXPECT_GT(coins, kLevelReward) << lines.back();
    // The reward's extra is what the gauge showed: some fuel, never more than a tank.
    EXPECT_GT(fuelLeft, 0.0f) << "coins " << coins << "\n" << joined(lines);
    EXPECT_LE(fuelLeft, kTank) << "coins " << coins << "\n" << joined(lines);
    expectFiresHandled(level, lines);
    // The summary line: game time and coins of this level, for whoever reads the test log.
    std::cout << "level " << level << ": " << lines.back() << "\n";
}

std::string levelName(const testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(MissionLevels, AutoplayLevelTest, testing::Range(1, 9), levelName);

}  // namespace
