#pragma once
// Three steps that call each other in a ring, one every `interval` seconds of
// game time, from scene start. The steps are hooks for an arrow's animation
// and change nothing themselves.

#include "platform/component.h"

namespace tanker {

class DirectionArrowAnim : public platform::Component {
public:
    DirectionArrowAnim();

    float interval = 0.7f;

    void one();
    void two();
    void three();

    void onStart() override;
};

}  // namespace tanker
