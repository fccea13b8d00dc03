#pragma once
// Where the game's data lives, in this order: $TANKER_ASSETS when it is set;
// else the installed folder beside the executable (../share/tanker from bin/);
// else, for a program inside the build tree, the source tree's assets. An
// installed game never falls back to the source or build tree.

#include <filesystem>
#include <optional>

namespace tanker::level_data {

// Throws LevelDataError (one line saying where it looked) when no assets folder is found.
std::filesystem::path assetsDir();
// assetsDir() / "levels".
std::filesystem::path levelsDir();

// The places to look, apart from the environment.
struct AssetsPlaces {
    // The installed assets folder relative to the executable's folder ("../share/tanker").
    std::filesystem::path installedRelative;
    // The build tree: a program inside `buildDir` reads `sourceAssets`.
    std::filesystem::path buildDir;
    std::filesystem::path sourceAssets;
};

// The choice itself: `fromEnvironment` is $TANKER_ASSETS (null or empty when unset), `executable` the
// running program's path (empty when unknown). A folder counts when it holds levels/; an environment
// value is taken as it is (the level loader then names what it could not read). Empty when nothing fits.
std::optional<std::filesystem::path> chooseAssetsDir(const char* fromEnvironment,
                                                     const std::filesystem::path& executable,
                                                     const AssetsPlaces& places);

// This build's places.
AssetsPlaces builtInAssetsPlaces();

}  // namespace tanker::level_data
