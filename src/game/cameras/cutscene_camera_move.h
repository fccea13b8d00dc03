#pragma once
// The camera of a cut-scene: from the moment its object is shown it travels a
// smooth path of world points at a steady speed, reaching the last point when
// the shot's `duration` of game time is up, and looks at `lookAt` all the way.
// Shown again, it starts over from the first point.

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/paths/catmull_rom_path.h"

namespace tanker {

class CutsceneCameraMove : public platform::Component {
public:
    // World points; with none the camera stays where it stands and only turns to `lookAt`.
    std::vector<platform::Vec3> path;
    platform::Vec3 lookAt{0.0f};
    // Game seconds from the first point to the last; 0 or less is there at once.
    float duration = 5.0f;

    // Share of the move done since the object was last shown, 0..1.
    float progress() const;

    void onEnable() override;
    void onUpdate() override;

private:
    void place();

    platform::CatmullRomPath curve_;
    float elapsed_ = 0.0f;
};

}  // namespace tanker
