#pragma once
// The bot's run as lines of text, one per event, each stamped with game time:
// "[  123.45] level 3 complete, coins 1234".

#include <functional>
#include <string>
#include <vector>

namespace tanker::app {

class EventLog {
public:
    using Sink = std::function<void(const std::string&)>;

    explicit EventLog(Sink out) : out_(std::move(out)) {}

    void event(double gameTime, const std::string& text);
    const std::vector<std::string>& lines() const { return lines_; }

    // The stamp for a game time; a time that is not finite shows as "[     n/a]".
    static std::string stamp(double gameTime);

private:
    Sink out_;
    std::vector<std::string> lines_;
};

}  // namespace tanker::app
