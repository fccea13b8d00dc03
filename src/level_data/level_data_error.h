#pragma once
// A level file that cannot be used. what() is one line naming the file and
// the fault ("level3.json: checkpoints[1]: missing field 'position'"), fit to
// print as it is before the game exits.

#include <stdexcept>
#include <string>

namespace tanker::level_data {

struct LevelDataError : std::runtime_error {
    explicit LevelDataError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace tanker::level_data
