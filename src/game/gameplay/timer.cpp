#include "game/gameplay/timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/gameplay/game_play_manager.h"
#include "game/state/float_text.h"
#include "game/state/game_constants.h"
#include "platform/engine.h"

namespace tanker {

namespace {

constexpr float kSecondsPerMinute = 60.0f;
// The label never shows 60 seconds.
constexpr float kLastSecond = 59.0f;
constexpr float kTimeOut = 1.0f;

// A whole number of at least `digits` digits. Rounds in floating point and prints the whole value,
// so no float ever goes through an integer conversion: a corrupt budget may be huge.
std::string wholeText(float value, int digits) {
    if (std::isnan(value)) value = 0.0f;
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double whole = std::round(static_cast<double>(value)) + 0.0;  // + 0.0: no "-0"
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%0*.0f", digits + (whole < 0 ? 1 : 0), whole);
    return buffer;
}

// Seconds of the countdown for a mission level; any other number gets the common budget.
float budgetFor(int level) {
    switch (level) {
        case 1:
            return 500.0f;
        case 8:
            return 700.0f;
        default:
            return 300.0f;
    }
}

// "m:ss", each part rounded to a whole number halfway away from zero.
std::string label(float minutes, float seconds) {
    return wholeText(minutes, 1) + ":" + wholeText(seconds, 2);
}

}  // namespace

void Timer::onStart() {
    gpm = engine().findObjectOfType<GamePlayManager>();
    startTimer(budgetFor(GameConstants::activeLevel));
}

void Timer::startTimer(float from) {
    if (!std::isfinite(from)) {
        log().error("Timer on '" + gameObject().name() + "': budget " + floatText(from) +
                    " is not a finite number of seconds; the countdown keeps " + floatText(timeLeft));
        return;
    }
    stop = false;
    timeLeft = from;
    onUpdate();
}

void Timer::onUpdate() {
    if (stop) return;
    timeLeft -= time().deltaTime();
    minutes = std::floor(timeLeft / kSecondsPerMinute);
    seconds = std::min(std::fmod(timeLeft, kSecondsPerMinute), kLastSecond);
    if (minutes < 0.0f) {
        stop = true;
        minutes = 0.0f;
        seconds = 0.0f;
    }
    text->text = label(minutes, seconds);
    if (timeLeft <= kTimeOut) gpm->failLevel(FailureCause::TimeUp);
}

}  // namespace tanker
