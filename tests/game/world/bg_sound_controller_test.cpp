// The one background-music object of a run: kept across scene loads, later copies removing
// themselves at creation, and a new one taking over once the kept one is gone.

#include "game/world/bg_sound_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "game/state/game_constants.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace {

using tanker::BgSoundController;

// Two menu scenes that each bring a music object, as every scene of the game does.
class BgSoundControllerTest : public testing_support::EngineFixture {
protected:
    // GameConstants is static and outlives a fixture, so it is reset before each test. Both scenes
    // share one builder, so a load of either brings a newcomer to compare with the kept object.
    BgSoundControllerTest() {
        tanker::GameConstants::resetToInitialValues();
        for (const char* name : {"MainMenu", "LevelSelection"}) {
            engine.registerScene(name, [this](platform::Scene& s) { addMusic(s); });
        }
        // A scene without music: loading it shows that the kept object survives even when no copy
        // arrives.
        engine.registerScene("Empty", [](platform::Scene&) {});
    }

    static void addMusic(platform::Scene& s) {
        auto& music = s.createObject("Music");
        music.setTag("Music");
        music.addComponent<BgSoundController>();
        music.addComponent<platform::AudioSource>(
            platform::AudioClip("theme", platform::SoundKind::Music, 120.0), true, true);
        s.createObject("Menu");
    }

    void load(const std::string& name) {
        engine.loadScene(name);
        frames(2);  // the load at the end of one frame, the newcomer's removal at the end of the next
    }

    // Counts in the active and the persistent scene, because the kept object lives in the second
    // while a newcomer starts in the first. Objects already marked for removal are left out.
    int musicObjects() {
        int n = 0;
        auto count = [&](platform::GameObject& o) {
            n += o.name() == "Music" && !o.destroyPending() ? 1 : 0;
        };
        engine.activeScene().forEachObject(count);
        engine.persistentScene().forEachObject(count);
        return n;
    }

    std::size_t musicPlays() { return engine.service<platform::AudioSystem>().playsOf("Music"); }
};

TEST_F(BgSoundControllerTest, TheFirstMusicObjectIsKeptAndLaterCopiesRemoveThemselves) {
    EXPECT_EQ(BgSoundController::Instance(), nullptr) << "none before the first one";
    engine.loadSceneNow("MainMenu");
    BgSoundController* kept = BgSoundController::Instance();
    ASSERT_NE(kept, nullptr);
    // The Ref can be asked whether the object still exists, which the raw pointers to the
    // controller and the player cannot tell after a destroy.
    platform::Ref<platform::GameObject> keptObject(kept->gameObject());
    auto* player = kept->gameObject().getComponent<platform::AudioSource>();
    frames(3);
    ASSERT_TRUE(player->isPlaying());

    // The order matters: a different scene, a return to the one the kept object came from, one
    // without music, then a newcomer arriving after that gap.
    for (const char* next : {"LevelSelection", "MainMenu", "Empty", "LevelSelection"}) {
        SCOPED_TRACE(next);
        load(next);
        EXPECT_EQ(engine.activeScene().name(), next);
        ASSERT_TRUE(keptObject.alive()) << "kept across the load";
        EXPECT_EQ(BgSoundController::Instance(), kept);
        EXPECT_EQ(engine.findWithTag("Music"), &keptObject.get());
        EXPECT_EQ(musicObjects(), 1);
        EXPECT_EQ(engine.activeScene().findByName("Music"), nullptr) << "the newcomer is gone";
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(musicPlays(), 1u) << "the music never restarts";
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(BgSoundControllerTest, ANewMusicObjectTakesOverOnceTheKeptOneIsDestroyed) {
    engine.loadSceneNow("MainMenu");
    BgSoundController* first = BgSoundController::Instance();
    ASSERT_NE(first, nullptr);
    // Instance() must be null before any frame has run. The frame that follows lets the removal
    // finish, so that the next load finds no kept object.
    engine.destroy(first->gameObject());
    EXPECT_EQ(BgSoundController::Instance(), nullptr) << "destroyed counts as none at once";
    frame();

    load("LevelSelection");
    BgSoundController* second = BgSoundController::Instance();
    ASSERT_NE(second, nullptr);
    // The successor has been moved out of LevelSelection, so it survives the next load just as the
    // first one did.
    EXPECT_EQ(&second->gameObject().scene(), &engine.persistentScene());
    // This load brings a third music object, which must give way to the second. Had it played
    // before removing itself, the count of plays would be 3.
    load("MainMenu");
    EXPECT_EQ(BgSoundController::Instance(), second);
    EXPECT_EQ(musicObjects(), 1);
    EXPECT_EQ(musicPlays(), 2u) << "the first and the one that took over";
}

}  // namespace
