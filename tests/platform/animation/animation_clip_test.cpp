/*
 * Checks that a clip keeps its keys in time order, samples vectors and rotations between them, and
 * maps elapsed time to a time within the clip. Each test builds its clips in memory and needs no
 * engine. Elapsed time goes through clipTime first, which wraps or holds it, and the samplers then
 * read a track at a given time.
 */
#include "platform/animation/animation_clip.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::Vec3;

TEST(AnimationClip, SamplesBetweenKeysAndHoldsTheEnds) {
    AnimationClip clip("lift");
    // The keys come in the order 2, 0, 1, so addTrack has to sort them before sampling can find
    // neighbours.
    clip.addTrack("Arm", AnimatedProperty::Position,
                  {{2.0f, {0, 4, 0}}, {0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}});
    const auto& track = *clip.findTrack("Arm", AnimatedProperty::Position);
    EXPECT_EQ(clip.length(), 2.0f);
    struct Case {
        float t;
        float y;
    };
    // 1.75 lies three quarters of the way from y = 2 to y = 4, which gives 3.5. Times -1 and 5 lie
    // outside the keys and take the end values 0 and 4.
    for (const Case c : {Case{-1, 0}, Case{0, 0}, Case{0.5f, 1}, Case{1, 2}, Case{1.75f, 3.5f}, Case{5, 4}}) {
        EXPECT_FLOAT_EQ(AnimationClip::sampleVector(track, c.t).y, c.y) << "at " << c.t;
    }
    EXPECT_EQ(clip.findTrack("Arm", AnimatedProperty::Scale), nullptr);
}

TEST(AnimationClip, RotationTurnsAlongTheShorterArc) {
    AnimationClip clip("turn");
    // From 350 to 10 degrees is 20 degrees through zero, so half-way is 0. Averaging the two
    // angles as numbers would give 180.
    clip.addTrack("", AnimatedProperty::Rotation, {{0, {0, 350, 0}}, {1, {0, 10, 0}}});
    const platform::Quat mid = AnimationClip::sampleRotation(clip.tracks()[0], 0.5f);
    EXPECT_NEAR(platform::wrapAngle180(platform::toEuler(mid).y), 0.0f, 1e-3);
}

TEST(AnimationClip, ClipTimeWrapsWhenLoopingAndHoldsOtherwise) {
    AnimationClip once("once");
    once.addTrack("", AnimatedProperty::Scale, {{0, {0, 0, 0}}, {0.5f, {1, 1, 1}}});
    AnimationClip looping = once;
    looping.setLoop(true);
    EXPECT_FLOAT_EQ(once.clipTime(1.2f), 0.5f);
    // Two whole rounds of 0.5 s fit into 1.2 s, and 0.2 s remain.
    EXPECT_FLOAT_EQ(looping.clipTime(1.2f), 0.2f);
    EXPECT_EQ(looping.clipTime(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(AnimationClip("empty", true).clipTime(3.0f), 0.0f);
}

TEST(AnimationClip, BadKeysAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationClip clip("bad");
    EXPECT_THROW(clip.addTrack("", AnimatedProperty::Position, {}), std::invalid_argument);
    EXPECT_THROW(clip.addTrack("", AnimatedProperty::Position, {{-1, {}}}), std::invalid_argument);
    EXPECT_THROW(clip.addTrack("", AnimatedProperty::Position, {{nan, {}}}), std::invalid_argument);
    EXPECT_THROW(clip.addTrack("", AnimatedProperty::Position, {{0, {nan, 0, 0}}}), std::invalid_argument);
    // A refused call must leave no half-made track behind.
    EXPECT_TRUE(clip.tracks().empty());
}

}  // namespace
