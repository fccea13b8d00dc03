/*
 * Checks which folder is chosen for the assets: a non-empty environment value first, then the
 * installed folder beside the executable, then the source tree's assets if the executable lies in
 * the build tree. The last two count only if they hold a levels folder. Each row of the table
 * becomes a scratch tree on disk, and its values are handed to chooseAssetsDir as arguments, so
 * those cases do not depend on the machine's own environment or installation. Two further tests
 * then ask the real build for its places and its shipped levels.
 */
#include "level_data/assets_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "level_data/level_data_error.h"

namespace tanker::level_data {
namespace {

namespace fs = std::filesystem;

// One lookup in a scratch tree under `root`: the source tree's assets are root/src/assets and the
// build tree is root/build, as in a checkout; an install lives in root/usr.
struct LookupCase {
    // Also used for the test's name and its scratch folder, so it must be unique and made of
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    const char* environment;            // $TANKER_ASSETS; null when unset
    const char* executable;             // relative to root; empty: not known
    std::vector<const char*> folders;   // made under root before the lookup
    const char* installedRelative;      // from the executable's folder
    std::optional<std::string> chosen;  // relative to root (or absolute); nullopt: nothing found
};

// As an example, usr/bin/tanker with ../share/tanker leads to usr/share/tanker. The build2 row
// guards against comparing paths as plain text, where "build" would match the start of "build2".
const LookupCase kLookups[] = {
    {"EnvironmentWinsEvenForAMissingFolder",
     "/elsewhere/assets",
     "usr/bin/tanker",
     {"usr/share/tanker/levels"},
     "../share/tanker",
     "/elsewhere/assets"},
    {"EmptyEnvironmentCountsAsUnset",
     "",
     "usr/bin/tanker",
     {"usr/share/tanker/levels"},
     "../share/tanker",
     "usr/share/tanker"},
    {"InstalledLayout",
     nullptr,
     "usr/bin/tanker",
     {"usr/share/tanker/levels"},
     "../share/tanker",
     "usr/share/tanker"},
    {"InstalledLayoutWithGamesFolders",
     nullptr,
     "usr/games/tanker",
     {"usr/share/games/tanker/levels"},
     "../share/games/tanker",
     "usr/share/games/tanker"},
    {"BuildTreeReadsTheSourceAssets",
     nullptr,
     "build/tests/scene_tests",
     {"src/assets/levels"},
     "../share/tanker",
     "src/assets"},
    {"InstalledFolderBeatsTheBuildTree",
     nullptr,
     "build/bin/tanker",
     {"build/share/tanker/levels", "src/assets/levels"},
     "../share/tanker",
     "build/share/tanker"},
    {"InstalledProgramNeverReachesTheSourceTree",
     nullptr,
     "usr/bin/tanker",
     {"src/assets/levels"},
     "../share/tanker",
     std::nullopt},
    {"FolderNamedLikeTheBuildTreeIsNotIt",
     nullptr,
     "build2/tanker",
     {"src/assets/levels"},
     "../share/tanker",
     std::nullopt},
    {"InstalledFolderWithoutLevelsIsNotTheAssets",
     nullptr,
     "usr/bin/tanker",
     {"usr/share/tanker"},
     "../share/tanker",
     std::nullopt},
    {"SourceAssetsWithoutLevelsAreNotTheAssets",
     nullptr,
     "build/tanker",
     {"src/assets"},
     "../share/tanker",
     std::nullopt},
    {"UnknownExecutable",
     nullptr,
     "",
     {"src/assets/levels", "usr/share/tanker/levels"},
     "../share/tanker",
     std::nullopt},
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside LookupCase.
// Without it a failing case is printed as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.name;
}

class AssetsLookup : public ::testing::TestWithParam<LookupCase> {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the case name
        // does so for the rows within one.
        root_ = fs::temp_directory_path() /
                ("tanker-assets-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // A run that was cut short leaves its tree behind, and a process id can come round again;
        // stray folders would change what the lookup finds.
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const char* folder : GetParam().folders) fs::create_directories(root_ / folder);
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path root_;
};

TEST_P(AssetsLookup, ChoosesTheFolderThatFits) {
    const LookupCase& c = GetParam();
    const AssetsPlaces places{c.installedRelative, root_ / "build", root_ / "src" / "assets"};
    // An unknown executable must be passed as an empty path. Joining root_ with an empty string
    // would give the root folder instead, which is not empty.
    const fs::path executable = *c.executable ? root_ / c.executable : fs::path();
    const auto chosen = chooseAssetsDir(c.environment, executable, places);
    if (!c.chosen) {
        // The message is evaluated only when the check fails, which is just when chosen holds a
        // value to read.
        EXPECT_FALSE(chosen.has_value()) << *chosen;
        return;
    }
    ASSERT_TRUE(chosen.has_value());
    // Paths are compared by their text and not on disk, so a result still containing "bin/.."
    // would not match.
    EXPECT_EQ(*chosen, root_ / *c.chosen);  // an absolute *c.chosen replaces root_
}

INSTANTIATE_TEST_SUITE_P(Places, AssetsLookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetsDir, FindsTheShippedLevelsFromThisTestProgram) {
    // Unless told otherwise, a test run reads the source tree's levels.
    if (std::getenv("TANKER_ASSETS") != nullptr) GTEST_SKIP() << "TANKER_ASSETS is set";
    EXPECT_TRUE(fs::exists(levelsDir() / "map.json")) << levelsDir();
}

TEST(AssetsDir, ThisBuildLooksBesideTheExecutableForTheInstalledFolder) {
    const AssetsPlaces places = builtInAssetsPlaces();
    // The place is joined to the executable's folder, and an absolute path would replace that
    // folder instead of extending it.
    EXPECT_TRUE(places.installedRelative.is_relative()) << places.installedRelative;
    EXPECT_EQ(places.installedRelative.filename(), "tanker");
    EXPECT_TRUE(fs::exists(places.sourceAssets / "levels" / "map.json")) << places.sourceAssets;
}

}  // namespace
}  // namespace tanker::level_data
