#pragma once
// The menus' screens are laid out on a 16:9 canvas that a narrower window
// shows whole, with room above and below. The menu camera follows suit: in a
// window narrower than 16:9 it widens its view upwards and downwards so the
// truck on its stand keeps its place between the screen's controls instead of
// growing into them.

#include "platform/component.h"

namespace tanker {

// The vertical field of view (degrees) that shows, in a window of `width` x `height`, as much across
// as `wideFieldOfView` shows in a 16:9 one; a window 16:9 or wider keeps `wideFieldOfView`. A window
// with no size keeps it too.
float menuFieldOfView(float wideFieldOfView, int width, int height);

// Sets the camera on its object from the screen's shape every frame, before it is drawn.
class MenuFraming : public platform::Component {
public:
    float wideFieldOfView = 60.0f;

    void onStart() override;
    void onLateUpdate() override;

private:
    void frame();
};

}  // namespace tanker
