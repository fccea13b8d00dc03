// Opening addresses safely, and quitting.

#include "platform/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/engine.h"
#include "support/engine_fixture.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct TempDir : testing_support::ScratchFolder {
    TempDir() : ScratchFolder("tanker-app") {}
};

// A file that cannot be opened gives an empty string and no error, so a missing output shows up as
// a failed comparison.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An opener stand-in: writes how many arguments it got, and the first, to a file.
fs::path writeScript(const fs::path& dir, const std::string& body) {
    const fs::path script = dir / "opener.sh";
    // The stream is a temporary and closes at the end of this statement, so the script is complete
    // on disk before anything runs it. The permissions set next include the execute bit, without
    // which it could not be started as a program.
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
}

TEST(ApplicationTest, SystemOpenerPassesTheAddressAsOneArgumentAndRunsNothingInIt) {
    TempDir dir;
    const fs::path out = dir.path / "args.txt";
    const fs::path script =
        writeScript(dir.path, "printf '%s\\n%s\\n' \"$#\" \"$1\" > '" + out.string() + "'");
    const fs::path pwned = dir.path / "pwned";
    // Full of characters a shell would act on: a semicolon, ${IFS}, $( ), backticks, a pipe and a
    // redirection. If a shell read the address, touch or the redirection would create the file
    // named in it. Handed over as a plain argument, it arrives whole and the script counts 1.
    const std::string url =
        "https://x.test/a;touch${IFS}" + pwned.string() + "&b=$(id)`id`|id>" + pwned.string();

    platform::Application app;
    app.setUrlOpener(std::make_shared<platform::SystemUrlOpener>(script.string()));
    ASSERT_TRUE(app.openUrl(url));
    EXPECT_EQ(readFile(out), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(pwned)) << "nothing in the address was run";
}

TEST(ApplicationTest, SystemOpenerReportsAFailingOrMissingProgram) {
    TempDir dir;
    // A program that starts but ends with a code other than 0 counts as a failure, just like one
    // that cannot be started.
    platform::SystemUrlOpener failing(writeScript(dir.path, "exit 3").string());
    EXPECT_FALSE(failing.open("https://x.test/"));
    platform::SystemUrlOpener missing((dir.path / "no-such-opener").string());
    EXPECT_FALSE(missing.open("https://x.test/"));
}

// An opener that stays running (a browser started in its place) does not hold the game up, and still gets
// the address as its one argument.
TEST(ApplicationTest, AnOpenerThatStaysRunningDoesNotHoldTheGameUp) {
    TempDir dir;
    const fs::path stop = dir.path / "stop";
    const fs::path out = dir.path / "args.txt";
    const fs::path script = writeScript(
        dir.path, "while [ ! -e '" + stop.string() +
                      "' ]; do sleep 0.05; done\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > '" + out.string() + "'");
    platform::SystemUrlOpener opener(script.string());
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(opener.open("https://x.test/page")) << "still running: taken as started";
    // The opener may wait up to kAnswerWait for an early failure; the 5 seconds on top leave room
    // for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started,
              platform::SystemUrlOpener::kAnswerWait + std::chrono::seconds(5));
    EXPECT_FALSE(fs::exists(out)) << "it was still waiting when the game went on";
    // Creating this file ends the script's loop. It has to come after the check above, or the
    // output might already be there.
    std::ofstream(stop) << "";
    // Looks up to 200 times, 25 ms apart, so it gives up after about 5 seconds.
    for (int i = 0; i < 200 && !fs::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    ASSERT_TRUE(fs::exists(out));
    // The shell creates the output file before printf has written to it, so the file can exist and
    // still be empty for a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(readFile(out), "1\nhttps://x.test/page\n");
}

TEST(ApplicationTest, OnlyWebAndStoreAddressesAreHandedOn) {
    struct Case {
        const char* url;
        bool opened;
    };
    // The scheme has to stand at the very start, so even a leading space is refused, and so is a
    // space or line break further in. An address such as --help could be taken by the opener for
    // an option.
    const Case cases[] = {
        {"https://example.test/page?a=1", true},
        {"http://example.test/", true},
        {"market://details?id=com.example.tanker", true},
        {"file:///etc/passwd", false},
        {"--help", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"ftp://example.test/", false},
        {"https ://example.test/", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--option", false},
        {" https://example.test/", false},
        {"mailto:someone@example.test", false},
    };
    for (const Case& c : cases) {
        platform::Application app;
        // A fresh recorder for each case, so its count is 1 or 0 for that address alone. A refused
        // address must not reach the opener at all; a false result by itself would not show that.
        auto recorder = std::make_shared<platform::RecordingUrlOpener>();
        app.setUrlOpener(recorder);
        EXPECT_EQ(app.openUrl(c.url), c.opened) << c.url;
        EXPECT_EQ(recorder->opened.size(), c.opened ? 1u : 0u) << c.url;
    }
}

class QuitTest : public testing_support::EngineFixture {};

TEST_F(QuitTest, QuitStopsTheRunnerAndShutdownSendsQuitHooksOnce) {
    // Counts live outside: shutdown destroys every object.
    struct Quitter : platform::Component {
        int* quits;
        int* updates;
        Quitter(int& q, int& u) : quits(&q), updates(&u) {}
        void onUpdate() override {
            // Asks to quit from inside the third update. That frame is still finished and counted,
            // so runUntilQuit returns 3, far below its limit of 100.
            if (++*updates == 3) engine().app().quit();
        }
        void onQuit() override { ++*quits; }
    };
    int quits = 0;
    int updates = 0;
    object("Q").addComponent<Quitter>(quits, updates);
    start();
    EXPECT_FALSE(engine.app().quitRequested());
    EXPECT_EQ(runner.runUntilQuit(100), 3);
    EXPECT_TRUE(engine.app().quitRequested());
    // The runner shuts the engine down itself before it returns, so the quit hook has run and the
    // scene is empty without a call from the test.
    EXPECT_TRUE(engine.isShutDown());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(scene().objectCount(), 0u);
    // A second shutdown and a frame after it must change nothing: the hook is not sent again and
    // no update runs.
    engine.shutdown();
    frame();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(updates, 3) << "no frames after shutdown";
}

}  // namespace
