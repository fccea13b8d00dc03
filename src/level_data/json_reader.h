#pragma once
// A view of one value in a parsed level file that knows where it sits
// ("checkpoints[1].position"), so every typed read can fail with one line:
// "level3.json: checkpoints[1]: missing field 'position'". Numbers are
// range-checked before they become floats, so nothing huge or non-finite
// reaches the game.

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace tanker::level_data {

class JsonReader {
public:
    // `file` names the file in messages and must outlive the reader and every reader made from it.
    JsonReader(const nlohmann::json& value, const std::string& file, std::string path = {});

    const std::string& path() const { return path_; }
    const std::string& file() const { return *file_; }
    const nlohmann::json& json() const { return *value_; }

    // Throws LevelDataError: "<file>: <path>: <what>".
    [[noreturn]] void fail(const std::string& what) const;

    // Objects. expectFields fails unless this is an object whose fields are all in `allowed`;
    // a "note" field, free text for people editing the file, is always allowed.
    void expectFields(std::initializer_list<std::string_view> allowed) const;
    void expectFields(std::span<const std::string_view> allowed) const;
    bool has(std::string_view key) const;
    JsonReader at(std::string_view key) const;  // a required field
    std::optional<JsonReader> find(std::string_view key) const;

    // Arrays.
    std::vector<JsonReader> elements(std::size_t minCount = 0,
                                     std::size_t maxCount = std::numeric_limits<std::size_t>::max()) const;

    // Values.
    std::string text() const;
    // Letters, digits, '_' and '-', 1 to 64 of them.
    std::string id() const;
    bool boolean() const;
    double number(double min, double max) const;
    float real(float min, float max) const { return static_cast<float>(number(min, max)); }
    int integer(int min, int max) const;
    platform::Vec2 vec2(float min, float max) const;
    platform::Vec3 vec3(float min, float max) const;
    // An array of exactly `count` finite numbers, not yet range-checked.
    std::vector<double> finiteNumbers(std::size_t count) const;
    // "#rrggbb", as 0..1 per channel.
    platform::Vec3 colour() const;

    // "a string", "an array", ... for messages.
    std::string typeName() const;

private:
    std::vector<float> numbers(std::size_t count, float min, float max) const;
    JsonReader child(std::string_view key) const;

    const nlohmann::json* value_;
    const std::string* file_;
    std::string path_;
};

// Fails at the root's "format" unless it is `format`, the one this game reads.
void expectFormat(const JsonReader& root, int format);

// A number as messages show it: "12", "2.5", "1e+30".
std::string formatNumber(double value);

}  // namespace tanker::level_data
