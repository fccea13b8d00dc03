/*
 * Stamps each line with the game time and sends it to up to three places: stderr, an optional file
 * and the list in memory. The public writers add a prefix by level and pass through one private
 * method, which decides about the echo; the counting methods see only lines still in memory.
 */
#include "platform/log.h"

#include <algorithm>

namespace platform {

Log::~Log() {
    if (file_) std::fclose(file_);
}

void Log::info(std::string_view text) {
    add(LogLevel::Info, std::string(text));
}

void Log::warning(std::string_view text) {
    add(LogLevel::Warning, "warning: " + std::string(text));
}

void Log::error(std::string_view text) {
    add(LogLevel::Error, "error: " + std::string(text));
}

void Log::errorAlreadyTold(std::string_view text) {
    add(LogLevel::Error, "error: " + std::string(text), false);
}

std::vector<std::string> Log::texts() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

// Compares whole lines, prefix included: a warning logged as "low" is found as "warning: low", not
// as "low".
std::size_t Log::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

std::size_t Log::errorCount() const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
}

std::size_t Log::warningCount() const {
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [](const LogLine& l) { return l.level == LogLevel::Warning; }));
}

bool Log::openFile(const std::string& path) {
    if (file_) std::fclose(file_);
    // Append mode keeps what the file already holds. On failure no file is open, as the earlier
    // one was closed first.
    file_ = std::fopen(path.c_str(), "a");
    return file_ != nullptr;
}

void Log::add(LogLevel level, std::string text, bool echo) {
    const double t = clock_ ? clock_() : 0.0;
    const bool echoed =
        echo && (echo_ == LogEcho::Everything || (echo_ == LogEcho::Problems && level != LogLevel::Info));
    if (echoed) {
        std::fprintf(stderr, "%s%s\n", echoPrefix_.c_str(), text.c_str());
        std::fflush(stderr);
    }
    if (file_) {
        std::fprintf(file_, "[%10.3f] %s\n", t, text.c_str());
        std::fflush(file_);
    }
    // Drops the older half at once rather than one line per call, as erasing from the front moves
    // all that remain. With a limit of 100, the 101st line removes 50 and leaves 51.
    if (memoryLimit_ != 0 && lines_.size() >= memoryLimit_) {
        lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(lines_.size() / 2));
    }
    lines_.push_back(LogLine{t, level, std::move(text)});
}

}  // namespace platform
