#pragma once
// Readers for the objects that both map.json and a level file may hold:
// props, obstacles, traffic, pedestrians and walkers. Each checks its fields
// and references and fails with one line naming the file and field.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level_data/json_reader.h"
#include "level_data/map_data.h"
#include "level_data/parse_context.h"

namespace tanker::level_data {

Prop readProp(const JsonReader& reader, ParseContext& context);
Obstacle readObstacle(const JsonReader& reader, ParseContext& context);
TrafficRoute readTrafficRoute(const JsonReader& reader, ParseContext& context);
PedestrianRoute readPedestrianRoute(const JsonReader& reader, ParseContext& context);
WalkerRoute readWalkerRoute(const JsonReader& reader, ParseContext& context);

// One of the named choices, or a failure that lists them.
template <typename E>
E readChoice(const JsonReader& reader, std::initializer_list<std::pair<std::string_view, E>> choices) {
    const std::string value = reader.text();
    std::string names;
    for (const auto& [name, choice] : choices) {
        if (name == value) return choice;
        names += (names.empty() ? "" : ", ") + std::string(name);
    }
    reader.fail("'" + value + "' is not one of: " + names);
}

// The entries of an optional array field, each read by `read`; none when the field is absent.
template <typename Read>
auto readList(const JsonReader& object, std::string_view key, Read read) {
    using Item = decltype(read(object));
    std::vector<Item> items;
    if (const auto list = object.find(key)) {
        for (const JsonReader& entry : list->elements()) items.push_back(read(entry));
    }
    return items;
}

}  // namespace tanker::level_data
