// The sounds the six scenes make, as the game registers them: every clip's
// kind and placing by what it is (a table of every sound object the scenes
// create: nothing missing from it, nothing in it unused), the music cue of
// each moment of a level, and the settings' volume sliders, saved beside the
// music switch without touching it.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/gameplay/game_play_manager.h"
#include "game/state/game_constants.h"
#include "game/state/sound_volumes.h"
#include "game/world/traffic_horn.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "scenes/game_scenes.h"
#include "scenes/gameplay_names.h"
#include "scenes/scene_names.h"
#include "scenes/traffic_car_builder.h"
#include "shipped_gameplay.h"

namespace {

using platform::AudioSource;
using platform::MusicCue;
using platform::SoundKind;
using tanker::GameConstants;
namespace names = tanker::scene_names;

struct SoundRole {
    // The sound's object: by name, or with a leading '*' by the end of its name.
    const char* object;
    SoundKind kind;
    // Heard from its place in the town, or as it is (the interface and the music).
    bool placed;
};

const SoundRole kRoles[] = {
    {"Music", SoundKind::Music, false},
    {"ButtonSound", SoundKind::Click, false},
    {"GamePlayManager", SoundKind::Click, false},
    {"EngineSound", SoundKind::Engine, true},
    {"EngineLoadSound", SoundKind::EngineLoad, true},
    {"AirBrakeSound", SoundKind::AirBrake, true},
    {"ReverseBeeper", SoundKind::ReverseBeeper, true},
    {"TyreSound", SoundKind::TyreSqueal, true},
    {"AirHornSound", SoundKind::AirHorn, true},
    {"SloshSound", SoundKind::Slosh, true},
    {"CarHornSound", SoundKind::CarHorn, true},
    {"TramMotorSound", SoundKind::TramMotor, true},
    {"TramBellSound", SoundKind::TramBell, true},
    {"SirenSound", SoundKind::Siren, true},
    {"FireSound", SoundKind::Fire, true},
    {"*WaterJet", SoundKind::WaterJet, true},
    {"MachineSound", SoundKind::Machine, true},
};

const SoundRole* roleOf(const std::string& object) {
    for (const SoundRole& r : kRoles) {
        const std::string pattern = r.object;
        if (pattern[0] == '*') {
            const std::string end = pattern.substr(1);
            if (object.size() >= end.size() &&
                object.compare(object.size() - end.size(), end.size(), end) == 0)
                return &r;
        } else if (object == pattern) {
            return &r;
        }
    }
    return nullptr;
}

class SceneSoundsTest : public testing_support::EngineFixture {
protected:
    SceneSoundsTest() {
        GameConstants::resetToInitialValues();
        engine.service<platform::AdService>().initialize(true);
        tanker::registerGameScenes(engine, scene_testing::world());
    }
};

TEST_F(SceneSoundsTest, EveryClipTheScenesMakeHasTheKindAndPlaceOfWhatItIs) {
    std::set<std::string> used;
    const char* const scenes[] = {names::kMainMenu,         names::kModeSelection,
                                  names::kLevelSelection,   names::kCharacterSelection,
                                  names::kVehicleSelection, names::kGamePlay};
    std::map<SoundKind, int> counted;
    const auto walk = [&](platform::Scene& scene, const char* name) {
        scene.forEachObject([&](platform::GameObject& o) {
            for (AudioSource* s : o.getComponents<AudioSource>()) {
                const SoundRole* role = roleOf(o.name());
                ASSERT_NE(role, nullptr)
                    << name << ": a sound on '" << o.name() << "' that the table does not know";
                EXPECT_EQ(s->clip().kind(), role->kind)
                    << name << ": '" << o.name() << "' plays " << platform::nameOf(s->clip().kind());
                EXPECT_EQ(s->spatial(), role->placed) << name << ": '" << o.name() << "'";
                used.insert(role->object);
                ++counted[s->clip().kind()];
            }
        });
    };
    for (const char* name : scenes) {
        engine.loadSceneNow(name);
        frame();
        walk(engine.activeScene(), name);
    }
    // The music of the first scene is kept across the others (theirs give way to it).
    walk(engine.persistentScene(), "kept");
    for (const SoundRole& r : kRoles) EXPECT_TRUE(used.count(r.object)) << r.object << " is made by no scene";
    // Each of the four trucks has its full set; every fire its three stages.
    EXPECT_EQ(counted[SoundKind::AirHorn], 4);
    EXPECT_EQ(counted[SoundKind::ReverseBeeper], 4);
    EXPECT_EQ(counted[SoundKind::Fire] % 3, 0);
    EXPECT_EQ(counted[SoundKind::Fire] / 3, counted[SoundKind::WaterJet]);
}

TEST_F(SceneSoundsTest, ATramOfTheTrafficHasItsOwnMotorAndBell) {
    // The town has no tram line yet; one built by the traffic builder sounds like a tram, not a car.
    engine.beginScene("Tram");
    tanker::TrafficCarSpec spec;
    spec.name = "Tram1";
    spec.path = {{0.0f, 0.8f, 0.0f}, {0.0f, 0.8f, 100.0f}, {10.0f, 0.8f, 100.0f}};
    spec.speed = 6.0f;
    spec.triggerSize = {3.0f, 2.0f, 4.0f};
    spec.bodySize = {2.6f, 3.2f, 14.0f};
    spec.voice = tanker::sound_kit::TrafficVoice::Tram;
    platform::GameObject& tram = tanker::buildTrafficCar(engine.activeScene().createObject("Traffic"), spec);
    std::map<std::string, SoundKind> kinds;
    tram.scene().forEachObject([&](platform::GameObject& o) {
        for (AudioSource* s : o.getComponents<AudioSource>()) kinds[o.name()] = s->clip().kind();
    });
    EXPECT_EQ(kinds["TramMotorSound"], SoundKind::TramMotor);
    EXPECT_EQ(kinds["TramBellSound"], SoundKind::TramBell);
    EXPECT_EQ(kinds.count("EngineSound"), 0u);
    EXPECT_EQ(kinds.count("CarHornSound"), 0u);
    EXPECT_EQ(tram.getComponent<tanker::TrafficHorn>()->horn->clip().kind(), SoundKind::TramBell);
}

class GamePlayMusicTest : public scene_testing::ShippedGamePlay {
protected:
    void play(int level) {
        build(1, level, 1);
        start();
        gpm = engine.findObjectOfType<tanker::GamePlayManager>();
        frames(10);
    }
    MusicCue cue() { return engine.service<platform::AudioSystem>().musicCue(); }
    tanker::GamePlayManager* gpm = nullptr;
};

TEST_F(GamePlayMusicTest, DrivingThenTheCutSceneThenTheFailure) {
    play(1);
    EXPECT_EQ(cue(), MusicCue::Driving);
    platform::GameObject* cutscene = nullptr;
    scene().forEachObject([&](platform::GameObject& o) {
        if (!cutscene && o.name() == "CutsceneCamera") cutscene = &o;
    });
    ASSERT_NE(cutscene, nullptr);
    // A cut-scene camera showing the town.
    for (platform::Transform* t = &cutscene->transform(); t; t = t->parent()) t->gameObject().setActive(true);
    frame();
    ASSERT_EQ(platform::activeCamera(engine)->gameObject().name(), "CutsceneCamera");
    EXPECT_EQ(cue(), MusicCue::CutScene);
    cutscene->setActive(false);
    frame();
    EXPECT_EQ(cue(), MusicCue::Driving);
    gpm->GameOver();
    frame();
    EXPECT_EQ(cue(), MusicCue::Fail);
    EXPECT_TRUE(engine.service<platform::AudioSystem>().paused()) << "the failure still pauses all audio";
}

TEST_F(GamePlayMusicTest, TheCompletionPlaysTheWinMusic) {
    play(2);
    gpm->LevelComplete();
    frame();
    EXPECT_EQ(cue(), MusicCue::Win);
}

TEST_F(SceneSoundsTest, TheVolumeSlidersAreSavedBesideTheMusicSwitchAndComeBackInTheNextScene) {
    engine.loadSceneNow(names::kMainMenu);
    frame();
    auto slider = [&](const char* name) -> platform::Slider& {
        platform::Slider* found = nullptr;
        engine.activeScene().forEachObject([&](platform::GameObject& o) {
            if (!found && o.name() == name) found = o.getComponent<platform::Slider>();
        });
        if (!found) throw std::runtime_error(std::string("no ") + name);
        return *found;
    };
    platform::AudioSystem& audio = engine.service<platform::AudioSystem>();
    EXPECT_FLOAT_EQ(slider(names::sliders::kMusicVolume).value(), 1.0f) << "full volume on a first run";
    const int soundActive = engine.settings().getInt(GameConstants::isSoundActive, -1);
    slider(names::sliders::kMusicVolume).setValue(0.3f);
    slider(names::sliders::kEffectsVolume).setValue(0.6f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.6f);
    EXPECT_FLOAT_EQ(engine.settings().getFloat(GameConstants::musicVolume, -1.0f), 0.3f);
    EXPECT_FLOAT_EQ(engine.settings().getFloat(GameConstants::effectsVolume, -1.0f), 0.6f);
    EXPECT_EQ(engine.settings().getInt(GameConstants::isSoundActive, -1), soundActive)
        << "the switch stays as it was";

    // A broken saved volume, and the game back in the menu: its new panel shows and applies what is saved.
    engine.settings().setFloat(GameConstants::effectsVolume, std::numeric_limits<float>::quiet_NaN());
    audio.setMusicVolume(1.0f);
    engine.loadSceneNow(names::kModeSelection);
    frame();
    engine.loadSceneNow(names::kMainMenu);
    frame();
    EXPECT_FLOAT_EQ(slider(names::sliders::kMusicVolume).value(), 0.3f);
    EXPECT_FLOAT_EQ(slider(names::sliders::kEffectsVolume).value(), 1.0f)
        << "a volume that is not a number is full";
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
}

}  // namespace
