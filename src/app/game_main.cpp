#include "app/game_main.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/run_autoplay.h"
#include "app/options.h"
#include "app/window_memory.h"
#include "backend/headless/headless_runner.h"
#include "level_data/assets_dir.h"
#include "level_data/game_world_data.h"
#include "level_data/level_data_error.h"
#include "platform/engine.h"
#include "scenes/game_scenes.h"

#ifdef TANKER_HAS_WINDOW
#include "backend/sdl_gl/sound_recorder.h"
#include "backend/sdl_gl/window_runner.h"
#endif

namespace tanker::app {

namespace {

// Checks that a window can be had before anything is loaded or saved.
bool windowUsable() {
#ifdef TANKER_HAS_WINDOW
    if (platform::sdl_gl::displayAvailable()) return true;
    std::fprintf(stderr, "tanker: no display to open a window on; run it with --headless\n");
#else
    std::fprintf(stderr, "tanker: this build has no window; run it with --headless\n");
#endif
    return false;
}

// The exit code of a run that ended with progress the disk never got: the player was told when
// saving failed, and whatever runs the game learns it here.
constexpr int kProgressNotSaved = 3;

int exitCode(platform::Engine& engine, int code) {
    if (code == 0 && engine.settings().hasUnsavedChanges()) return kProgressNotSaved;
    return code;
}

// A file the run will write: an existing one must be writable, a new one needs a folder that takes it.
// Empty when it can be written, else why not. Nothing is created or changed.
std::string whyNotWritable(const std::string& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path path(file);
    if (fs::is_directory(path, ec)) return "it is a folder";
    if (fs::exists(path, ec)) return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    if (!fs::is_directory(folder, ec)) return "no folder " + folder.string();
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? std::string() : std::strerror(errno);
}

// The level files are read before the engine exists, so a bad one leaves the saved settings untouched.
std::optional<level_data::GameWorldData> loadLevels() {
    try {
        return level_data::loadWorld(level_data::levelsDir());
    } catch (const level_data::LevelDataError& e) {
        std::fprintf(stderr, "tanker: %s\n", e.what());
    }
    return std::nullopt;
}

}  // namespace

std::shared_ptr<platform::UrlOpener> urlOpenerFor(bool window) {
    if (window) return std::make_shared<platform::SystemUrlOpener>();
    return std::make_shared<platform::RecordingUrlOpener>();
}

int runGame(const std::vector<std::string>& args) {
    const ParseResult parsed = parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }
    const Options& opt = parsed.options;
    if (opt.help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (opt.version) {
        std::printf("%s\n", versionLine().c_str());
        return 0;
    }
    // Files the run will write are checked first: a bad one is a bad command line, and nothing is touched.
    if (opt.logFile) {
        if (const std::string why = whyNotWritable(*opt.logFile); !why.empty()) {
            std::fprintf(stderr, "tanker: cannot write the log file '%s': %s\n", opt.logFile->c_str(),
                         why.c_str());
            return 2;
        }
    }
    if (opt.screenshot) {
        if (const std::string why = whyNotWritable(*opt.screenshot); !why.empty()) {
            std::fprintf(stderr, "tanker: cannot write the screenshot '%s': %s\n", opt.screenshot->c_str(),
                         why.c_str());
            return 2;
        }
    }
    if (!opt.headless && !windowUsable()) return 2;
#ifndef TANKER_HAS_WINDOW
    if (opt.recordSound) {
        std::fprintf(stderr, "tanker: this build has no sound; --record-sound needs the window build\n");
        return 2;
    }
#endif
    const std::optional<level_data::GameWorldData> world = loadLevels();
    if (!world) return 1;

    platform::EngineConfig config;
    config.dataDir = opt.dataDir ? std::filesystem::path(*opt.dataDir) : platform::defaultDataDir();
    // The log file is open before the saved settings are read, so their lines are in it too.
    if (opt.logFile) config.logFile = std::filesystem::path(*opt.logFile);
    config.echoProblems = !opt.quiet;
    config.echoPrefix = "tanker: ";
    platform::Engine engine(config);
    engine.app().setUrlOpener(urlOpenerFor(!opt.headless));
    if (opt.logFile && !engine.log().fileOpen()) {
        std::fprintf(stderr, "tanker: cannot write the log file '%s'\n", opt.logFile->c_str());
        return 2;
    }
    // The store's notices for the player, each once, on standard error as well as on screen.
    if (!opt.quiet) {
        engine.settings().setNoticeListener([](const platform::SaveNotice& notice) {
            std::fprintf(stderr, "tanker: %s\n", notice.text.c_str());
        });
    }

#ifdef TANKER_HAS_WINDOW
    // A headless run opens no sound at all unless it is asked to record.
    std::optional<platform::sdl_gl::SoundRecorder> recorder;
    if (opt.headless && opt.recordSound) {
        recorder.emplace(*opt.recordSound);
        if (!recorder->problem().empty()) {
            std::fprintf(stderr, "tanker: %s\n", recorder->problem().c_str());
            return 2;
        }
    }
    const auto record = [&](double seconds) {
        if (recorder) recorder->frame(engine, seconds);
    };
#else
    const auto record = [](double) {};
#endif

    if (opt.autoplay) {
        AutoplayOptions bot;
        bot.onlyLevel = opt.autoplayLevel;
        bot.afterFrame = record;
        const int code = runAutoplay(engine, *world, bot, [](const std::string& line) {
            std::fputs(line.c_str(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
        return exitCode(engine, code);
    }

    registerGameScenes(engine, *world);
    engine.loadSceneNow("MainMenu");
#ifdef TANKER_HAS_WINDOW
    if (!opt.headless) {
        // As the player last left it, unless the command line says otherwise.
        const WindowShape remembered = rememberedWindow(
            engine.settings(), WindowShape{opt.windowWidth, opt.windowHeight, opt.fullscreen});
        platform::sdl_gl::WindowOptions w;
        w.width = opt.windowGiven ? opt.windowWidth : remembered.width;
        w.height = opt.windowGiven ? opt.windowHeight : remembered.height;
        w.fullscreen = opt.fullscreen || (!opt.windowGiven && remembered.fullscreen);
        w.mute = opt.mute;
        w.screenshotPath = opt.screenshot;
        w.recordSound = opt.recordSound;
        w.screenshotFolder = *config.dataDir / "screenshots";
        w.frames = opt.frames;
        platform::SettingsStore& store = engine.settings();
        w.onWindowChanged = [&store](int width, int height, bool fullscreen) {
            rememberWindow(store, width, height, fullscreen);
        };
        platform::sdl_gl::WindowRunner window;
        const int code = window.run(engine, w);
        return exitCode(engine, code);
    }
#endif
    platform::headless::HeadlessRunner runner(engine);
    const std::int64_t frames = opt.frames ? *opt.frames : -1;
    for (std::int64_t n = 0; (frames < 0 || n < frames) && !engine.app().quitRequested(); ++n) {
        runner.runFrame();
        record(runner.frameTime());
    }
    engine.shutdown();
    return exitCode(engine, 0);
}

}  // namespace tanker::app
