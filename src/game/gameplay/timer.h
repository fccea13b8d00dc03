#pragma once
// The countdown of a mission level: takes the level's time budget at start,
// counts it down in game time every frame (so it stands still at time scale
// 0), shows minutes and seconds as "m:ss" and fails the level once one second
// or less is left. It sits on the gameplay manager's timeMain object, which
// free roam hides: that is what switches the countdown off there.

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

namespace tanker {

class GamePlayManager;

class Timer : public platform::Component {
public:
    float timeLeft = 300.0f;
    // Set once the countdown has gone below zero; it then does nothing more.
    bool stop = false;
    platform::Ref<GamePlayManager> gpm;
    float minutes = 0.0f;
    float seconds = 0.0f;
    platform::Ref<platform::Text> text;

    void onStart() override;
    void onUpdate() override;

    // Sets the budget and counts the current frame at once, so the label is filled immediately.
    // A budget that is not a finite number is refused with an error line and changes nothing.
    void startTimer(float from);
};

}  // namespace tanker
