// Build step: writes the game's icon as PNGs in the hicolor theme layout,
// DIR/hicolor/NxN/apps/NAME.png for each size N given.
// Usage: tanker_write_icons DIR NAME N...

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/sdl_gl/app_icon.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: tanker_write_icons DIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const platform::sdl_gl::Pixels icon = platform::sdl_gl::drawAppIcon(size);
        if (icon.empty()) {
            std::fprintf(stderr, "tanker_write_icons: '%s' is not an icon size (1 to 1024)\n", argv[i]);
            return 2;
        }
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = dir / "hicolor" / (edge + "x" + edge) / "apps";
        std::error_code made;
        std::filesystem::create_directories(folder, made);
        std::string error;
        if (!icon.savePng((folder / (name + ".png")).string(), error)) {
            std::fprintf(stderr, "tanker_write_icons: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
