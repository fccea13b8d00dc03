#pragma once
// The interface fonts: DejaVu Sans regular and bold (found through fontconfig), baked at a few sizes into
// ImGui's atlas. A text of any pixel size is drawn from the smallest baked size
// at least that big (scaled down), so it stays sharp.

#include <array>
#include <string>

struct ImFont;
struct ImFontAtlas;

namespace platform::sdl_gl {

class FontSet {
public:
    static constexpr std::array<float, 4> kBakedSizes{16.0f, 32.0f, 64.0f, 112.0f};
    // Adds the fonts to `atlas`; a weight with no font file falls back to ImGui's built-in font (a log
    // line from the caller says so: see missing()).
    void load(ImFontAtlas& atlas);
    ImFont* pick(float pixelSize, bool bold) const;
    // The weights no file was found for ("DejaVu Sans bold"), empty when both were.
    const std::string& missing() const { return missing_; }

private:
    std::array<ImFont*, kBakedSizes.size()> regular_{};
    std::array<ImFont*, kBakedSizes.size()> bold_{};
    std::string missing_;
};

}  // namespace platform::sdl_gl
