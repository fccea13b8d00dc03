#pragma once
// The command line of the `tanker` executable.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tanker::app {

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<std::string> dataDir;
    std::optional<std::int64_t> frames;
    std::optional<std::string> logFile;
    // Warnings and errors stay off standard error.
    bool quiet = false;
    // Window options. Without --window and --fullscreen the window opens as the player last left it.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowGiven = false;
    bool fullscreen = false;
    bool mute = false;
    std::optional<std::string> screenshot;
    // What would be heard, into a WAV file instead of the speakers.
    std::optional<std::string> recordSound;
    // The built-in bot plays the career (or one level).
    bool autoplay = false;
    std::optional<int> autoplayLevel;
};

struct ParseResult {
    Options options;
    // Empty when the command line is good; otherwise the one line to print.
    std::string error;
};

ParseResult parseOptions(const std::vector<std::string>& args);
std::string usage();
// "tanker 0.1": the name and this build's version.
std::string versionLine();

}  // namespace tanker::app
