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
    auto w = parseOptions({"--window", "1920x1080", "--fullscreen", "--mute", "--screenshot", "shot.png"});
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.options.windowWidth, 1920);
    EXPECT_EQ(w.options.windowHeight, 1080);
    EXPECT_TRUE(w.options.fullscreen);
    EXPECT_TRUE(w.options.mute);
    EXPECT_EQ(*w.options.screenshot, "shot.png");
}

TEST(Options, BadCommandLinesGiveOneLine) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "12x"},
        {"--data-dir"}, {"--log"}, {"--data-dir", ""}, {"--window", "1280"}, {"--window", "0x720"},
        {"--window", "1280x720x3"}, {"--window", "x"}, {"--window", "99999x720"}, {"--screenshot"},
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
