#include "game/world/crane_animations.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/transform.h"
#include "game/state/game_constants.h"

namespace tanker {

namespace {

using platform::Vec3;

// The part's angle about one of its local axes, signed, in (-180, 180]. Read as the twist of the
// rotation about that axis rather than as an Euler angle: a pitch read back from Euler angles never
// passes 90 degrees, which would snap the cutter's hand and tool (limits up to 120 and 160) back.
float angleAbout(const platform::Quat& q, Vec3 localAxis) {
    const float along = glm::dot(Vec3(q.x, q.y, q.z), localAxis);
    return platform::wrapAngle180(glm::degrees(2.0f * std::atan2(along, q.w)));
}

// A turn that is not a number would leave the part without an orientation; such a control value
// holds the part still instead.
float usableTurn(float degrees) {
    return std::isfinite(degrees) ? degrees : 0.0f;
}

}  // namespace

void CraneAnimations::playDrill(bool val) {
    drill->requireComponent<platform::Animator>().setBool("isTrue", val);
}

void CraneAnimations::playCytter(bool /*val*/) {}

void CraneAnimations::onUpdate() {
    if (GameConstants::entryCheck) return;
    constexpr Vec3 x = platform::axis::right;
    constexpr Vec3 y = platform::axis::up;
    constexpr Vec3 z = platform::axis::forward;
    switch (GameConstants::activeCharacter) {
        case 1:
            turnPart(*cutterMainBody, z, bodyRotationVal * bodyTurnFactor, 2.0f, 100.0f);
            turnPart(*cutterHand, x, handRotationVal * handTurnFactor, 50.0f, 120.0f);
            turnPart(*cutterTool, x, toolRotationVal * toolTurnFactor, 60.0f, 160.0f);
            break;
        case 2:
            turnPart(*hammerMainBody, z, bodyRotationVal * bodyTurnFactor, 2.0f, 100.0f);
            turnPart(*hammerHand, y, handRotationVal * handTurnFactor, 5.0f, 45.0f);
            turnPart(*hammerTool, y, toolRotationVal * toolTurnFactor, 2.0f, 45.0f);
            break;
        case 3:
            turnPart(*excavatorMainBody, z, bodyRotationVal * bodyTurnFactor, 2.0f, 130.0f);
            turnPart(*excavatorHand, x, handRotationVal * handTurnFactor, 2.0f, 65.0f);
            turnPart(*excavatorTool, x, toolRotationVal * toolTurnFactor, 2.0f, 60.0f);
            turnPart(*excavatorScoop, x, scoopRotationVal * scoopTurnFactor, 2.0f, 90.0f);
            break;
        case 4:
            // The basket follows the body's control value.
            turnBasket(*truckBasket, bodyRotationVal * basketTurnFactor);
            break;
        default:
            break;
    }
}

void CraneAnimations::turnPart(platform::GameObject& part, Vec3 localAxis, float degrees, float lower,
                               float upper) {
    platform::Transform& t = part.transform();
    t.rotate(localAxis, usableTurn(degrees), platform::Space::Self);
    const float angle = std::clamp(angleAbout(t.localRotation(), localAxis), lower, upper);
    // About that axis alone: the other two angles become 0.
    t.setLocalRotation(platform::angleAxis(angle, localAxis));
}

void CraneAnimations::turnBasket(platform::GameObject& basket, float degrees) {
    platform::Transform& t = basket.transform();
    t.rotate(platform::axis::forward, usableTurn(degrees), platform::Space::Self);
    const float angle = std::clamp(platform::wrapAngle180(t.localEulerAngles().z), 50.0f, 100.0f);
    t.setLocalEulerAngles({0.0f, -90.0f, angle});
}

}  // namespace tanker
