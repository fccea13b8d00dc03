#pragma once
// Puts a level's loose cargo on the chosen truck when it is loaded: at the
// start, or once the truck is back on the road after the cut-scene of the
// checkpoint where it is filled. Then the manager releases the boxes, so
// they ride loose and a box that reaches the ground fails the level.

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tanker {

class GamePlayManager;

class CargoLoader : public platform::Component {
public:
    platform::Ref<GamePlayManager> gpm;
    // Empty: aboard from the start.
    platform::Ref<platform::GameObject> checkpoint;
    platform::CheckedArray<platform::Ref<platform::GameObject>> cargo;
    // Where each box stands, from the truck's origin in the truck's frame (its base).
    std::vector<platform::Vec3> offsets;

    void onUpdate() override;

private:
    bool due();
    void load();
    void addRack(platform::GameObject& truck, float top);

    bool checkpointSeen_ = false;
    bool cutscenePlayed_ = false;
    bool loaded_ = false;
};

}  // namespace tanker
