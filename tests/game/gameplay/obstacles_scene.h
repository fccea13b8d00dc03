#pragma once
// The gameplay scene with what the mission trigger zones need on top: guidance
// arrows that look at something, the four truck fields and win cameras of the
// level loader, every cut-scene object and truck-model array (all inactive),
// and builders for checkpoint chains and fuel zones that the truck reaches
// through the physics layer.
//
// All four truck fields name the one truck of the scene, so any truck number
// 1 to 4 plays in it; each has its own win camera (winCams[c - 1]).

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/gameplay/my_look_at.h"
#include "game/gameplay/obstacles.h"
#include "platform/minimap/mini_map_item.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {

using GameObjectField = platform::Ref<platform::GameObject> tanker::LevelManager::*;
using ModelsField = platform::CheckedArray<platform::Ref<platform::GameObject>> tanker::LevelManager::*;

// The thirteen cut-scene objects, in the order the level loader declares them.
inline const std::array<GameObjectField, 13> kCutsceneFields = {
    &tanker::LevelManager::level1Cutscene,  &tanker::LevelManager::level2Cutscene,
    &tanker::LevelManager::level3Cutscene1, &tanker::LevelManager::level3Cutscene2,
    &tanker::LevelManager::level4Cutscene,  &tanker::LevelManager::level5Cutscene,
    &tanker::LevelManager::level6Cutscene,  &tanker::LevelManager::level7Cutscene1,
    &tanker::LevelManager::level7Cutscene2, &tanker::LevelManager::level8Cutscene1,
    &tanker::LevelManager::level8Cutscene2, &tanker::LevelManager::level8Cutscene3,
    &tanker::LevelManager::level8Cutscene4,
};

// Each level's truck-model array and how many blocks of four it holds.
struct ModelsOfLevel {
    ModelsField field;
    int blocks;
};
inline const std::array<ModelsOfLevel, 8> kModelFields = {{
    {&tanker::LevelManager::level1Player, 1},
    {&tanker::LevelManager::level2Player, 1},
    {&tanker::LevelManager::level3Player, 2},
    {&tanker::LevelManager::level4Player, 1},
    {&tanker::LevelManager::level5Player, 1},
    {&tanker::LevelManager::level6Player, 1},
    {&tanker::LevelManager::level7Player, 2},
    {&tanker::LevelManager::level8Player, 4},
}};

class ObstaclesScene : public GameplayScene {
protected:
    static constexpr double kMargin = 0.05;  // three frames either side of a moment

    ObstaclesScene() {
        for (auto* a : arrows) lookAts.push_back(&a->addComponent<tanker::MyLookAt>());
        levelManager->Car2 = *truck;
        levelManager->Car3 = *truck;
        levelManager->Car4 = *truck;
        winCams.push_back(winCam);
        for (int n = 2; n <= 4; ++n) {
            auto& cam = object("WinCamera" + std::to_string(n));
            cam.setActive(false);
            winCams.push_back(&cam);
            levelManager->winCamera.push_back(cam);
        }
        auto& cutscenes = object("Cutscenes");
        for (std::size_t i = 0; i < kCutsceneFields.size(); ++i) {
            auto& o = object("Cutscene" + std::to_string(i), &cutscenes);
            o.setActive(false);
            levelManager->*kCutsceneFields[i] = o;
        }
        for (std::size_t l = 0; l < kModelFields.size(); ++l) {
            auto& array = levelManager->*kModelFields[l].field;
            for (int i = 0; i < 4 * kModelFields[l].blocks; ++i) {
                auto& o = object("Level" + std::to_string(l + 1) + "Model" + std::to_string(i), &cutscenes);
                o.setActive(false);
                array.push_back(o);
            }
        }
    }

    // A trigger zone 8 x 6 x 14 standing on the ground at (x, z).
    tanker::Obstacles& zone(const std::string& name, const std::string& tag, platform::Vec3 at,
                            platform::GameObject* parent = nullptr) {
        auto& o = object(name, parent);
        o.setTag(tag);
        o.transform().setPosition({at.x, 2.0f, at.z});
        auto& volume = o.addComponent<platform::BoxCollider>();
        volume.setSize({8.0f, 6.0f, 14.0f});
        volume.setTrigger(true);
        o.addComponent<platform::MiniMapItem>();
        auto& z = o.addComponent<tanker::Obstacles>();
        z.gpm = *gpm;
        return z;
    }
    // A level's chain of `count` checkpoints in its object group, 30 m apart along +z: the first
    // active, each naming the next.
    std::vector<tanker::Obstacles*> chain(int level, int count) {
        std::vector<tanker::Obstacles*> out;
        for (int i = 0; i < count; ++i) {
            auto& z = zone("CheckPoint" + std::to_string(i + 1), "CheckPoint",
                           {0.0f, 0.0f, 30.0f * static_cast<float>(i + 1)},
                           levels[static_cast<std::size_t>(level - 1)]);
            if (i > 0) {
                z.gameObject().setActive(false);
                out.back()->nextObj = z.gameObject();
            }
            out.push_back(&z);
        }
        return out;
    }

    // Puts the truck (dynamic or kinematic) where the physics layer will find it next step.
    void moveTruckTo(platform::Vec3 p) { truck->transform().setPosition({p.x, kTruckStart.y, p.z}); }
    void moveTruckInto(const tanker::Obstacles& z) { moveTruckTo(z.transform().position()); }
    void moveTruckAway() { moveTruckTo({-40.0f, 0.0f, 0.0f}); }

    // Runs frames until game time reaches t; the game must not be paused.
    void until(double t) { ASSERT_TRUE(runner.runUntilGameTime(t, 100000)) << "game time stands still"; }
    // The names of the zone's pending delayed calls, in due order.
    std::vector<std::string> pendingOf(const tanker::Obstacles& z) {
        std::vector<std::string> out;
        for (const auto& p : engine.scheduler().pending()) {
            if (p.owner == &z) out.push_back(p.name);
        }
        return out;
    }
    // Steps until the zone has reacted to the truck (it scheduled something) and returns the
    // moment it did: contacts are handled in the physics step, whose clock is the fixed time.
    double waitForReaction(const tanker::Obstacles& z) {
        const bool reacted = runner.runUntil([&] { return !pendingOf(z).empty(); }, 30);
        EXPECT_TRUE(reacted) << "the zone did not react to the truck";
        return engine.time().fixedTime();
    }

    platform::GameObject* cutsceneObject(GameObjectField f) { return &*(levelManager->*f); }
    // The cut-scene objects that are active, by index in kCutsceneFields.
    std::vector<std::size_t> activeCutscenes() {
        std::vector<std::size_t> out;
        for (std::size_t i = 0; i < kCutsceneFields.size(); ++i) {
            if (cutsceneObject(kCutsceneFields[i])->activeSelf()) out.push_back(i);
        }
        return out;
    }
    // Indices of the active models of a level's array.
    std::vector<int> activeModels(int level) {
        std::vector<int> out;
        const auto& array = levelManager->*kModelFields[static_cast<std::size_t>(level - 1)].field;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (array[i]->activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
    std::array<bool, 4> objectiveFlags() {
        using tanker::GameConstants;
        return {GameConstants::firstObjectiveCleared, GameConstants::secondObjectiveCleared,
                GameConstants::thirdObjectiveCleared, GameConstants::fourthObjectiveCleared};
    }

    std::vector<tanker::MyLookAt*> lookAts;
    std::vector<platform::GameObject*> winCams;
};

}  // namespace gameplay_testing
