// How the game starts and fails to start, run as a player runs it: the real
// executable under its own environment, its exit code and what it says on
// standard error. Each cause names itself in one line; a run that starts well
// says nothing; --quiet keeps warnings and errors off; --log holds the saved
// settings' own lines.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "backend/sdl_gl/window_runner.h"
#include "support/scratch_folder.h"

// Runs the built executable as a child process and compares its exit code and standard error with
// what is expected. A StartCase holds the arguments, the environment changes, an optional
// preparing step and the expected result. The parameterised test makes a scratch folder, prepares
// it, fills its path into the environment, calls run and checks the Outcome. run builds the
// child's argument and environment arrays, spawns it, waits, and reads standard error back from a
// file in that folder.
extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Outcome {
    // Stays -1 when the child could not be started; no process exits with that code, so the
    // comparison with the expected one fails.
    int code = -1;
    std::string err;
};

struct Folder : testing_support::ScratchFolder {
    Folder() : ScratchFolder("tanker-start") {}
};

// Reads in binary, so line ends arrive unchanged. A file that cannot be opened gives an empty
// string.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the executable with `args` and the environment changed by `env` (an empty value removes the
// variable); stdout is dropped, stderr kept.
Outcome run(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
            const fs::path& errFile) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        // Names listed in env are left out here and added below only if they have a value, so the
        // child never gets a variable twice. With DISPLAY mapped to an empty value, an entry
        // DISPLAY=:0 is skipped here and not put back.
        if (!env.count(name)) envStrings.push_back(entry);
    }
    for (const auto& [name, value] : env) {
        if (!value.empty()) envStrings.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    // The pointers lead into the strings' own buffers, so envStrings must be complete before this
    // loop and must live until the spawn. A later push_back could move the strings and leave the
    // pointers dangling.
    for (std::string& e : envStrings) envp.push_back(e.data());
    // posix_spawn finds the end of both arrays by their null pointer.
    envp.push_back(nullptr);
    std::vector<std::string> argStrings{TANKER_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStrings) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The file actions take effect in the child, so the test's own output streams stay as they
    // are.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = 0;
    Outcome out;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    // posix_spawn has finished with the actions once it returns, so they are released here, ahead
    // of both ways out.
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns an error number, 0 for success, instead of setting errno.
    if (spawned != 0) return out;
    int status = 0;
    while (waitpid(pid, &status, 0) == -1) {
    }
    // A child killed by a signal gets 128 plus the signal's number, as shells report it. An abort,
    // signal 6, gives 134, which no case expects.
    out.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    // Read only after the child has ended, so the text is complete.
    out.err = readText(errFile);
    return out;
}

struct StartCase {
    // Also becomes part of the test's name through the generator that closes the table, so it must
    // be unique and made of letters, digits or underscores.
    const char* name;
    // Given the case's own folder: the arguments and the environment.
    std::function<std::vector<std::string>(const fs::path&)> args;
    // An empty value removes the variable. @DIR@ in a value stands for the case's folder, which
    // does not exist yet when the table is built.
    std::map<std::string, std::string> env;
    int code;
    // What the one line on standard error begins with; empty: nothing is said.
    std::string says;
    // Runs after the data folder is made and before the program starts; cases that need nothing
    // leave it empty.
    std::function<void(const fs::path&)> prepare = {};
};

// GoogleTest finds this by the argument's type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<std::string> inFolder(const fs::path& dir, std::vector<std::string> more) {
    // The data folder lies in the case's own folder, so runs do not share saved settings. A small
    // frame count matters because run waits for the child without a time limit.
    more.insert(more.end(), {"--data-dir", (dir / "data").string(), "--mute", "--frames", "3"});
    return more;
}

// A fontconfig that knows no fonts at all.
void noFonts(const fs::path& dir) {
    // The configuration names a cache folder but no font folder, so fontconfig has nowhere to
    // look.
    std::ofstream(dir / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
           "<fontconfig><cachedir>"
        << (dir / "cache").string() << "</cachedir></fontconfig>\n";
}

class StartErrors : public testing::TestWithParam<StartCase> {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body, so without a display the headless cases are
        // skipped as well.
        if (!platform::sdl_gl::displayAvailable()) GTEST_SKIP() << "no display; run under Xvfb";
    }
};

