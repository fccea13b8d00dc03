#pragma once
// What a sprite name looks like: the interface names its pictures and the
// window draws them as shapes. Words in the name choose the shape (circle,
// arrow left/right/up/down, star, heart, wheel, check, fuel, coin, pause,
// gear); a name without any of them is a rounded panel. An empty name is a
// plain rectangle.

#include <imgui.h>

#include "platform/render/colour.h"
#include "platform/ui/rect.h"
#include "platform/ui/sprite.h"

namespace platform::sdl_gl {

class SpritePainter {
public:
    enum class Shape {
        Rectangle,
        Panel,
        Circle,
        ArrowLeft,
        ArrowRight,
        ArrowUp,
        ArrowDown,
        Star,
        Heart,
        Wheel,
        Check,
        Fuel,
        Coin,
        Pause,
        Gear
    };

    static Shape shapeOf(const Sprite& sprite);
    // `rect` in window pixels.
    static void draw(ImDrawList& list, const Rect& rect, const Sprite& sprite, const Colour& colour);
    static void draw(ImDrawList& list, const Rect& rect, Shape shape, const Colour& colour);
};

}  // namespace platform::sdl_gl
