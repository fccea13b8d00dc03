/*
 * Checks the command line at two depths: parseOptions alone, which turns an argument list into
 * options or an error text, and runGame, which acts on the same arguments inside the test process
 * and returns the exit code. The parser tests touch no files. The runGame tests capture the output
 * streams or work in temporary folders named after the process id. The broken-asset cases also
 * point the TANKER_ASSETS environment variable at an altered copy of the level files and must put
 * it back, since later tests in the process would see the change.
 */
#include "app/options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/game_main.h"

namespace {

using tanker::app::parseOptions;

TEST(Options, GoodCommandLines) {
    auto r = parseOptions({"--headless", "--data-dir", "/tmp/x", "--frames", "120", "--log", "run.log"});
    // An empty error means success. It is asserted before the values are dereferenced, because a
    // refused command line may leave them unset.
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.dataDir, "/tmp/x");
    EXPECT_EQ(*r.options.frames, 120);
    EXPECT_EQ(*r.options.logFile, "run.log");
    EXPECT_TRUE(parseOptions({"--help"}).options.help);
    EXPECT_TRUE(parseOptions({"--version"}).options.version);
    EXPECT_FALSE(parseOptions({"--help"}).options.version);
    auto w = parseOptions({"--window", "1920x1080", "--fullscreen", "--mute", "--screenshot", "shot.png"});
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.options.windowWidth, 1920);
    EXPECT_EQ(w.options.windowHeight, 1080);
    EXPECT_TRUE(w.options.fullscreen);
    EXPECT_TRUE(w.options.mute);
    EXPECT_EQ(*w.options.screenshot, "shot.png");
    // Tells a size typed by the player from the default one, which the width and height alone
    // cannot show.
    EXPECT_TRUE(w.options.windowGiven);
    EXPECT_FALSE(parseOptions({"--fullscreen"}).options.windowGiven) << "the remembered size then";
    EXPECT_TRUE(parseOptions({"--quiet"}).options.quiet);
    EXPECT_FALSE(parseOptions({}).options.quiet);
    // Naming a level is enough to turn the bot on; --autoplay itself is not needed.
    auto a = parseOptions({"--headless", "--autoplay-level", "3"});
    ASSERT_EQ(a.error, "");
    EXPECT_TRUE(a.options.autoplay);
    EXPECT_EQ(*a.options.autoplayLevel, 3);
}

TEST(Options, BadCommandLinesGiveOneLine) {
    // Covers missing and empty values, numbers with a sign or trailing letters, and sizes that are
    // not two numbers in range. Options that clash are refused in either order, as with --headless
    // and --screenshot, and the bot is refused without --headless. Levels 0 and 9 lie just outside
    // the valid 1 to 8.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--frames", "12x"},
        {"--data-dir"},
        {"--log"},
        {"--data-dir", ""},
        {"--window", "1280"},
        {"--window", "0x720"},
        {"--window", "1280x720x3"},
        {"--window", "x"},
        {"--window", "99999x720"},
        {"--screenshot"},
        {"--headless", "--screenshot", "shot.png"},
        {"--screenshot", "shot.png", "--headless"},
        {"--autoplay"},
        {"--headless", "--autoplay-level", "9"},
        {"--headless", "--autoplay-level", "0"},
        {"--headless", "--autoplay-level"},
    };
    for (const auto& args : bad) {
        auto r = parseOptions(args);
        EXPECT_FALSE(r.error.empty()) << args[0];
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        EXPECT_EQ(r.error.rfind("tanker: ", 0), 0u) << r.error;
    }
}

TEST(GameMain, VersionPrintsOneLineWithTheProjectVersion) {
    testing::internal::CaptureStdout();
    const int code = tanker::app::runGame({"--version"});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    // The literals are joined at compile time, so TANKER_VERSION has to be a string literal.
    EXPECT_EQ(out, "tanker " TANKER_VERSION "\n");
    EXPECT_NE(std::string(TANKER_VERSION).find('.'), std::string::npos) << TANKER_VERSION;
}

