#include "app/game_main.h"

#include <cstdio>
#include <filesystem>

#include "app/options.h"
#include "backend/headless/headless_runner.h"
#include "platform/engine.h"

#ifdef TANKER_HAS_WINDOW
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
    if (!opt.headless && !windowUsable()) return 2;

    platform::EngineConfig config;
    config.dataDir = opt.dataDir ? std::filesystem::path(*opt.dataDir) : platform::defaultDataDir();
    platform::Engine engine(config);
    if (opt.logFile && !engine.log().openFile(*opt.logFile)) {
        std::fprintf(stderr, "tanker: cannot write the log file '%s'\n", opt.logFile->c_str());
        return 2;
    }
    // Until the game's scenes exist the loop runs an empty scene.
    engine.registerScene("Empty", [](platform::Scene&) {});
    engine.loadSceneNow("Empty");

#ifdef TANKER_HAS_WINDOW
    if (!opt.headless) {
        platform::sdl_gl::WindowOptions w;
        w.width = opt.windowWidth;
        w.height = opt.windowHeight;
        w.fullscreen = opt.fullscreen;
        w.mute = opt.mute;
        w.screenshotPath = opt.screenshot;
        w.frames = opt.frames;
        platform::sdl_gl::WindowRunner window;
        return window.run(engine, w);
    }
#endif
    platform::headless::HeadlessRunner runner(engine);
    runner.runUntilQuit(opt.frames ? *opt.frames : -1);
    return 0;
}

}  // namespace tanker::app
