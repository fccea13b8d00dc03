#include "app/game_main.h"

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/autoplay/run_autoplay.h"
#include "app/options.h"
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
    platform::Engine engine(config);
    // The store's notices for the player, each once, on standard error as well as on screen.
    engine.settings().setNoticeListener([](const platform::SaveNotice& notice) {
        std::fprintf(stderr, "tanker: %s\n", notice.text.c_str());
    });
    if (opt.logFile && !engine.log().openFile(*opt.logFile)) {
        std::fprintf(stderr, "tanker: cannot write the log file '%s'\n", opt.logFile->c_str());
        return 2;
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
        platform::sdl_gl::WindowOptions w;
        w.width = opt.windowWidth;
        w.height = opt.windowHeight;
        w.fullscreen = opt.fullscreen;
        w.mute = opt.mute;
        w.screenshotPath = opt.screenshot;
        w.recordSound = opt.recordSound;
        w.frames = opt.frames;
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
