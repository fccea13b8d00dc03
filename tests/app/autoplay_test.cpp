// The autoplay bot plays level 1 from a fresh save as a player would and wins
// it, and the same seed gives the same run line for line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/autoplay/run_autoplay.h"
#include "platform/engine.h"
#include "level_data/assets_dir.h"
#include "game/state/game_constants.h"

namespace {

// What one run leaves for the checks. The starting values are failures in themselves: a run that
// never got going shows exit code -1 and no unlocked level.
struct BotRun {
    int exitCode = -1;
    int unlocked = 0;
    float coins = 0.0f;
    std::vector<std::string> lines;
};

// The level data is loaded on the first call and kept for the life of the process, so the runs in
// this file share one read-only copy.
const tanker::level_data::GameWorldData& world() {
    static const tanker::level_data::GameWorldData w = tanker::level_data::loadWorld(tanker::level_data::levelsDir());
    return w;
}

// Plays one level in a new engine. GameConstants is process-wide and outlives an engine, so it is
// reset first; otherwise flags left by an earlier run would leak into this one and two runs with
// the same seed could differ.
BotRun playLevel(int level, std::uint64_t seed) {
    tanker::GameConstants::resetToInitialValues();
    BotRun run;
    platform::Engine engine;  // saved settings in memory: a fresh save
    tanker::app::AutoplayOptions options;
    options.onlyLevel = level;
    options.seed = seed;
    run.exitCode = tanker::app::runAutoplay(engine, world(), options,
                                            [&](const std::string& line) { run.lines.push_back(line); });
    // The settings live in this engine's memory, so they must be read before it goes out of scope
    // at the return.
    run.unlocked = engine.settings().getInt(tanker::GameConstants::unlockedLevels, 0);
    run.coins = engine.settings().getFloat(tanker::GameConstants::currency, 0.0f);
    return run;
}

// Level 1 takes minutes of game time; both tests share the first run.
const BotRun& firstRun() {
    // Whichever test asks first pays for the run. The level and seed must stay equal to those of
    // the replay below, or the line-by-line comparison loses its meaning.
    static const BotRun run = playLevel(1, 7);
    return run;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(AutoplayTest, CompletesLevelOneFromAFreshSave) {
    const BotRun& run = firstRun();
    EXPECT_EQ(run.exitCode, 0) << joined(run.lines);
    EXPECT_EQ(run.unlocked, 2);
    // A fresh save starts with 100 coins, so the win has to bring in more than the bot spent on
    // the way.
    EXPECT_GT(run.coins, 100.0f);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_NE(run.lines.back().find("autoplay: levels 1/1"), std::string::npos) << run.lines.back();
    bool completeLine = false;
    for (const auto& l : run.lines)
        completeLine = completeLine || l.find("] level 1 complete, coins ") != std::string::npos;
    EXPECT_TRUE(completeLine) << joined(run.lines);
}

TEST(AutoplayTest, TheSameSeedGivesTheSameEventsLineForLine) {
    const BotRun& a = firstRun();
    const BotRun b = playLevel(1, 7);
    // The summary line holds the wall time; every event line before it must match.
    ASSERT_GE(a.lines.size(), 2u);
    // Must stop the test on a mismatch, because the loop below indexes both lists by the length of
    // the first.
    ASSERT_EQ(a.lines.size(), b.lines.size()) << joined(a.lines) << "----\n" << joined(b.lines);
    // With 5 lines this compares indexes 0 to 3 and leaves out the last.
    for (std::size_t i = 0; i + 1 < a.lines.size(); ++i) EXPECT_EQ(a.lines[i], b.lines[i]) << "line " << i;
}

TEST(AutoplayTest, ALockedLevelEndsTheRunWithFailure) {
    tanker::GameConstants::resetToInitialValues();
    platform::Engine engine;
    tanker::app::AutoplayOptions options;
    // A fresh save has not unlocked level 5, so the bot is refused instead of playing.
    options.onlyLevel = 5;
    std::vector<std::string> lines;
    const int code = tanker::app::runAutoplay(engine, world(), options,
                                              [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(code, 1);
    ASSERT_GE(lines.size(), 2u);
    // The reason comes just before the closing summary; the size check above keeps this index from
    // wrapping below zero.
    EXPECT_NE(lines[lines.size() - 2].find("failed: level 5 is locked"), std::string::npos) << joined(lines);
    EXPECT_NE(lines.back().find("autoplay: levels 0/1"), std::string::npos) << lines.back();
}

}  // namespace

namespace {

TEST(AutoplayTest, PlaysTheWholeCareerFromAFreshSave) {
    tanker::GameConstants::resetToInitialValues();
    platform::Engine engine;
    std::vector<std::string> lines;
    // Default options name no single level, so the bot goes on through all eight.
    const int code = tanker::app::runAutoplay(engine, world(), tanker::app::AutoplayOptions{},
                                              [&](const std::string& line) {
                                                  lines.push_back(line);
                                              });
    EXPECT_EQ(code, 0) << joined(lines);
    // Winning level n unlocks n + 1, so after level 8 the stored number is 9, one past the last
    // level.
    EXPECT_EQ(engine.settings().getInt(tanker::GameConstants::unlockedLevels, 0), 9);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("autoplay: levels 8/8"), std::string::npos) << lines.back();
}

}  // namespace
