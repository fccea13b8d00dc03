#pragma once
// The engine's log: plain text lines that tests can read back, optionally
// copied to stderr and to a file with their game time. The game's executable
// copies warnings and errors to stderr unless asked to be quiet; a problem
// the player has already been told of some other way is logged as told, so
// stderr says it once.

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// What reaches stderr: nothing, warnings and errors, or every line.
enum class LogEcho { Nothing, Problems, Everything };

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
    // Warning and error lines carry a "warning: " or "error: " prefix so a reader can tell them apart.
    void warning(std::string_view text);
    void error(std::string_view text);
    // An error the player has already heard of (a notice on stderr and on screen): kept in the log and
    // its file, not echoed again.
    void errorAlreadyTold(std::string_view text);

    const std::vector<LogLine>& lines() const { return lines_; }
    // Texts only, in order; what tests usually compare against.
    std::vector<std::string> texts() const;
    bool contains(std::string_view text) const;
    std::size_t count(std::string_view text) const;
    std::size_t errorCount() const;
    std::size_t warningCount() const;
    void clear() { lines_.clear(); }

    // Where the game time for new lines comes from (the engine sets this).
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    void setEcho(bool toStderr) { echo_ = toStderr ? LogEcho::Everything : LogEcho::Nothing; }
    void setEcho(LogEcho echo) { echo_ = echo; }
    // Echoed lines begin with this (the program's name and a colon), so a terminal shows who speaks.
    void setEchoPrefix(std::string prefix) { echoPrefix_ = std::move(prefix); }
    // Also append every line, with its game time, to this file. False when it cannot be opened.
    bool openFile(const std::string& path);
    bool fileOpen() const { return file_ != nullptr; }
    // Keep at most this many lines in memory (the oldest go first); 0 keeps all.
    void setMemoryLimit(std::size_t maxLines) { memoryLimit_ = maxLines; }

private:
    void add(LogLevel level, std::string text, bool echo = true);

    std::vector<LogLine> lines_;
    std::function<double()> clock_;
    LogEcho echo_ = LogEcho::Nothing;
    std::string echoPrefix_;
    std::FILE* file_ = nullptr;
    std::size_t memoryLimit_ = 0;
};

}  // namespace platform
