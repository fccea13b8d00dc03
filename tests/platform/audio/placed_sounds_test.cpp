// Sounds driven by what their object does: a MotionSound's pitch and volume
// follow the object's speed, a machine that is silent at rest plays only
// while it moves, and a jump is a placement, not a speed; an EmitterSound
// plays while its emitter sprays.

#include <gtest/gtest.h>

#include "platform/audio/audio_source.h"
#include "platform/audio/emitter_sound.h"
#include "platform/audio/motion_sound.h"
#include "platform/physics/particle_emitter.h"
#include "support/engine_fixture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SoundKind;

class PlacedSoundsTest : public testing_support::EngineFixture {
protected:
    // Moves `o` along x at `speed` m/s for `seconds`.
    void move(platform::GameObject& o, float speed, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            o.transform().setPosition(o.transform().position() + platform::Vec3{speed / 60.0f, 0.0f, 0.0f});
            frame();
        }
    }
};

TEST_F(PlacedSoundsTest, AMachineIsHeardOnlyWhileItMovesAndFasterIsHigherAndLouder) {
    auto& arm = object("Arm");
    auto& s = arm.addComponent<AudioSource>(AudioClip("hydraulics", SoundKind::Machine, 2.0));
    auto& m = arm.addComponent<platform::MotionSound>();
    m.topSpeed = 2.0f;
    m.idleVolume = 0.0f;
    m.idlePitch = 0.9f;
    m.topPitch = 1.3f;
    m.topVolume = 0.8f;
    start();
    frames(30);
    EXPECT_FALSE(s.isPlaying()) << "at rest, silent";
    move(arm, 1.0f, 2.0);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(s.loop());
    EXPECT_NEAR(s.pitch(), 1.1f, 0.01f);
    EXPECT_NEAR(s.volume(), 0.4f, 0.01f);
    move(arm, 4.0f, 2.0);
    EXPECT_NEAR(s.pitch(), 1.3f, 0.01f) << "past its top speed it stays at the top";
    EXPECT_NEAR(s.volume(), 0.8f, 0.01f);
    frames(120);
    EXPECT_FALSE(s.isPlaying()) << "stopped again, it falls silent";

    // A placement far away in one frame is not a speed.
    arm.transform().setPosition({500.0f, 0.0f, 0.0f});
    frame();
    EXPECT_LT(m.speed(), 0.01f);
}

TEST_F(PlacedSoundsTest, TheJetIsHeardWhileItsEmitterSprays) {
    auto& jet = object("Jet");
    auto& emitter = jet.addComponent<platform::ParticleEmitter>();
    emitter.setEmitting(false);
    auto& s = jet.addComponent<AudioSource>(AudioClip("water jet", SoundKind::WaterJet, 2.0));
    jet.addComponent<platform::EmitterSound>();
    start();
    frames(3);
    EXPECT_FALSE(s.isPlaying());
    emitter.setEmitting(true);
    frames(3);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.playCount(), 1);
    frames(300);
    EXPECT_EQ(s.playCount(), 1) << "one long rush, not a restart each frame";
    emitter.setEmitting(false);
    frame();
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
