#pragma once
// A picture read back from the GPU: RGBA bytes, top row first.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/colour.h"
#include "platform/ui/rect.h"

namespace platform::sdl_gl {

class Pixels {
public:
    Pixels() = default;
    Pixels(int width, int height, std::vector<std::uint8_t> rgba);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return rgba_.empty(); }
    const std::vector<std::uint8_t>& rgba() const { return rgba_; }

    // The colour at a pixel (x right, y down), 0..1; outside the picture: transparent black.
    Colour at(int x, int y) const;
    // Mean colour and mean brightness of the pixels inside `area` (clipped to the picture).
    Colour mean(const Rect& area) const;
    float meanBrightness(const Rect& area) const;
    // Standard deviation of the brightness over the whole picture (0 for a single colour).
    float brightnessSpread() const;

    // PNG through stb_image_write; false with `error` set when the file cannot be written.
    bool savePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgba_;
};

}  // namespace platform::sdl_gl
