#include "level_data/assets_dir.h"

#include <cstdlib>
#include <system_error>

namespace tanker::level_data {

std::filesystem::path chooseAssetsDir(const char* fromEnvironment, const std::filesystem::path& executable,
                                      const std::filesystem::path& sourceAssets) {
    // Set on purpose, so kept even when missing: the level loader then names the folder it could not read.
    if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
    if (!executable.empty()) {
        const std::filesystem::path folder = executable.parent_path();
        for (const std::filesystem::path& candidate :
             {folder / "assets", folder / ".." / "assets", folder / ".." / ".." / "assets"}) {
            std::error_code error;
            if (std::filesystem::is_directory(candidate / "levels", error))
                return candidate.lexically_normal();
        }
    }
    return sourceAssets;
}

std::filesystem::path assetsDir() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return chooseAssetsDir(std::getenv("TANKER_ASSETS"), error ? std::filesystem::path() : executable,
                           std::filesystem::path(TANKER_SOURCE_DIR) / "assets");
}

std::filesystem::path levelsDir() {
    return assetsDir() / "levels";
}

}  // namespace tanker::level_data
