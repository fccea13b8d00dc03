/*
 * Poses registered parts by one shared, eased progress. Adding a part records its rest transform,
 * enabling restarts the clock, each update rebuilds the whole pose from rest, and disabling
 * restores the rest. No pose builds on the previous frame's, so rounding does not pile up.
 */
#include "game/world/prop_motion_player.h"

#include "platform/game_object.h"
#include "platform/time.h"

namespace tanker {
namespace {

// Smoothstep: starts and ends at rest.
float eased(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void PropMotionPlayer::add(platform::Transform& part, PropMove move, float amount) {
    Motion m;
    m.part = part;
    m.move = move;
    m.amount = amount;
    // Rest is whatever the part holds at this call, so add it before anything has displaced it.
    m.restPosition = part.localPosition();
    m.restRotation = part.localRotation();
    m.restScale = part.localScale();
    motions_.push_back(m);
}

float PropMotionPlayer::progress() const {
    // Written so that a NaN duration counts as none.
    if (!(duration > 0.0f)) return 1.0f;
    return platform::clamp01(elapsed_ / duration);
}

void PropMotionPlayer::onEnable() {
    elapsed_ = 0.0f;
    pose(0.0f);
}

void PropMotionPlayer::onUpdate() {
    elapsed_ += time().deltaTime();
    // A quarter of the way through, the share is 0.0625 * 2.5 = 0.156, so a Swing of 90 stands at
    // about 14 degrees.
    pose(eased(progress()));
}

void PropMotionPlayer::onDisable() {
    rest();
}

void PropMotionPlayer::restTransforms() {
    for (const Motion& m : motions_) {
        platform::Transform& t = *m.part;
        t.setLocalPosition(m.restPosition);
        t.setLocalRotation(m.restRotation);
        t.setLocalScale(m.restScale);
    }
}

void PropMotionPlayer::rest() {
    restTransforms();
    for (const Motion& m : motions_) {
        // A Fill part is hidden at rest; pose shows it again once its amount is above 0.
        if (m.move == PropMove::Fill) m.part->gameObject().setActive(false);
    }
}

void PropMotionPlayer::pose(float share) {
    // Every part from rest first, so that motions of one part add up instead of overwriting.
    restTransforms();
    for (const Motion& m : motions_) {
        platform::Transform& t = *m.part;
        const float amount = m.amount * share;
        switch (m.move) {
            case PropMove::Swing:
                // Multiplied on the left, so the part turns about its parent's up axis, not its
                // own tilted one.
                t.setLocalRotation(platform::angleAxis(amount, platform::axis::up) * t.localRotation());
                break;
            case PropMove::Rise:
                t.setLocalPosition(t.localPosition() + platform::Vec3{0.0f, amount, 0.0f});
                break;
            case PropMove::Lower:
                t.setLocalPosition(t.localPosition() - platform::Vec3{0.0f, amount, 0.0f});
                break;
            case PropMove::Fill: {
                const platform::Vec3 s = t.localScale();
                // Here the amount is a factor of the rest height: 1 ends at full height.
                t.setLocalScale({s.x, s.y * amount, s.z});
                t.gameObject().setActive(amount > 0.0f);
                break;
            }
        }
    }
}

}  // namespace tanker
