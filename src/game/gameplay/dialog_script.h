#pragma once
// The objective message box of the gameplay scene. It states the mission when
// a level opens and what to do next after a cut-scene; while it is up the
// driving screen is hidden. Closing it gives the HUD, the mini-map, the coin
// display and a drivable truck back. scaleUp shows it as a timed notice that
// animates out and closes by itself (3.5 s up, 1.2 s to go).
//
// The box, or one of its active children, carries an Animator with a bool
// "complete": false plays the box's appearing, true its disappearing.

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/ui/text.h"

namespace platform {
class Animator;
}

namespace tanker {

class GamePlayManager;

class DialogScript : public platform::Component {
public:
    DialogScript();

    platform::Ref<platform::Text> dialogText;
    platform::Ref<GamePlayManager> gpm;

    // Writes the opening message of the chosen level or mode.
    void onStart() override;

    // The close button: closes the box and hands control back (mission and free roam only).
    void hideObjBox();
    void showObjBox(std::string textToShow);
    // A notice that closes by itself.
    void scaleUp(std::string textToDisplay);
    void scaleDown();
    void hideDialog();

private:
    platform::Animator& boxAnimator();

    // The state machine scaleUp started, so that scaleDown ends the same one.
    platform::Ref<platform::Animator> notice_;
};

}  // namespace tanker
