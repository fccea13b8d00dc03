#pragma once
// The props that move in a cut-scene. From the moment its object is shown each
// motion eases in and out from its part's rest pose to its full amount over
// `duration` seconds of game time; when the object is hidden every part is put
// back at rest, so a prop that several cut-scenes move always starts from the
// same pose. Only one cut-scene plays at a time.
//
//   swing  turns the part about its parent's vertical by `amount` degrees (positive
//          turns forward towards right, as headings do)
//   rise   lifts it by `amount` metres; lower drops it by `amount` metres
//   fill   grows it along its own y from nothing to `amount` (0..1) of its rest
//          scale; it is hidden while empty, which is its rest

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/transform.h"

namespace tanker {

enum class PropMove { Swing, Rise, Lower, Fill };

class PropMotionPlayer : public platform::Component {
public:
    float duration = 5.0f;

    // Adds a motion of `part`; its pose now is its rest pose. Motions of one part add up.
    void add(platform::Transform& part, PropMove move, float amount);
    std::size_t motionCount() const { return motions_.size(); }
    // Share of the motions done since the object was last shown, 0..1, before easing.
    float progress() const;

    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;

private:
    struct Motion {
        platform::Ref<platform::Transform> part;
        PropMove move = PropMove::Swing;
        float amount = 0.0f;
        platform::Vec3 restPosition{0.0f};
        platform::Quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
        platform::Vec3 restScale{1.0f};
    };

    void pose(float share);
    void restTransforms();
    void rest();

    std::vector<Motion> motions_;
    float elapsed_ = 0.0f;
};

}  // namespace tanker
