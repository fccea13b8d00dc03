#pragma once
// Marks the root of a screen layer. Layers with a higher sort order are drawn
// over lower ones and take the pointer first; a disabled canvas hides its layer.
// The keyboard's focus moves over a layer's elements whenever they are there
// (menus, panels), or, on a layer that asks for it on request, only once the
// player has stepped into it with Tab (a driving screen, where the arrows steer).

#include "platform/component.h"

namespace platform {

class Canvas : public Component {
public:
    // The interface is laid out on a canvas of this size and scaled to the window.
    static constexpr float kReferenceWidth = 1920.0f;
    static constexpr float kReferenceHeight = 1080.0f;

    Canvas() = default;
    explicit Canvas(int order) : sortOrder(order) {}

    int sortOrder = 0;
    enum class Focus { Always, OnRequest };
    Focus focus = Focus::Always;
};

}  // namespace platform
