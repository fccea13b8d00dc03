#pragma once
// The interface font files, found through fontconfig: DejaVu Sans (or what the
// system gives for it) in book and bold weight. Only TrueType and OpenType
// files count, since those are the ones the font baker reads.

#include <string>

namespace platform::sdl_gl {

struct FontFiles {
    std::string regular;  // empty when no usable file was found
    std::string bold;
};

FontFiles findInterfaceFonts();

// The usable font file fontconfig matches for `pattern` (e.g. "DejaVu Sans:weight=bold"); empty
// when there is none.
std::string matchFontFile(const std::string& pattern);

}  // namespace platform::sdl_gl
