// Saved progress read back as the nearest sound value, and the file left as
// it is until a flush writes the key.

#include "game/state/saved_progress.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>

#include "game/state/game_constants.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

using tanker::GameConstants;
using Value = platform::SettingsStore::Value;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct LevelsCase {
    const char* name;
    // Either an int or a float, so that a key stored with the wrong type can be tried as well.
    std::optional<Value> stored;  // none: the key is absent
    int withDefaultZero;
    int withDefaultOne;
};

// Stored ints are clamped to 1 to 9, so 0 gives 1 and 10 gives 9. The default is not clamped: with
// an absent key or a float, a default of 0 comes back as 0.
const LevelsCase kLevelsCases[] = {
    {"Absent", std::nullopt, 0, 1},
    {"Sound", Value(4), 4, 4},
    {"AfterTheLastLevel", Value(9), 9, 9},
    {"Zero", Value(0), 1, 1},
    {"Negative", Value(-12), 1, 1},
    {"LowestInteger", Value(std::numeric_limits<int>::min()), 1, 1},
    {"BeyondTheLevels", Value(10), 9, 9},
    {"HighestInteger", Value(std::numeric_limits<int>::max()), 9, 9},
    {"AFloatReadsAsTheDefault", Value(3.0f), 0, 1},
};

class SavedUnlockedLevels : public testing::TestWithParam<LevelsCase> {};

TEST_P(SavedUnlockedLevels, AreClampedToOneToNine) {
    platform::Log log;
    platform::SettingsStore store(log);
    if (GetParam().stored) {
        // get_if returns null when the value holds the other type, so just one of the two writes
        // runs.
        if (const int* i = std::get_if<int>(&*GetParam().stored))
            store.setInt(GameConstants::unlockedLevels, *i);
        if (const float* f = std::get_if<float>(&*GetParam().stored))
            store.setFloat(GameConstants::unlockedLevels, *f);
    }
    // Reads the same store with two defaults; only the cases that fall back on the default give
    // different answers.
    EXPECT_EQ(tanker::savedUnlockedLevels(store, 0), GetParam().withDefaultZero);
    EXPECT_EQ(tanker::savedUnlockedLevels(store, 1), GetParam().withDefaultOne);
}

INSTANTIATE_TEST_SUITE_P(SavedProgress, SavedUnlockedLevels, testing::ValuesIn(kLevelsCases),
                         [](const testing::TestParamInfo<LevelsCase>& info) {
                             return std::string(info.param.name);
                         });

struct CoinsCase {
    const char* name;
    std::optional<float> stored;
    float read;
};

// Only non-finite amounts become 0. A negative amount such as -20 is finite and is returned
// unchanged, as is one near the top of the float range.
const CoinsCase kCoinsCases[] = {
    {"Absent", std::nullopt, 0.0f}, {"Fractions", 437.5f, 437.5f}, {"Negative", -20.0f, -20.0f},
    {"Largest", 3.4e38f, 3.4e38f},  {"NaN", kNaN, 0.0f},           {"Infinity", kInf, 0.0f},
    {"MinusInfinity", -kInf, 0.0f},
};

class SavedCoins : public testing::TestWithParam<CoinsCase> {};

TEST_P(SavedCoins, ThatAreNotFiniteReadAsNone) {
    platform::Log log;
    platform::SettingsStore store(log);
    // With no stored value the key stays absent, which must read as 0 as well.
    if (GetParam().stored) store.setFloat(GameConstants::currency, *GetParam().stored);
    EXPECT_EQ(tanker::savedCoins(store), GetParam().read);
}

INSTANTIATE_TEST_SUITE_P(SavedProgress, SavedCoins, testing::ValuesIn(kCoinsCases),
                         [](const testing::TestParamInfo<CoinsCase>& info) {
                             return std::string(info.param.name);
                         });

// Writes values that need correcting, reads them through the saved-progress functions with a
// second store, and compares the file byte for byte. The correction must exist only in the
// returned value.
TEST(SavedProgress, ReadingOutOfRangeValuesLeavesTheFileAsItIs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "tanker-progress-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, which is why pattern is a mutable string and
    // is turned into a path only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    platform::Log log;
    {
        // Lives in its own block, so it is gone before the file is read and the second store opens
        // the same directory.
        platform::SettingsStore writer(log, dir);
        writer.setInt(GameConstants::unlockedLevels, -4);
        writer.setFloat(GameConstants::currency, kNaN);
        ASSERT_TRUE(writer.flush());
    }
    // Opens the file anew on each call, in binary mode so that no byte is translated.
    auto bytes = [&] {
        std::ifstream in(dir / "settings.db", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string before = bytes();
    {
        platform::SettingsStore store(log, dir);
        EXPECT_EQ(tanker::savedUnlockedLevels(store, 1), 1);
        EXPECT_EQ(tanker::savedCoins(store), 0.0f);
        // A read that stored its corrected value would show up here as a pending change, and the
        // flush below would write it out.
        EXPECT_FALSE(store.hasUnsavedChanges());
        EXPECT_TRUE(store.flush());
        // The plain getters still return the stored -4 and NaN, although the functions above gave
        // 1 and 0.
        EXPECT_EQ(store.getInt(GameConstants::unlockedLevels), -4);
        EXPECT_TRUE(std::isnan(store.getFloat(GameConstants::currency)));
    }
    EXPECT_EQ(bytes(), before);
    std::filesystem::remove_all(dir);
}

}  // namespace
