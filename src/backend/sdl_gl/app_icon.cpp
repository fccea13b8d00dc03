#include "backend/sdl_gl/app_icon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform::sdl_gl {

namespace {

// The drawing lives in a unit square, x right and y down; each shape says whether a point is inside.
struct Point {
    float x;
    float y;
};

bool inRoundedBox(Point p, float x0, float y0, float x1, float y1, float radius) {
    const float cx = std::clamp(p.x, x0 + radius, x1 - radius);
    const float cy = std::clamp(p.y, y0 + radius, y1 - radius);
    const float dx = p.x - cx, dy = p.y - cy;
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1 && dx * dx + dy * dy <= radius * radius;
}

bool inCircle(Point p, float cx, float cy, float radius) {
    const float dx = p.x - cx, dy = p.y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

Colour rgb(float r, float g, float b) {
    return Colour{r, g, b, 1.0f};
}

// The colour of one point of the drawing; transparent outside the rounded square.
Colour sample(Point p) {
    if (!inRoundedBox(p, 0.03f, 0.03f, 0.97f, 0.97f, 0.19f)) return colours::clear;
    // Wheels first: they stand in front of the chassis and the road.
    for (float wheelX : {0.25f, 0.45f, 0.78f}) {
        if (inCircle(p, wheelX, 0.71f, 0.035f)) return rgb(0.72f, 0.74f, 0.78f);
        if (inCircle(p, wheelX, 0.71f, 0.085f)) return rgb(0.07f, 0.07f, 0.08f);
    }
    if (inRoundedBox(p, 0.09f, 0.60f, 0.91f, 0.68f, 0.015f)) return rgb(0.16f, 0.17f, 0.19f);
    // The cab with its window.
    if (inRoundedBox(p, 0.725f, 0.39f, 0.865f, 0.50f, 0.02f)) return rgb(0.62f, 0.84f, 0.96f);
    if (inRoundedBox(p, 0.67f, 0.33f, 0.92f, 0.64f, 0.06f)) return rgb(0.86f, 0.19f, 0.14f);
    // The tank: a capsule shaded from a bright top to a darker belly, with a red band.
    if (inRoundedBox(p, 0.08f, 0.27f, 0.65f, 0.60f, 0.165f)) {
        if (p.y >= 0.43f && p.y <= 0.48f) return rgb(0.86f, 0.19f, 0.14f);
        const float t = (p.y - 0.27f) / 0.33f;
        const float shade = 0.93f - 0.38f * t * t;
        return rgb(shade, shade, shade * 1.03f);
    }
    // The road with its centre line, under a sky that darkens towards the top.
    if (p.y >= 0.76f) {
        if (p.y >= 0.855f && p.y <= 0.885f && std::fmod(p.x + 0.05f, 0.25f) < 0.14f)
            return rgb(0.98f, 0.82f, 0.2f);
        return rgb(0.24f, 0.25f, 0.28f);
    }
    const float t = p.y / 0.76f;
    return rgb(0.13f + 0.27f * t, 0.33f + 0.33f * t, 0.62f + 0.28f * t);
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Pixels drawAppIcon(int size) {
    if (size < 1 || size > 1024) return {};
    // Every pixel averages a grid of samples, so edges stay smooth at 16 pixels.
    constexpr int kGrid = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            Colour premultiplied{0.0f};
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Point p{(x + (sx + 0.5f) / kGrid) / size, (y + (sy + 0.5f) / kGrid) / size};
                    const Colour c = sample(p);
                    premultiplied += Colour{c.x * c.w, c.y * c.w, c.z * c.w, c.w};
                }
            }
            premultiplied /= static_cast<float>(kGrid * kGrid);
            const float a = premultiplied.w;
            const std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
            rgba[i] = toByte(a > 0.0f ? premultiplied.x / a : 0.0f);
            rgba[i + 1] = toByte(a > 0.0f ? premultiplied.y / a : 0.0f);
            rgba[i + 2] = toByte(a > 0.0f ? premultiplied.z / a : 0.0f);
            rgba[i + 3] = toByte(a);
        }
    }
    return Pixels(size, size, std::move(rgba));
}

}  // namespace platform::sdl_gl
