#pragma once
// The engine's log: plain text lines that tests can read back, optionally
// copied to stderr and to a file with their game time.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Error };

struct LogLine {
    double gameTime = 0.0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

class Log {
public:
    Log() = default;
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void info(std::string_view text);
    // Error lines carry an "error: " prefix so a reader can tell them apart.
    void error(std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    // Texts only, in order; what tests usually compare against.
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    std::size_t errorCount() const;
    void clear() { lines_.clear(); }

    // Where the game time for new lines comes from (the engine sets this).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void setEcho(bool toStderr) { echo_ = toStderr; }
    // Also append every line, with its game time, to this file. False when it cannot be opened.
    bool openFile(const std::string& path);
    // Keep at most this many lines in memory (the oldest go first); 0 keeps all.
    void setMemoryLimit(std::size_t maxLines) { memoryLimit_ = maxLines; }

private:
    void add(LogLevel level, std::string text);

    std::vector<LogLine> lines_;
    std::function<double()> clock_;
    bool echo_ = false;
    std::FILE* file_ = nullptr;
    std::size_t memoryLimit_ = 0;
};

}  // namespace platform
