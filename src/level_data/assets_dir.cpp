/*
 * Finds the folder the game's data is read from. assetsDir gathers the environment value, the
 * executable's path and the built-in places, and chooseAssetsDir decides from those arguments
 * alone, looking at the disk just to see whether a levels folder exists. When it finds nothing,
 * assetsDir turns the empty result into an exception.
 */
#include "level_data/assets_dir.h"

#include <cstdlib>
#include <system_error>

#include "level_data/level_data_error.h"

namespace tanker::level_data {

namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable folder count as false instead of throwing.
bool holdsLevels(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder / "levels", error);
}

// Both paths absolute and normal; true when `path` is `folder` or below it.
bool isInside(const fs::path& path, const fs::path& folder) {
    if (folder.empty()) return false;
    auto p = path.begin();
    // Compares whole path components, so /a/bc is not inside /a/b, as it would be by text prefix.
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // the trailing slash of "/a/b/"
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

// Relies on Linux's /proc; on failure the path is empty, which leaves chooseAssetsDir with nothing
// but the environment value.
fs::path runningExecutable() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : executable;
}

}  // namespace

std::optional<fs::path> chooseAssetsDir(const char* fromEnvironment, const fs::path& executable,
                                        const AssetsPlaces& places) {
    // Set on purpose, so kept even when missing.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fs::path(fromEnvironment);
    if (executable.empty()) return std::nullopt;
    const fs::path folder = executable.parent_path();
    // An executable /opt/bin/game with "../share/tanker" gives /opt/share/tanker once the ".." is
    // folded away.
    const fs::path installed = (folder / places.installedRelative).lexically_normal();
    if (!places.installedRelative.empty() && holdsLevels(installed)) return installed;
    if (isInside(executable.lexically_normal(), places.buildDir.lexically_normal()) &&
        holdsLevels(places.sourceAssets))
        return places.sourceAssets;
    return std::nullopt;
}

AssetsPlaces builtInAssetsPlaces() {
    return {TANKER_INSTALLED_ASSETS, TANKER_BUILD_DIR, fs::path(TANKER_SOURCE_DIR) / "assets"};
}

fs::path assetsDir() {
    const fs::path executable = runningExecutable();
    const AssetsPlaces places = builtInAssetsPlaces();
    if (auto found = chooseAssetsDir(std::getenv("TANKER_ASSETS"), executable, places)) return *found;
    const fs::path installed = (executable.parent_path() / places.installedRelative).lexically_normal();
    throw LevelDataError("cannot find the game's assets: no levels folder in " + installed.string() +
                         "; set TANKER_ASSETS to the assets folder");
}

fs::path levelsDir() {
    return assetsDir() / "levels";
}

}  // namespace tanker::level_data
