/*
 * Asks fontconfig for the closest match to a pattern and hands back its path if the font is
 * TrueType or CFF and the path names a regular file; otherwise the result is an empty string.
 */
#include "backend/sdl_gl/font_files.h"

#include <fontconfig/fontconfig.h>

#include <cstring>
#include <filesystem>

namespace platform::sdl_gl {

namespace {

bool bakeable(FcPattern* font) {
    FcChar8* format = nullptr;
    if (FcPatternGetString(font, FC_FONTFORMAT, 0, &format) != FcResultMatch || !format) return false;
    const char* f = reinterpret_cast<const char*>(format);
    return std::strcmp(f, "TrueType") == 0 || std::strcmp(f, "CFF") == 0;
}

}  // namespace

std::string matchFontFile(const std::string& pattern) {
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!wanted) return {};
    // The configured rules and the defaults must be filled in before FcFontMatch, which expects a
    // completed pattern.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, wanted, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path points into the font pattern's own storage, so it is copied before that pattern is
    // destroyed below.
    if (font && bakeable(font) && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch && path) {
        std::error_code error;
        if (std::filesystem::is_regular_file(reinterpret_cast<const char*>(path), error))
            file = reinterpret_cast<const char*>(path);
    }
    if (font) FcPatternDestroy(font);
    FcPatternDestroy(wanted);
    return file;
}

FontFiles findInterfaceFonts() {
    return {matchFontFile("DejaVu Sans:weight=regular"), matchFontFile("DejaVu Sans:weight=bold")};
}

}  // namespace platform::sdl_gl
