#pragma once
// Drives the arm of one of four work vehicles, chosen by the truck number:
// a cutter, a hammer, an excavator or a truck with a basket. Every frame each
// part turns about its one local axis by its control value times its factor
// (degrees per frame, not scaled by frame time) and is held within its limits.
// Nothing moves while GameConstants::entryCheck is set.

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/ref.h"

namespace tanker {

class CraneAnimations : public platform::Component {
public:
    platform::Ref<platform::GameObject> cutterMainBody;
    platform::Ref<platform::GameObject> cutterHand;
    platform::Ref<platform::GameObject> cutterTool;
    platform::Ref<platform::GameObject> hammerMainBody;
    platform::Ref<platform::GameObject> hammerHand;
    platform::Ref<platform::GameObject> hammerTool;
    platform::Ref<platform::GameObject> excavatorMainBody;
    platform::Ref<platform::GameObject> excavatorHand;
    platform::Ref<platform::GameObject> excavatorTool;
    platform::Ref<platform::GameObject> excavatorScoop;
    platform::Ref<platform::GameObject> truckBasket;
    // Carries an animator with the parameter "isTrue".
    platform::Ref<platform::GameObject> drill;

    // Degrees per frame for a control value of 1.
    float bodyTurnFactor = 5.0f;
    float handTurnFactor = 5.0f;
    float toolTurnFactor = 5.0f;
    float scoopTurnFactor = 5.0f;
    float basketTurnFactor = 5.0f;

    // Control values set by the scene's controls: 0 holds a part still, the sign gives the direction.
    float bodyRotationVal = 0.0f;
    float handRotationVal = 0.0f;
    float toolRotationVal = 0.0f;
    float scoopRotationVal = 0.0f;

    void playDrill(bool val);
    // The cutter's switch; it has no effect.
    void playCytter(bool val);

    void onUpdate() override;

private:
    static void turnPart(platform::GameObject& part, platform::Vec3 localAxis, float degrees, float lower,
                         float upper);
    static void turnBasket(platform::GameObject& basket, float degrees);
};

}  // namespace tanker
