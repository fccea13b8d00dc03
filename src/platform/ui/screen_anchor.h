#pragma once
// The edge or corner of the window a screen rectangle keeps to. The canvas is
// fitted whole into the window, so a window of another shape leaves bars beside
// it (at the sides of a wide window, above and below a narrow one). A rectangle
// anchored to an edge moves out across the bar to that edge of the window and
// keeps the distance it has to the canvas's edge; one in the centre stays with
// the canvas.

namespace platform {

enum class ScreenAnchor {
    Centre,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

}  // namespace platform
