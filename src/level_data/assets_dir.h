#pragma once
// Where the game's data lives: $TANKER_ASSETS when it is set; else an
// "assets" folder holding levels/ beside the executable (in its folder, or one
// or two folders up, as in an install or a build tree); else the source
// tree's assets folder compiled in.

#include <filesystem>

namespace tanker::level_data {

std::filesystem::path assetsDir();
// assetsDir() / "levels".
std::filesystem::path levelsDir();

// The choice itself: `fromEnvironment` is $TANKER_ASSETS (null or empty when unset), `executable`
// the running program's path (empty when unknown), `sourceAssets` the compiled-in fallback.
std::filesystem::path chooseAssetsDir(const char* fromEnvironment, const std::filesystem::path& executable,
                                      const std::filesystem::path& sourceAssets);

}  // namespace tanker::level_data
