// A traffic car's sounds on the test road: its engine's pitch and volume
// follow how fast it goes (idling while the truck holds it up), and it sounds
// its horn once it has been held for its patience, again at each repeat, and
// not at all when the truck moves aside in time (a car sets off five seconds
// after the truck has gone, so its patience is longer than that).

#include <gtest/gtest.h>

#include "game/world/traffic.h"
#include "game/world/traffic_horn.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/motion_sound.h"
#include "road_fixture.h"

namespace {

using platform::AudioClip;
using platform::AudioSource;
using platform::SoundKind;
using world_testing::Car;
using world_testing::RoadFixture;

class TrafficSoundsTest : public RoadFixture {
protected:
    struct Sounds {
        platform::MotionSound* motion = nullptr;
        tanker::TrafficHorn* horn = nullptr;
        AudioSource* engineNote = nullptr;
        AudioSource* hornSound = nullptr;
    };
    Sounds sounds(Car& c) {
        Sounds s;
        s.engineNote =
            &object("Engine", c.object).addComponent<AudioSource>(AudioClip("car", SoundKind::Engine, 1.0));
        s.motion = &c.object->addComponent<platform::MotionSound>();
        s.motion->source = *s.engineNote;
        s.motion->topSpeed = 10.0f;
        s.hornSound =
            &object("Horn", c.object).addComponent<AudioSource>(AudioClip("horn", SoundKind::CarHorn, 0.5));
        s.horn = &c.object->addComponent<tanker::TrafficHorn>();
        s.horn->horn = *s.hornSound;
        s.horn->patience = 7.0f;
        s.horn->repeat = 5.0f;
        return s;
    }
};

TEST_F(TrafficSoundsTest, TheEngineFollowsTheCarsSpeedAndIdlesWhileItIsHeld) {
    Car b = car("CarB", 0.0f, 5.0f);
    Sounds s = sounds(b);
    truckAt(60.0f);
    start();
    runFor(2.0);
    ASSERT_TRUE(s.engineNote->isPlaying());
    EXPECT_NEAR(s.motion->speed(), 5.0f, 0.3f);
    // Half its top speed: halfway from idle to top.
    EXPECT_NEAR(s.engineNote->pitch(), 0.8f + (1.5f - 0.8f) * 0.5f, 0.03f);
    EXPECT_NEAR(s.engineNote->volume(), 0.5f + 0.5f * 0.5f, 0.03f);
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 20.0));
    runFor(2.0);
    EXPECT_NEAR(s.engineNote->pitch(), 0.8f, 0.01f) << "held behind the truck, it idles";
    EXPECT_TRUE(s.engineNote->isPlaying());
}

TEST_F(TrafficSoundsTest, AHeldCarHonksAfterItsPatienceAndAgainAtEachRepeat) {
    Car b = car("CarB", 0.0f, 5.0f);
    Sounds s = sounds(b);
    truckAt(30.0f);
    start();
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 20.0));
    runFor(6.9);
    EXPECT_EQ(s.hornSound->playCount(), 0) << "patience first";
    runFor(0.2);
    EXPECT_EQ(s.hornSound->playCount(), 1);
    runFor(5.0);
    EXPECT_EQ(s.hornSound->playCount(), 2) << "and again after the repeat";
    EXPECT_EQ(s.horn->honks(), 2);
    // The car waits five seconds after the truck has gone before it drives on, and loses patience once more.
    truckAside();
    runFor(12.0);
    EXPECT_FALSE(b.traffic->isStopped);
    EXPECT_EQ(s.hornSound->playCount(), 3) << "driving on, it is quiet";
}

TEST_F(TrafficSoundsTest, ATruckThatMovesAsideInTimeHearsNoHorn) {
    Car b = car("CarB", 0.0f, 5.0f);
    Sounds s = sounds(b);
    truckAt(30.0f);
    start();
    ASSERT_TRUE(runUntil([&] { return b.traffic->isStopped; }, 20.0));
    runFor(1.0);
    truckAside();
    runFor(20.0);
    EXPECT_FALSE(b.traffic->isStopped);
    EXPECT_EQ(s.hornSound->playCount(), 0) << "held 6 s in all, the last five of them waiting to set off";
}

}  // namespace
