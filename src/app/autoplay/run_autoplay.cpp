/*
 * Plays a whole bot session to its end: it sets up scenes, runner and bot, alternates one bot
 * decision with one engine frame, and reports the totals in a closing line. The loop ends when the
 * bot is done, the game quits or the frame limit is reached, and the last two count as an
 * abandoned run.
 */
#include "app/autoplay/run_autoplay.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/autoplay/autoplay_bot.h"
#include "backend/headless/headless_runner.h"
#include "game/state/coin_text.h"
#include "game/state/game_constants.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_names.h"

namespace tanker::app {

namespace {

// Eight levels of at most a few minutes each and their menus fit well inside two game hours.
constexpr std::int64_t kMaxFrames = 60LL * 60 * 60 * 2;

std::string fixed(double value, int decimals) {
    if (!std::isfinite(value)) return "n/a";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

}  // namespace

int runAutoplay(platform::Engine& engine, const level_data::GameWorldData& world,
                const AutoplayOptions& options, std::function<void(const std::string&)> out) {
    const auto wallStart = std::chrono::steady_clock::now();
    registerGameScenes(engine, world);
    engine.loadSceneNow(scene_names::kMainMenu);
    platform::headless::HeadlessRunner runner(engine, 1.0 / 60.0);
    // The bot gets its own copy of the callback, so this one can still be called for the summary
    // line.
    AutoplayBot bot(engine, world, options, out);
    std::int64_t frames = 0;
    while (!bot.done() && !engine.app().quitRequested()) {
        if (frames >= kMaxFrames) {
            bot.abandon("out of time after " + std::to_string(frames) + " frames");
            break;
        }
        bot.update();
        runner.runFrame();
        if (options.afterFrame) options.afterFrame(runner.frameTime());
        ++frames;
    }
    if (!bot.done()) bot.abandon("the game quit");
    // Game time and coins are read before the engine shuts down; the wall time is taken after it
    // and so includes the shutdown.
    const double gameTime = engine.time().time();
    const float coins = engine.settings().getFloat(GameConstants::currency, 0.0f);
    engine.shutdown();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    // 600 game seconds in 20 wall seconds give a speed of 30.0 x; a wall time of zero gives 0.0
    // instead of a division by zero.
    const std::string line = "autoplay: levels " + std::to_string(bot.levelsCompleted()) + "/" +
                             std::to_string(bot.levelsAsked()) + ", coins " + wholeNumberText(coins) +
                             ", game time " + fixed(gameTime, 1) + " s, wall time " + fixed(wall, 1) +
                             " s, speed " + fixed(wall > 0.0 ? gameTime / wall : 0.0, 1) + " x";
    if (out) out(line);
    return bot.exitCode();
}

}  // namespace tanker::app
