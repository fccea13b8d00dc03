// Reaches one symbol of each linked library, so a missing library fails the link.
#include <cstdio>

#include "game/state/game_constants.h"
#include "level_data/assets_dir.h"

int main() {
    tanker::GameConstants::resetToInitialValues();
    const auto levels = tanker::level_data::levelsDir();
    std::printf("embedded tanker: active level %d, levels in %s\n", tanker::GameConstants::activeLevel,
                levels.string().c_str());
    return tanker::GameConstants::activeLevel == 1 ? 0 : 1;
}
