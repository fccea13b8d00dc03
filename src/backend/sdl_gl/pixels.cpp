/*
 * Holds an RGBA picture and measures or saves it. The constructor admits only a buffer that
 * matches its dimensions, and the other methods rely on that when they index the bytes. The
 * measurements all read through at(), and brightness is a weighted sum of the colour channels that
 * ignores alpha.
 */
#include "backend/sdl_gl/pixels.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

namespace platform::sdl_gl {

namespace {

float brightness(const Colour& c) {
    return 0.299f * c.x + 0.587f * c.y + 0.114f * c.z;
}

}  // namespace

Pixels::Pixels(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(width), height_(height), rgba_(std::move(rgba)) {
    // A mismatch leaves an empty picture of size 0 x 0. Widening before multiplying keeps large
    // sizes from overflowing int.
    if (width_ <= 0 || height_ <= 0 || rgba_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
        width_ = height_ = 0;
        rgba_.clear();
    }
}

Colour Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return colours::clear;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return Colour{rgba_[i] / 255.0f, rgba_[i + 1] / 255.0f, rgba_[i + 2] / 255.0f, rgba_[i + 3] / 255.0f};
}

// Edges are truncated to whole pixels and the far edge is left out: x = 1.5 with width 2 covers
// pixels 1 and 2. A non-finite edge counts as 0, and an area without pixels gives transparent
// black.
Colour Pixels::mean(const Rect& area) const {
    const auto clampTo = [](float v, int hi) {
        if (!std::isfinite(v)) return 0;
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi)));
    };
    const int x0 = clampTo(area.x, width_), x1 = clampTo(area.x + area.width, width_);
    const int y0 = clampTo(area.y, height_), y1 = clampTo(area.y + area.height, height_);
    Colour sum{0.0f};
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            sum += at(x, y);
            ++count;
        }
    }
    return count ? sum / static_cast<float>(count) : colours::clear;
}

float Pixels::meanBrightness(const Rect& area) const {
    return brightness(mean(area));
}

float Pixels::brightnessSpread() const {
    if (empty()) return 0.0f;
    double sum = 0.0, sumSq = 0.0;
    const double n = static_cast<double>(width_) * height_;
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const double b = brightness(at(x, y));
            sum += b;
            sumSq += b * b;
        }
    }
    const double m = sum / n;
    // Mean of squares minus squared mean: half black, half white gives 0.5 - 0.25, so a spread of
    // 0.5. Rounding can push a flat picture's variance just below zero, hence the max.
    return static_cast<float>(std::sqrt(std::max(0.0, sumSq / n - m * m)));
}

bool Pixels::savePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "there is no picture to write";
        return false;
    }
    // Cleared first so that an older error is not reported as the reason for this failure.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width_, height_, 4, rgba_.data(), width_ * 4)) {
        error = "cannot write '" + path + "'" +
                (errno ? std::string(": ") + std::strerror(errno) : std::string());
        return false;
    }
    return true;
}

}  // namespace platform::sdl_gl
