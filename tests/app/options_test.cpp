#include "app/options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <fstream>

#include "app/game_main.h"

namespace {

using tanker::app::parseOptions;

TEST(Options, GoodCommandLines) {
    auto r = parseOptions({"--headless", "--data-dir", "/tmp/x", "--frames", "120", "--log", "run.log"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.frames, 120);
    EXPECT_EQ(*r.options.logFile, "run.log");
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
}

TEST(Options, BadCommandLinesGiveOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "12x"},
        {"--data-dir"}, {"--log"}, {"--data-dir", ""},
    };
    for (const auto& args : bad) {
        auto r = parseOptions(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        EXPECT_EQ(r.error.rfind("tanker: ", 0), 0u) << r.error;
    }
}

TEST(GameMain, BadOptionExitsWithTwo) { EXPECT_EQ(tanker::app::runGame({"--nope"}), 2); }

TEST(GameMain, HeadlessFramesRunAndWriteTheLog) {
    const auto dir = std::filesystem::temp_directory_path() / ("tanker-main-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto logFile = dir / "run.log";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(tanker::app::runGame({"--headless", "--frames", "30", "--data-dir", dir.string(), "--log",
                                    logFile.string()}),
              0);
    EXPECT_TRUE(std::filesystem::exists(logFile));
    std::filesystem::remove_all(dir);
}

}  // namespace
