// The log: lines read back in order, errors told apart, a file copy with game time.

#include "platform/log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// A few lines are logged and then read back from memory, from stderr or from a file. Memory and
// file use the same text, with the level in front of an error, and the file adds the game time.
// Bare Log objects serve where no clock is needed; the file tests go through an engine, whose time
// stamps the lines. Paths on disk carry the process id, so test runs side by side do not share
// files.
TEST(LogTest, LinesReadBackInOrderWithErrorsPrefixed) {
    platform::Log log;
    log.info("first");
    log.error("broken");
    log.info("first");
    EXPECT_THAT(log.texts(), ElementsAre("first", "error: broken", "first"));
    EXPECT_EQ(log.lines()[1].level, platform::LogLevel::Error);
    EXPECT_EQ(log.lines()[0].level, platform::LogLevel::Info);
    EXPECT_EQ(log.count("first"), 2u);
    EXPECT_EQ(log.errorCount(), 1u);
    EXPECT_TRUE(log.contains("error: broken"));
    EXPECT_FALSE(log.contains("broken")) << "whole lines are compared";
    log.clear();
    EXPECT_TRUE(log.texts().empty());
}

// What reaches stderr at each echo setting: one row per setting, the same five lines logged each time.
TEST(LogTest, EchoSendsWhatItIsAskedForToStderrWithItsPrefix) {
    struct Case {
        platform::LogEcho echo;
        const char* stderrText;
    };
    // No row holds the errorAlreadyTold line: it is kept from stderr even at Everything.
    const Case cases[] = {
        {platform::LogEcho::Nothing, ""},
        {platform::LogEcho::Problems, "tanker: warning: thin\ntanker: error: broken\n"},
        {platform::LogEcho::Everything,
         "tanker: said\ntanker: warning: thin\ntanker: error: broken\ntanker: done\n"},
    };
    for (const Case& c : cases) {
        platform::Log log;
        log.setEcho(c.echo);
        log.setEchoPrefix("tanker: ");
        // Capturing has to begin before the first line and ends with GetCapturedStderr, so each
        // row sees its own output alone.
        testing::internal::CaptureStderr();
        log.info("said");
        log.warning("thin");
        log.error("broken");
        log.errorAlreadyTold("told on screen already");
        log.info("done");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.stderrText) << static_cast<int>(c.echo);
        EXPECT_EQ(log.errorCount(), 2u) << "a line told elsewhere is still in the log";
        EXPECT_EQ(log.warningCount(), 1u);
        EXPECT_TRUE(log.contains("error: told on screen already"));
    }
}

// The engine opens its log file before the saved settings, so what they say at the start is in it.
TEST(LogTest, TheEnginesLogFileHoldsTheSavedSettingsFirstLines) {
    const fs::path dir = fs::temp_directory_path() / ("tanker-logfirst-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the broken settings are on disk
    // before the engine looks for them.
    std::ofstream(dir / "settings.db") << "not a database";
    {
        platform::EngineConfig c;
        c.dataDir = dir;
        c.logFile = dir / "run.log";
        // Building the engine is enough to write the error; no start is needed. The block ends the
        // engine's life before its log file is read.
        platform::Engine engine(c);
        EXPECT_TRUE(engine.log().fileOpen());
    }
    std::ifstream in(dir / "run.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("error: settings: cannot read "), std::string::npos) << text.str();
    fs::remove_all(dir);
}

TEST(LogTest, MemoryLimitDropsTheOldestLines) {
    platform::Log log;
    log.setMemoryLimit(4);
    for (int i = 0; i < 10; ++i) log.info(std::to_string(i));
    // Ten lines go in and at most four may stay, with 9 last. The bound is not an equality, so the
    // log may drop several old lines at once.
    EXPECT_LE(log.lines().size(), 4u);
    EXPECT_EQ(log.lines().back().text, "9");
    for (std::size_t i = 1; i < log.lines().size(); ++i) {
        EXPECT_LT(std::stoi(log.lines()[i - 1].text), std::stoi(log.lines()[i].text));
    }
}

class LogFileTest : public testing_support::EngineFixture {
protected:
    // A file left by an earlier process with the same id could disturb the text compared, so it
    // goes first. Removing a file that is not there is no error.
    LogFileTest() {
        path_ = fs::temp_directory_path() / ("tanker-log-" + std::to_string(::getpid()) + ".txt");
        fs::remove(path_);
    }
    ~LogFileTest() override { fs::remove(path_); }
    // The log is still open when this reads the file, so the test also needs written lines to
    // reach it without a close.
    std::string fileText() const {
        std::ifstream in(path_);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path path_;
};

TEST_F(LogFileTest, FileCopyCarriesTheGameTimeOfEachLine) {
    ASSERT_TRUE(engine.log().openFile(path_.string()));
    start();
    engine.log().info("at start");
    runFor(0.5);
    engine.log().error("half a second in");
    EXPECT_EQ(fileText(), "[     0.000] at start\n[     0.500] error: half a second in\n");
    EXPECT_DOUBLE_EQ(engine.log().lines().back().gameTime, engine.time().time());
}

TEST_F(LogFileTest, FileThatCannotBeOpenedIsReported) {
    // Nothing exists at path_, so the folders below it are missing too and the open has to return
    // false.
    EXPECT_FALSE(engine.log().openFile((path_ / "no" / "such" / "dir.txt").string()));
    engine.log().info("still kept in memory");
    EXPECT_TRUE(engine.log().contains("still kept in memory"));
}

}  // namespace
