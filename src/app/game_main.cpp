#include "app/game_main.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/options.h"
#include "backend/headless/headless_runner.h"
#include "platform/engine.h"

namespace tanker::app {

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
    if (!opt.headless) {
        std::fprintf(stderr, "tanker: this build has no window; run it with --headless\n");
        return 2;
    }

    platform::EngineConfig config;
    config.dataDir = opt.dataDir ? std::filesystem::path(*opt.dataDir) : platform::defaultDataDir();
    config.echoLog = false;
    platform::Engine engine(config);
    if (opt.logFile && !engine.log().openFile(*opt.logFile)) {
        std::fprintf(stderr, "tanker: cannot write the log file '%s'\n", opt.logFile->c_str());
        return 2;
    }
    // Until the game's scenes exist the loop runs an empty scene.
    engine.registerScene("Empty", [](platform::Scene&) {});
    engine.loadSceneNow("Empty");

    platform::headless::HeadlessRunner runner(engine);
    runner.runUntilQuit(opt.frames ? *opt.frames : -1);
    return 0;
}

}  // namespace tanker::app
