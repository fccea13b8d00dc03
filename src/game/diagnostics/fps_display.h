#pragma once
// Draws the measured frame rate in a band along the bottom of the screen.
// Frames are counted in windows of `interval` seconds of game time, so while
// the game is paused the reading freezes; the first window runs from game
// time 0, whenever the overlay was created.

#include "platform/component.h"

namespace tanker {

class FpsDisplay : public platform::Component {
public:
    void onLateUpdate() override;
    void onGui() override;

private:
    float interval = 0.2f;
    float startTime = 0.0f;
    float dt = 0.0f;
    int flameCnt = 0;
    int fps = 0;
};

}  // namespace tanker
