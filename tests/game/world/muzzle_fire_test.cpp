// The gun's blink cycle, its shots, beam and sound, and what its rays push.

#include "game/world/muzzle_fire.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/audio/audio_source.h"
#include "platform/engine.h"
#include "platform/render/line_renderer.h"

namespace {

using platform::Vec3;
using ::testing::ElementsAre;
using world_testing::KitFixture;

// Writes down, after all per-frame steps, every change of the flash, the beam and the shot sound,
// with the game time it was seen at.
class GunWatcher : public platform::Component {
public:
    GunWatcher(platform::GameObject& flash, platform::LineRenderer& beam, platform::AudioSource& sound)
        : flash_(&flash), beam_(&beam), sound_(&sound) {}

    // The authored states, before any step of the gun.
    void onCreate() override {
        flashOn_ = flash_->activeSelf();
        beamOn_ = beam_->enabled();
    }

    void onLateUpdate() override {
        note(flash_->activeSelf(), flashOn_, "flash on", "flash off");
        note(beam_->enabled(), beamOn_, "beam on", "beam off");
        if (sound_->playCount() != shots_) {
            shots_ = sound_->playCount();
            journal.push_back(stamp() + " shot");
        }
    }

    std::vector<std::string> journal;

private:
    std::string stamp() const {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.6f", time().time());
        return buf;
    }
    void note(bool now, bool& was, const char* on, const char* off) {
        if (now == was) return;
        was = now;
        journal.push_back(stamp() + " " + (now ? on : off));
    }

    platform::GameObject* flash_;
    platform::LineRenderer* beam_;
    platform::AudioSource* sound_;
    bool flashOn_ = false;
    bool beamOn_ = false;
    int shots_ = 0;
};

// A gun at the origin with its flash, beam and sound; it aims from (0, 1, 0) along +z at a floating
// crate 10 units ahead.
class MuzzleFireTest : public KitFixture {
protected:
    MuzzleFireTest() {
        auto& g = object("Gun");
        beam = &g.addComponent<platform::LineRenderer>(std::vector<Vec3>{{0, 1, 0}, {0, 1, 10}});
        beam->setEnabled(false);
        sound = &g.addComponent<platform::AudioSource>();
        gun = &g.addComponent<tanker::MuzzleFire>();
        flash = &object("Flash", &g);
        flash->setActive(false);
        aim = &object("Aim", &g);
        aim->transform().setPosition({0, 1, 0});
        gun->muzzleFire = *flash;
        gun->fpsCam = *aim;
        crate = &body(box("Crate", {0, 1, 10}));
        watcher = &object("Watcher").addComponent<GunWatcher>(*flash, *beam, *sound);
    }

    tanker::MuzzleFire* gun = nullptr;
    platform::LineRenderer* beam = nullptr;
    platform::AudioSource* sound = nullptr;
    platform::GameObject* flash = nullptr;
    platform::GameObject* aim = nullptr;
    platform::Rigidbody* crate = nullptr;
    GunWatcher* watcher = nullptr;
};

TEST_F(MuzzleFireTest, ShownGunBlinksHalfSecondsAndFiresOncePerOnPhase) {
    gun->shouldShow = true;
    start();
    runFor(2.2);
    // Starts at the first frame (1/64 s); the beam lasts the first frame at or past 0.07 s.
    EXPECT_THAT(watcher->journal,
                ElementsAre("0.015625 flash on", "0.015625 beam on", "0.015625 shot", "0.093750 beam off",
                            "0.515625 flash off", "1.015625 flash on", "1.015625 beam on", "1.015625 shot",
                            "1.093750 beam off", "1.515625 flash off", "2.015625 flash on",
                            "2.015625 beam on", "2.015625 shot", "2.093750 beam off"));
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(MuzzleFireTest, HiddenGunKeepsItsScheduleWithoutEverFiring) {
    flash->setActive(true);  // authored on: the first off phase switches it off
    start();
    runFor(3.0);
    EXPECT_THAT(watcher->journal, ElementsAre("0.515625 flash off"));
    EXPECT_EQ(sound->playCount(), 0);
    EXPECT_EQ(crate->velocity(), Vec3(0.0f));
    const auto pending = engine.scheduler().pending();
    ASSERT_EQ(pending.size(), 1u) << "the cycle goes on";
    EXPECT_EQ(pending[0].name, "showMuzzleFire");
    EXPECT_DOUBLE_EQ(pending[0].due, 3.015625);

    // Shown from now on, it fires in its next on phase.
    gun->shouldShow = true;
    runFor(0.05);
    EXPECT_EQ(sound->playCount(), 1);
    EXPECT_TRUE(flash->activeSelf());
}

TEST_F(MuzzleFireTest, FireRateDecidesWhichOnPhasesShoot) {
    struct Case {
        float fireRate;
        int shotsIn4s;
    };
    // On phases start at 0.015625, 1.015625, 2.015625, 3.015625; a shot needs the time to be past the
    // last one's time plus fireRate, so 1 s exactly is not enough for the next phase.
    const Case cases[] = {{0.25f, 4}, {0.999f, 4}, {1.0f, 2}, {1.5f, 2}, {2.5f, 2}, {3.5f, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fireRate);
        engine.beginScene("Gun");
        auto& g = object("Gun");
        g.addComponent<platform::LineRenderer>();
        auto& s = g.addComponent<platform::AudioSource>();
        auto& m = g.addComponent<tanker::MuzzleFire>();
        m.muzzleFire = object("Flash", &g);
        m.fpsCam = g;
        m.shouldShow = true;
        m.fireRate = c.fireRate;
        start();
        runFor(4.0);
        EXPECT_EQ(s.playCount(), c.shotsIn4s);
    }
}

TEST_F(MuzzleFireTest, ARayHitPushesTheBodyIntoTheStruckFace) {
    // Turned 30 degrees, the crate's face normal is not the ray's direction: the push follows the face.
    crate->transform().setEulerAngles({0, 30, 0});
    gun->shouldShow = true;
    start();
    const auto seen = world().raycast({0, 1, 0}, {0, 0, 1}, 50.0f);
    ASSERT_TRUE(seen);
    const Vec3 intoFace = -seen->normal;
    ASSERT_NEAR(intoFace.x, 0.5f, 0.01f) << "the face is turned";
    frames(4);
    // 100 N on 1 kg for one physics step.
    const Vec3 v = crate->velocity();
    EXPECT_NEAR(v.x, intoFace.x * 2.0f, 1e-3f);
    EXPECT_NEAR(v.y, intoFace.y * 2.0f, 1e-3f);
    EXPECT_NEAR(v.z, intoFace.z * 2.0f, 1e-3f);
}

TEST_F(MuzzleFireTest, AStaticHitOnlySoundsAndShowsTheBeam) {
    box("Wall", {0, 1, 5}, {4, 4, 1});  // static, in front of the crate
    gun->shouldShow = true;
    start();
    frames(3);
    EXPECT_EQ(sound->playCount(), 1);
    EXPECT_TRUE(beam->enabled());
    frames(10);
    EXPECT_EQ(crate->velocity(), Vec3(0.0f)) << "the wall takes the shot";
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(MuzzleFireTest, ShotsReachNoFartherThanTheWeaponRange) {
    gun->weaponRange = 9.0f;  // the crate's face is 9.5 away
    gun->shouldShow = true;
    start();
    frames(10);
    EXPECT_EQ(sound->playCount(), 1);
    EXPECT_EQ(crate->velocity(), Vec3(0.0f));
}

}  // namespace
