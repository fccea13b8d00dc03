/*
 * Builds one stamped line per event, keeps it in memory, then passes the same line to the sink if
 * one is set.
 */
#include "app/autoplay/event_log.h"

#include <cmath>
#include <cstdio>

namespace tanker::app {

std::string EventLog::stamp(double gameTime) {
    if (!std::isfinite(gameTime)) return "[     n/a]";
    char buf[48];
    std::snprintf(buf, sizeof buf, "[%8.2f]", gameTime);
    return buf;
}

void EventLog::event(double gameTime, const std::string& text) {
    std::string line = stamp(gameTime) + " " + text;
    lines_.push_back(line);
    if (out_) out_(line);
}

}  // namespace tanker::app
