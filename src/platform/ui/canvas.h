#pragma once
// Marks the root of a screen layer. Layers with a higher sort order are drawn
// over lower ones and take the pointer first; a disabled canvas hides its layer.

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
};

}  // namespace platform
