#include "backend/sdl_gl/font_set.h"

#include <imgui.h>

#include "backend/sdl_gl/font_files.h"

namespace platform::sdl_gl {

void FontSet::load(ImFontAtlas& atlas) {
    // Latin with its accents, the euro, the dashes and quotes, arrows and the tick of a chosen
    // setting; the big sizes (titles, numbers) keep to Latin-1 and the tick so the atlas stays small.
    static const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2010, 0x205E, 0x20AC,
                                      0x20AC, 0x2190, 0x21FF, 0x2713, 0x2713, 0};
    static const ImWchar kLargeRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x20AC, 0x20AC, 0x2713, 0x2713, 0};
    missing_.clear();
    // Rounded up to a power of two, a third of the atlas would be empty rows under the last glyph.
    atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    const FontFiles files = findInterfaceFonts();
    for (int b = 0; b < 2; ++b) {
        const std::string& path = b == 0 ? files.regular : files.bold;
        auto& slots = b == 0 ? regular_ : bold_;
        const bool present = !path.empty();
        if (!present)
            missing_ +=
                std::string(missing_.empty() ? "" : ", ") + (b == 0 ? "DejaVu Sans" : "DejaVu Sans bold");
        for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
            ImFontConfig config;
            config.OversampleH = kBakedSizes[i] < 40.0f ? 2 : 1;
            config.OversampleV = 1;
            if (present) {
                slots[i] = atlas.AddFontFromFileTTF(path.c_str(), kBakedSizes[i], &config,
                                                    kBakedSizes[i] > 40.0f ? kLargeRanges : kRanges);
            }
            if (!slots[i]) {
                config.SizePixels = kBakedSizes[i];
                slots[i] = atlas.AddFontDefault(&config);
            }
        }
    }
}

ImFont* FontSet::pick(float pixelSize, bool bold) const {
    const auto& slots = bold ? bold_ : regular_;
    for (std::size_t i = 0; i < kBakedSizes.size(); ++i) {
        if (kBakedSizes[i] >= pixelSize) return slots[i];
    }
    return slots.back();
}

}  // namespace platform::sdl_gl
