#include "level_data/assets_dir.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tanker::level_data {
namespace {

namespace fs = std::filesystem;

// A scratch folder tree: an install (root/bin/tanker beside root/assets) and a build tree
// (root/build/tests/scene_tests, two folders below root).
class AssetsDirChoice : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tanker-assets-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
        fs::create_directories(root_ / "build" / "tests");
    }
    void TearDown() override { fs::remove_all(root_); }

    void makeAssets() { fs::create_directories(root_ / "assets" / "levels"); }

    fs::path root_;
    const fs::path source_ = "/src/tanker/assets";
};

TEST_F(AssetsDirChoice, TheEnvironmentWinsEvenForAMissingFolder) {
    makeAssets();
    EXPECT_EQ(chooseAssetsDir("/elsewhere/assets", root_ / "bin" / "tanker", source_),
              fs::path("/elsewhere/assets"));
}

TEST_F(AssetsDirChoice, AnEmptyEnvironmentValueCountsAsUnset) {
    makeAssets();
    EXPECT_EQ(chooseAssetsDir("", root_ / "bin" / "tanker", source_), root_ / "assets");
}

TEST_F(AssetsDirChoice, FindsTheAssetsOfAnInstallOrABuildTree) {
    makeAssets();
    EXPECT_EQ(chooseAssetsDir(nullptr, root_ / "bin" / "tanker", source_), root_ / "assets");
    EXPECT_EQ(chooseAssetsDir(nullptr, root_ / "build" / "tests" / "scene_tests", source_), root_ / "assets");
}

TEST_F(AssetsDirChoice, AFolderWithoutLevelsIsNotTheAssets) {
    fs::create_directories(root_ / "assets");
    EXPECT_EQ(chooseAssetsDir(nullptr, root_ / "bin" / "tanker", source_), source_);
}

TEST_F(AssetsDirChoice, FallsBackToTheSourceTree) {
    EXPECT_EQ(chooseAssetsDir(nullptr, root_ / "bin" / "tanker", source_), source_);
    EXPECT_EQ(chooseAssetsDir(nullptr, fs::path(), source_), source_);
}

TEST(AssetsDir, FindsTheShippedLevelsFromThisTestProgram) {
    // Unless told otherwise, a test run reads the source tree's levels.
    if (std::getenv("TANKER_ASSETS") != nullptr) GTEST_SKIP() << "TANKER_ASSETS is set";
    EXPECT_TRUE(fs::exists(levelsDir() / "map.json")) << levelsDir();
}

}  // namespace
}  // namespace tanker::level_data
