/*
 * Turns a file into a JSON tree or one line of error. readJsonFile refuses folders, unreadable
 * files and oversized ones, then hands the bytes to parseJsonText, which parses them while
 * DuplicateFieldWatch listens to the parser's events. nlohmann's exceptions are caught by kind and
 * rewritten with the file name, plus a position where one can be found. The watch records a
 * repeated field instead of throwing, so parseJsonText has to ask it afterwards.
 */
#include "level_data/json_document.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "level_data/level_data_error.h"

namespace tanker::level_data {

namespace {

// Level files are a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u * 1024u * 1024u;

using Json = nlohmann::json;

// Follows the parser's events to know the path of the object being read, so
// that a repeated field can be named.
class DuplicateFieldWatch {
public:
    bool onEvent(Json::parse_event_t event, const Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                frames_.emplace_back().array = false;
                break;
            case Json::parse_event_t::array_start:
                frames_.emplace_back().array = true;
                break;
            case Json::parse_event_t::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                // insert reports false for a name this object already has; the test of found_
                // keeps the first repeat when there are several.
                if (!top.keys.insert(top.key).second && !found_) {
                    const std::string where = pathOfTop();
                    found_ = (where.empty() ? "" : where + ": ") + "field '" + top.key + "' appears twice";
                }
                break;
            }
            case Json::parse_event_t::object_end:
            case Json::parse_event_t::array_end:
                // The frame goes first, so that elementDone sees the parent and counts the closed
                // object or array as one of its elements.
                frames_.pop_back();
                elementDone();
                break;
            case Json::parse_event_t::value:
                elementDone();
                break;
        }
        // True tells the parser to keep the value; the watch observes and filters nothing.
        return true;
    }

    const std::optional<std::string>& found() const { return found_; }

private:
    // One open object or array. An array uses index, the position of the element being read; an
    // object uses key, the latest field name, and keys, the names met so far.
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        std::string key;
        std::set<std::string> keys;
    };

    // In [5, {...}] the 5 moves index to 1, so a repeat inside the object is reported at [1]. The
    // stack is empty once the root closes, hence the first test.
    void elementDone() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    // The path of the innermost open object, written as the readers write it: "checkpoints[1].cutscene".
    std::string pathOfTop() const {
        std::string path;
        // Stops short of the top frame: its key is the repeated field itself, which the message
        // names separately.
        for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            if (frame.array) {
                path += "[" + std::to_string(frame.index) + "]";
            } else {
                path += (path.empty() ? "" : ".") + frame.key;
            }
        }
        return path;
    }

    // Outermost container first, innermost last.
    std::vector<Frame> frames_;
    std::optional<std::string> found_;
};

// nlohmann's message after its "[json.exception...] parse error at ...: " prefix.
std::string parserDetail(const char* what) {
    const std::string message = what;
    const std::size_t bracket = message.find(']');
    // The search starts at the bracket that closes the exception's name; a message without a colon
    // is returned whole.
    const std::size_t colon = message.find(": ", bracket == std::string::npos ? 0 : bracket);
    return colon == std::string::npos ? message : message.substr(colon + 2);
}

std::string atPosition(std::string_view text, std::size_t offset) {
    const TextPosition at = textPositionAt(text, offset);
    return "line " + std::to_string(at.line) + ", column " + std::to_string(at.column);
}

// The parser reports a number too large for a double without a position; find the literal it quotes.
std::string overflowMessage(std::string_view text, const char* what) {
    const std::string message = what;
    const std::size_t open = message.find('\'');
    // A missing first quote passes npos on, so the one test of close below covers both quotes.
    const std::size_t close = open == std::string::npos ? open : message.find('\'', open + 1);
    if (close == std::string::npos) return "invalid JSON: " + parserDetail(what);
    // For a message ending in '1e999' the length close - open - 1 is 5, which leaves both quotes
    // out.
    const std::string literal = message.substr(open + 1, close - open - 1);
    const std::size_t offset = text.find(literal);
    const std::string where = offset == std::string_view::npos ? "" : atPosition(text, offset) + ": ";
    return where + "number " + literal + " is too large to be a finite number";
}

}  // namespace

TextPosition textPositionAt(std::string_view text, std::size_t offset) {
    // Clamping keeps the loop inside the text when the fault is the end of the input.
    if (offset > text.size()) offset = text.size();
    TextPosition at;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++at.line;
            lineStart = i + 1;
        }
    }
    at.column = offset - lineStart + 1;
    return at;
}

nlohmann::json parseJsonText(std::string_view text, const std::string& fileName) {
    DuplicateFieldWatch watch;
    Json document;
    try {
        document = Json::parse(text, [&watch](int, Json::parse_event_t event, Json& parsed) {
            return watch.onEvent(event, parsed);
        });
    } catch (const Json::parse_error& e) {
        // e.byte counts from 1 and names the last byte read: the one that broke the syntax.
        const std::size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        throw LevelDataError(fileName + ": " + atPosition(text, offset) +
                             ": invalid JSON: " + parserDetail(e.what()));
    } catch (const Json::out_of_range& e) {
        throw LevelDataError(fileName + ": " + overflowMessage(text, e.what()));
    } catch (const Json::exception& e) {
        throw LevelDataError(fileName + ": invalid JSON: " + parserDetail(e.what()));
    }
    // Reached only after a complete parse, so a syntax error later in the file is reported ahead
    // of a repeated field.
    if (watch.found()) throw LevelDataError(fileName + ": " + *watch.found());
    return document;
}

nlohmann::json readJsonFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    const std::string cannotRead = name + ": cannot read " + file.string() + ": ";
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) throw LevelDataError(cannotRead + "it is a folder");
    // file_size sets error afresh, so a missing file is reported here with the system's reason,
    // whatever is_directory left in it.
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error) throw LevelDataError(cannotRead + error.message());
    // Tested before reading, so an oversized file is never brought into memory; exactly 16 MiB
    // still passes.
    if (bytes > kMaxFileBytes)
        throw LevelDataError(name + ": the file is larger than 16 MiB, too large for a level");

    // The stream need not set errno when opening fails; clearing it keeps an older error from
    // being quoted as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw LevelDataError(cannotRead + (errno != 0 ? std::strerror(errno) : "cannot be opened"));
    std::ostringstream content;
    // An empty file sets the fail bit on content, not on in, so it goes on as empty text and the
    // parser rejects it.
    content << in.rdbuf();
    if (in.bad()) throw LevelDataError(cannotRead + "read error");
    return parseJsonText(content.str(), name);
}

}  // namespace tanker::level_data