TEST(GameMain, AWindowOpensLinksInTheBrowserAndAHeadlessRunOnlyRecordsThem) {
    // The cast gives null for any other opener type, so the choice is checked without opening a
    // link.
    EXPECT_NE(dynamic_cast<platform::SystemUrlOpener*>(tanker::app::urlOpenerFor(true).get()), nullptr);
    EXPECT_NE(dynamic_cast<platform::RecordingUrlOpener*>(tanker::app::urlOpenerFor(false).get()), nullptr);
}

TEST(GameMain, BadOptionExitsWithTwo) {
    // Code 2 is kept for a bad command line, apart from the 3 of a run that could not save.
    EXPECT_EQ(tanker::app::runGame({"--nope"}), 2);
}

TEST(GameMain, HeadlessFramesRunAndWriteTheLog) {
    const auto dir = std::filesystem::temp_directory_path() / ("tanker-main-" + std::to_string(::getpid()));
    // A crashed earlier process with the same id may have left its folder behind.
    std::filesystem::remove_all(dir);
    const auto logFile = dir / "run.log";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(tanker::app::runGame(
                  {"--headless", "--frames", "30", "--data-dir", dir.string(), "--log", logFile.string()}),
              0);
    EXPECT_TRUE(std::filesystem::exists(logFile));
    std::filesystem::remove_all(dir);
}

// A broken data file stops the game with one line before anything is saved.
struct BrokenAsset {
    // Used both in the scratch folder's name and as the test's name, so it must be unique and hold
    // only letters, digits or underscores.
    const char* name;
    const char* file;     // in assets/levels/, written over a copy of the shipped files
    const char* content;  // nullptr: the file is missing
};

class GameMainBrokenAssets : public ::testing::TestWithParam<BrokenAsset> {};

TEST_P(GameMainBrokenAssets, ExitNonZeroWithOneLineAndLeaveTheSettingsAlone) {
    const BrokenAsset& c = GetParam();
    const auto dir = std::filesystem::temp_directory_path() /
                     ("tanker-badassets-" + std::to_string(::getpid()) + "-" + c.name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "assets");
    std::filesystem::create_directories(dir / "data");
    // Starts from the real level files, so the one changed below is the only possible cause of the
    // failure.
    std::filesystem::copy(std::filesystem::path(TANKER_SOURCE_DIR) / "assets" / "levels",
                          dir / "assets" / "levels");
    if (c.content) {
        // The unnamed stream closes at the end of the statement, so the content is on disk before
        // the game reads it.
        std::ofstream(dir / "assets" / "levels" / c.file, std::ios::trunc) << c.content;
    } else {
        std::filesystem::remove(dir / "assets" / "levels" / c.file);
    }
    const char* old = std::getenv("TANKER_ASSETS");
    // Copied now, because the pointer from getenv may no longer be valid once setenv changes the
    // variable.
    const std::string saved = old ? old : "";
    ::setenv("TANKER_ASSETS", (dir / "assets").c_str(), 1);
    testing::internal::CaptureStderr();
    const int code =
        tanker::app::runGame({"--headless", "--frames", "5", "--data-dir", (dir / "data").string()});
    const std::string err = testing::internal::GetCapturedStderr();
    // A variable that was unset must become unset again, not empty.
    if (old) {
        ::setenv("TANKER_ASSETS", saved.c_str(), 1);
    } else {
        ::unsetenv("TANKER_ASSETS");
    }
    EXPECT_NE(code, 0);
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // No settings file may appear, which shows that the level data is checked before progress is
    // written.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "settings.db"));
    std::filesystem::remove_all(dir);
}

// One file is not valid JSON, with its doubled comma; one is valid JSON but lists no trucks; two
// are missing.
INSTANTIATE_TEST_SUITE_P(Files, GameMainBrokenAssets,
                         ::testing::Values(BrokenAsset{"Map", "map.json", "{ \"roads\": [ 1, 2,, ] }"},
                                           BrokenAsset{"Trucks", "trucks.json",
                                                       "{\"format\": 1, \"trucks\": []}"},
                                           // The town's and the trucks' looks come from these files too.
                                           BrokenAsset{"MissingTrucks", "trucks.json", nullptr},
                                           BrokenAsset{"MissingMap", "map.json", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