TEST_P(StartErrors, EachCauseIsOneLineAndItsExitCode) {
    const StartCase& c = GetParam();
    Folder folder;
    // Must come before prepare: an ofstream creates a file but not its folder, and one case writes
    // data/settings.db.
    fs::create_directories(folder.path / "data");
    if (c.prepare) c.prepare(folder.path);
    // The parameter is const, so the marker is replaced in a copy.
    std::map<std::string, std::string> env = c.env;
    for (auto& [name, value] : env) {
        const std::string marker = "@DIR@";
        // Replaces the first marker in a value: @DIR@/fonts.conf becomes the path of fonts.conf in
        // this case's folder.
        if (const auto at = value.find(marker); at != std::string::npos)
            value.replace(at, marker.size(), folder.path.string());
    }
    const Outcome out = run(c.args(folder.path), env, folder.path / "stderr.txt");
    EXPECT_EQ(out.code, c.code) << out.err;
    if (c.says.empty()) {
        EXPECT_EQ(out.err, "");
    } else {
        // Searching backwards from position 0 can match only at the very start, so this is a
        // begins-with test, and what follows, such as a path, may vary.
        EXPECT_EQ(out.err.rfind(c.says, 0), 0u) << out.err;
        // Counts line ends, so the message must finish with one and no second line may follow.
        EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << "one line:\n" << out.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Causes, StartErrors,
    testing::Values(StartCase{"AGoodStart",
                              [](const fs::path& d) {
                                  // In this table 2 goes with refused options, output files that
                                  // cannot be written and a missing display, 1 with a window or
                                  // assets that fail, and 3 with a run that cannot save. A warning
                                  // alone leaves 0.
                                  return inFolder(d, {"--window", "640x360"});
                              },
                              {},
                              0,
                              ""},
                    StartCase{"AnUnknownOption",
                              [](const fs::path&) { return std::vector<std::string>{"--bogus"}; },
                              {},
                              2,
                              "tanker: unknown option '--bogus' (see --help)"},
                    StartCase{"AScreenshotWithoutAWindow",
                              [](const fs::path& d) {
                                  return inFolder(d, {"--headless", "--screenshot", "x.png"});
                              },
                              {},
                              2,
                              "tanker: --screenshot needs the window, not --headless"},
                    StartCase{"AScreenshotIntoNoFolder",
                              [](const fs::path& d) {
                                  // The folder "missing" is never made, so the file cannot be
                                  // created whatever the user's rights.
                                  return inFolder(d, {"--screenshot", (d / "missing" / "shot.png").string()});
                              },
                              {},
                              2,
                              "tanker: cannot write the screenshot '"},
                    StartCase{"ALogIntoNoFolder",
                              [](const fs::path& d) {
                                  return inFolder(d, {"--log", (d / "missing" / "run.log").string()});
                              },
                              {},
                              2,
                              "tanker: cannot write the log file '"},
                    StartCase{"NoDisplay",
                              [](const fs::path& d) { return inFolder(d, {}); },
                              {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
                              2,
                              "tanker: no display to open a window on; run it with --headless"},
                    StartCase{"AVideoDriverWithoutOpenGl",
                              [](const fs::path& d) { return inFolder(d, {}); },
                              {{"SDL_VIDEODRIVER", "dummy"}},
                              1,
                              "tanker: error: window: cannot open the window: "},
                    StartCase{"AnOpenGlTooOld",
                              [](const fs::path& d) { return inFolder(d, {}); },
                              {{"MESA_GL_VERSION_OVERRIDE", "3.0"}},
                              1,
                              "tanker: error: window: cannot make an OpenGL 3.3 core context"},
                    StartCase{"NoAssets",
                              [](const fs::path& d) { return inFolder(d, {"--headless"}); },
                              {{"TANKER_ASSETS", "@DIR@/no-assets"}},
                              1,
                              "tanker: map.json: cannot read "},
                    StartCase{"NoFonts",
                              [](const fs::path& d) {
                                  return inFolder(d, {"--window", "640x360"});
                              },
                              {{"FONTCONFIG_FILE", "@DIR@/fonts.conf"}},
                              0,
                              "tanker: warning: no font file found through fontconfig",
                              noFonts},
                    StartCase{"NoFontsQuietly",
                              [](const fs::path& d) {
                                  // The same setup as the case before, plus --quiet: the exit code
                                  // stays 0 and only the warning goes.
                                  return inFolder(d, {"--window", "640x360", "--quiet"});
                              },
                              {{"FONTCONFIG_FILE", "@DIR@/fonts.conf"}},
                              0,
                              "",
                              noFonts},
                    StartCase{"ADataFolderThatCannotBeMade",
                              [](const fs::path& d) {
                                  // Lists its options itself because inFolder would point at the
                                  // usable data folder. Here the path leads through "file", a
                                  // plain file, and no folder can be made beneath one.
                                  return std::vector<std::string>{
                                      "--headless", "--mute",     "--frames",
                                      "3",          "--data-dir", (d / "file" / "data").string()};
                              },
                              {},
                              3,
                              "tanker: Progress will not be saved this run: the folder ",
                              [](const fs::path& d) { std::ofstream(d / "file") << "a file, not a folder"; }},
                    StartCase{"ASavedFileThatCannotBeRead",
                              [](const fs::path& d) { return inFolder(d, {"--headless"}); },
                              {},
                              0,
                              "tanker: Saved progress could not be read and was kept aside as ",
                              [](const fs::path& d) {
                                  // Plain text where the database belongs; the run goes on and
                                  // still ends with 0.
                                  std::ofstream(d / "data" / "settings.db") << "not a database";
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// The log file is open before the saved settings are read: the store's own line about a file it had
// to keep aside is in it.
TEST(StartLog, TheLogHoldsWhatTheStoreSaidAtTheStart) {
    // This run is headless and stands outside the StartErrors fixture, so it needs no display and
    // is not skipped without one.
    Folder folder;
    fs::create_directories(folder.path / "data");
    std::ofstream(folder.path / "data" / "settings.db") << "not a database";
    const fs::path log = folder.path / "run.log";
    const Outcome out =
        run(inFolder(folder.path, {"--headless", "--log", log.string()}), {}, folder.path / "stderr.txt");
    EXPECT_EQ(out.code, 0) << out.err;
    const std::string text = readText(log);
    // Searches the whole log, since other lines may come before this one.
    EXPECT_NE(text.find("error: settings: cannot read "), std::string::npos) << text;
    EXPECT_EQ(std::count(out.err.begin(), out.err.end(), '\n'), 1) << "said once on stderr:\n" << out.err;
}

}  // namespace
