// The executable and the saved progress: what the store has to tell the player
// reaches standard error once, and a run that could not save its progress ends
// with a non-zero exit code, leaving the old file as it was.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "game/state/game_constants.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty data folder, so a settings file from one cannot affect another.
class SaveOutcomeTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tanker-save-outcome-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so pattern holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw, so a failed clean-up cannot fail the test.
        fs::remove_all(dir_, ec);
    }
    std::vector<std::string> args(const char* frames = "5") const {
        return {"--headless", "--frames", frames, "--data-dir", dir_.string()};
    }
    // Reads raw bytes, so two results are equal only if the files are. A file that cannot be
    // opened gives an empty string.
    static std::string readText(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::size_t occurrences(const std::string& text, const std::string& what) {
        std::size_t n = 0;
        // Moves on by one character after a match, so overlapping ones count too: "aa" is found
        // twice in "aaa".
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }

    fs::path dir_;
};

TEST_F(SaveOutcomeTest, AFileKeptAsideIsToldOnStandardErrorOnce) {
    std::ofstream(dir_ / "settings.db") << "these are not saved settings";
    testing::internal::CaptureStderr();
    const int code = tanker::app::runGame(args());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 0);
    std::vector<fs::path> aside;
    for (const auto& e : fs::directory_iterator(dir_)) {
        // The end of the name is not known beforehand, so the folder is searched by prefix.
        if (e.path().filename().string().rfind("settings.db.unreadable-", 0) == 0) aside.push_back(e.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    // Comparing the whole text shows both that the message came once and that nothing else was
    // printed.
    EXPECT_EQ(err,
              "tanker: Saved progress could not be read and was kept aside as " + aside[0].string() + ".\n");
    EXPECT_EQ(readText(aside[0]), "these are not saved settings");
}

TEST_F(SaveOutcomeTest, ARunThatSavesItsProgressSaysNothingAndExitsWithZero) {
    testing::internal::CaptureStderr();
    const int code = tanker::app::runGame(args());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(code, 0);
    platform::Log log;
    // Opens the file anew after the game has returned, so the 100 starting coins must have come
    // from disk.
    EXPECT_EQ(platform::SettingsStore(log, dir_).getFloat(tanker::GameConstants::currency), 100.0f);
}

TEST_F(SaveOutcomeTest, ARunUnderAFileSizeLimitEndsNonZeroAndKeepsTheOldFile) {
    {
        platform::Log log;
        platform::SettingsStore store(log, dir_);
        // A value a fresh save would not hold, so finding 4 again at the end proves the old
        // progress survived.
        store.setInt(tanker::GameConstants::unlockedLevels, 4);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = readText(dir_ / "settings.db");
    const fs::path errFile = dir_.parent_path() / (dir_.filename().string() + ".stderr");
    // The size limit applies to a whole process and its hard part cannot normally be raised again,
    // so only a child takes it on.
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Codes 90 and 91 mark a failed set-up, distinct from the game's own. _exit also keeps the
        // child from running the test program's exit handlers.
        if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(90);
        // No journal can be written: the main menu's first-run keys cannot reach the file.
        const rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
        _exit(tanker::app::runGame(args("30")));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const std::string err = readText(errFile);
    fs::remove(errFile);
    // Writing past the limit raises SIGXFSZ, which kills a process by default, so the game has to
    // survive that and end by itself.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << err;
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3) << err;
    // The run lasts 30 frames, yet the failure may be reported only once.
    EXPECT_EQ(occurrences(err, "tanker: Progress could not be saved ("), 1u) << err;
    EXPECT_EQ(occurrences(err, "\n"), 1u) << err;
    EXPECT_EQ(readText(dir_ / "settings.db"), before);
    platform::Log log;
    platform::SettingsStore after(log, dir_);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(after.getInt(tanker::GameConstants::unlockedLevels), 4);
}

}  // namespace
