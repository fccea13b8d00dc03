/*
 * Turns a parsed JSON tree into checked C++ values. A JsonReader is a view of one node: at, find
 * and elements step down to children and extend the path, and the value methods check type and
 * range before returning. Faults end in fail, which throws with the file name and that path, so
 * code after a failed check does not run. Views point into the tree and at the file name, so both
 * must outlive them.
 */
#include "level_data/json_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "level_data/level_data_error.h"

namespace tanker::level_data {

namespace {

// Accepted by expectFields in any object without being listed, provided it holds a string.
constexpr std::string_view kNoteField = "note";

// Returns -1 for anything else, which colour uses as its validity test before it computes with the
// digits.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Cuts text over 40 bytes, so a huge value cannot swamp a one-line message.
std::string quoted(const std::string& text) {
    constexpr std::size_t kShown = 40;
    return "'" + (text.size() > kShown ? text.substr(0, kShown) + "..." : text) + "'";
}

}  // namespace

void expectFormat(const JsonReader& root, int format) {
    const JsonReader field = root.at("format");
    // The wide range lets another plausible version through to the clearer message below instead
    // of a range error.
    const int version = field.integer(0, 1000000);
    if (version != format) {
        field.fail("this game reads format " + std::to_string(format) + ", not " + std::to_string(version));
    }
}

// %g keeps six significant digits and drops trailing zeros: 2.50 shows as 2.5 and 1000000 as
// 1e+06.
std::string formatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

JsonReader::JsonReader(const nlohmann::json& value, const std::string& file, std::string path)
    : value_(&value), file_(&file), path_(std::move(path)) {}

// The root has an empty path, so its faults show the file name alone.
void JsonReader::fail(const std::string& what) const {
    throw LevelDataError(*file_ + ": " + (path_.empty() ? "" : path_ + ": ") + what);
}

std::string JsonReader::typeName() const {
    switch (value_->type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        // Covers nlohmann's separate signed, unsigned and floating kinds.
        default:
            return "a number";
    }
}

void JsonReader::expectFields(std::initializer_list<std::string_view> allowed) const {
    expectFields(std::span<const std::string_view>(allowed.begin(), allowed.size()));
}

void JsonReader::expectFields(std::span<const std::string_view> allowed) const {
    if (!value_->is_object()) fail("expected an object, got " + typeName());
    for (const auto& [key, value] : value_->items()) {
        if (key == kNoteField) {
            if (!value.is_string()) child(key).fail("expected a string, got " + child(key).typeName());
            continue;
        }
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            fail("unknown field " + quoted(key));
    }
}

// Unlike find, answers false instead of failing when the value is not an object.
bool JsonReader::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

// The key must exist: nlohmann's const operator[] does not handle a missing one. The callers here
// test contains first or take the key from the object itself. Below "checkpoints[1]" the key
// "cutscene" gives "checkpoints[1].cutscene".
JsonReader JsonReader::child(std::string_view key) const {
    return JsonReader((*value_)[std::string(key)], *file_,
                      path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

JsonReader JsonReader::at(std::string_view key) const {
    if (!value_->is_object()) fail("expected an object, got " + typeName());
    if (!value_->contains(key)) fail("missing field '" + std::string(key) + "'");
    return child(key);
}

// A field written as null counts as present, so it meets the type checks instead of passing for an
// absent one.
std::optional<JsonReader> JsonReader::find(std::string_view key) const {
    if (!value_->is_object()) fail("expected an object, got " + typeName());
    if (!value_->contains(key)) return std::nullopt;
    return child(key);
}

std::vector<JsonReader> JsonReader::elements(std::size_t minCount, std::size_t maxCount) const {
    if (!value_->is_array()) fail("expected an array, got " + typeName());
    const std::size_t count = value_->size();
    if (count < minCount)
        fail("expected at least " + std::to_string(minCount) + " entries, got " + std::to_string(count));
    if (count > maxCount)
        fail("expected at most " + std::to_string(maxCount) + " entries, got " + std::to_string(count));
    std::vector<JsonReader> result;
    result.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each element's path gets its index from 0, so the second of "checkpoints" is
        // "checkpoints[1]".
        result.emplace_back((*value_)[i], *file_, path_ + "[" + std::to_string(i) + "]");
    }
    return result;
}

std::string JsonReader::text() const {
    if (!value_->is_string()) fail("expected a string, got " + typeName());
    return value_->get<std::string>();
}

std::string JsonReader::id() const {
    const std::string value = text();
    const bool valid =
        !value.empty() && value.size() <= 64 && std::all_of(value.begin(), value.end(), [](char c) {
            // Plain ranges admit ASCII alone and ignore the locale, so an accented letter is
            // refused.
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                   c == '-';
        });
    if (!valid) fail(quoted(value) + " is not an id (1 to 64 letters, digits, '_' or '-')");
    return value;
}

bool JsonReader::boolean() const {
    if (!value_->is_boolean()) fail("expected true or false, got " + typeName());
    return value_->get<bool>();
}

double JsonReader::number(double min, double max) const {
    if (!value_->is_number()) fail("expected a number, got " + typeName());
    const double value = value_->get<double>();
    // NaN has to be stopped here, since both comparisons below are false for it. The bounds
    // themselves are accepted.
    if (!std::isfinite(value)) fail("expected a finite number");
    if (value < min || value > max) {
        fail(formatNumber(value) + " is out of range (from " + formatNumber(min) + " to " +
             formatNumber(max) + ")");
    }
    return value;
}

// Goes by how nlohmann stores the literal: 3.0 and 1e3 are floats and are refused, as is a whole
// number too big for 64 bits, which also becomes a float.
int JsonReader::integer(int min, int max) const {
    if (value_->is_number_float())
        fail("expected a whole number, got " + formatNumber(value_->get<double>()));
    if (!value_->is_number()) fail("expected a whole number, got " + typeName());
    // Compare as wide integers first: a value beyond int must not be narrowed.
    const auto outOfRange = [&](const std::string& shown) {
        fail(shown + " is out of range (from " + std::to_string(min) + " to " + std::to_string(max) + ")");
    };
    // The parser stores whole numbers from zero up as unsigned and negative ones as signed, so the
    // two need separate comparisons.
    if (value_->is_number_unsigned()) {
        const std::uint64_t value = value_->get<std::uint64_t>();
        // The sign tests guard the casts. With min -5, an unguarded cast would make it a huge
        // unsigned number and refuse 3; with a negative max, no unsigned value can fit.
        if (max < 0 || value > static_cast<std::uint64_t>(max) ||
            (min > 0 && value < static_cast<std::uint64_t>(min))) {
            outOfRange(std::to_string(value));
        }
        return static_cast<int>(value);
    }
    const std::int64_t value = value_->get<std::int64_t>();
    if (value < min || value > max) outOfRange(std::to_string(value));
    return static_cast<int>(value);
}

// Checks type, count and finiteness across the whole array, using the full range of double so that
// no finite value is refused.
std::vector<double> JsonReader::finiteNumbers(std::size_t count) const {
    const std::string expected = "expected an array of " + std::to_string(count) + " numbers";
    if (!value_->is_array()) fail(expected + ", got " + typeName());
    if (value_->size() != count) fail(expected + ", got " + std::to_string(value_->size()) + " entries");
    std::vector<double> values;
    for (const JsonReader& element : elements()) {
        values.push_back(
            element.number(-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()));
    }
    return values;
}

std::vector<float> JsonReader::numbers(std::size_t count, float min, float max) const {
    // Called for its checks, with the result dropped: a wrong count or a non-number anywhere is
    // reported before any range fault. For [500, "x"] with limits 0 to 100, the message is about
    // [1], not [0].
    finiteNumbers(count);
    std::vector<float> values;
    for (const JsonReader& element : elements()) values.push_back(element.real(min, max));
    return values;
}

platform::Vec2 JsonReader::vec2(float min, float max) const {
    // numbers has thrown unless there are exactly two entries, so both indexes exist; vec3 relies
    // on the same rule.
    const std::vector<float> v = numbers(2, min, max);
    return {v[0], v[1]};
}

platform::Vec3 JsonReader::vec3(float min, float max) const {
    const std::vector<float> v = numbers(3, min, max);
    return {v[0], v[1], v[2]};
}

platform::Vec3 JsonReader::colour() const {
    const std::string value = value_->is_string() ? value_->get<std::string>() : std::string();
    // Length is tested before value[0] is read, and a value that is not a string fails here too,
    // sharing the error below.
    const bool valid = value.size() == 7 && value[0] == '#' &&
                       std::all_of(value.begin() + 1, value.end(), [](char c) { return hexDigit(c) >= 0; });
    if (!valid) {
        fail("expected a colour \"#rrggbb\", got " + (value_->is_string() ? quoted(value) : typeName()));
    }
    // Reads the two digits starting at `at`. For "#ff8000", ff is 15 * 16 + 15 = 255, giving 1.0;
    // 80 is 128, giving about 0.502; 00 gives 0.
    auto channel = [&](std::size_t at) {
        return static_cast<float>(hexDigit(value[at]) * 16 + hexDigit(value[at + 1])) / 255.0f;
    };
    return {channel(1), channel(3), channel(5)};
}

}  // namespace tanker::level_data
