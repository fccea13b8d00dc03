// Every mission level played through its chain of checkpoints: the truck is moved into each
// zone's trigger volume and the game-time timeline that follows is checked moment by moment.
//   level 1             0 fade, truck frozen; 2 cut-scene; 12 win camera; 15.5 completion panel
//   intermediate        0 fade, zone replaced by the next, truck frozen; 2 cut-scene; 2 + F fade;
//                       2 + F + 1.5 back to driving behind the message, frozen until it is closed
//   last (levels 2-8)   0 fade; 2 win camera, truck frozen; 5.5 completion panel

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "obstacles_scene.h"

namespace gameplay_testing {
namespace {

using tanker::GameConstants;

// Truck 2, so that the models and the win camera of truck 1 would be the wrong ones.
constexpr int kTruck = 2;

// One level's chain. For levels 2 to 8 there is one cut-scene fewer than checkpoints, because the
// last checkpoint goes straight to the win sequence.
struct LevelCase {
    int level;
    int checkpoints;
    // The cut-scene object of each checkpoint that plays one, in chain order.
    std::vector<GameObjectField> cutscenes;
    // Seconds from the cut-scene's start to its closing fade (levels 2 to 8).
    double fadeOutAfter;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

// GoogleTest needs test name suffixes that are unique and made of letters, digits or underscores,
// hence "Level3" and the like.
std::string levelName(const testing::TestParamInfo<LevelCase>& info) {
    return "Level" + std::to_string(info.param.level);
}

// The position matches the indices that activeCutscenes() returns. A field missing from the list
// gives 13, which equals no valid index, so the comparison fails.
std::size_t cutsceneIndex(GameObjectField f) {
    return static_cast<std::size_t>(std::find(kCutsceneFields.begin(), kCutsceneFields.end(), f) -
                                    kCutsceneFields.begin());
}

// Plays a whole chain with one timeline method per kind of checkpoint. Their times count from te,
// the physics clock at which the zone reacted, so each check has to run in rising time order:
// until() only moves forward.
class CheckpointChainTest : public ObstaclesScene, public testing::WithParamInterface<LevelCase> {
protected:
    const LevelCase& lc() { return GetParam(); }

    // One model per block of four, at the chosen truck's place in the block. Truck 2 gives {1} on
    // level 2, {1, 5} on level 3 and {1, 5, 9, 13} on level 8.
    std::vector<int> expectedModels() {
        std::vector<int> out;
        for (int b = 0; b < kModelFields[static_cast<std::size_t>(lc().level - 1)].blocks; ++b) {
            out.push_back(kTruck - 1 + 4 * b);
        }
        return out;
    }

    // Truck, camera and screen while a cut-scene plays.
    void expectCutscenePlaying(GameObjectField cutscene) {
        // Comparing the whole list also proves that no other cut-scene is active at the same time.
        EXPECT_EQ(activeCutscenes(), std::vector<std::size_t>{cutsceneIndex(cutscene)});
        EXPECT_EQ(activeModels(lc().level), expectedModels());
        EXPECT_FALSE(traffic->activeSelf());
        EXPECT_FALSE(mainCam->activeSelf());
        EXPECT_FALSE(truck->activeSelf());
        EXPECT_FALSE(mainCanvas->activeSelf());
    }

    // Ends a timeline. After the early check it waits for the panel's own state, because the time
    // scale drops to 0 with it and a wait for a later game time would fail.
    void expectCompletionPanelAt(double t) {
        until(t - kMargin);
        EXPECT_FALSE(levelCompletePanel->activeSelf());
        ASSERT_TRUE(runner.runUntil([&] { return levelCompletePanel->activeSelf(); }, 30));
        EXPECT_NEAR(now(), t, 0.02);
        EXPECT_TRUE(GameConstants::isLevelComplete);
        EXPECT_FLOAT_EQ(timeScale(), 0.0f);
    }

    void level1Timeline(tanker::Obstacles& zone, double te) {
        EXPECT_TRUE(fade->activeSelf());
        // toggleFade is false while a fade starts and turns true once it has cleared;
        // intermediateTimeline() relies on both values to tell its two fades apart.
        EXPECT_FALSE(fadeImg->toggleFade);
        EXPECT_TRUE(truckBody->isKinematic());
        EXPECT_FALSE(cash->activeSelf());
        EXPECT_FALSE(miniMapCanvas->activeSelf());
        EXPECT_TRUE(zone.gameObject().activeSelf()) << "level 1's zone stays";
        EXPECT_EQ(objectiveFlags(), (std::array<bool, 4>{})) << "level 1 sets no objective";

        until(te + 2.0 - kMargin);
        EXPECT_TRUE(activeCutscenes().empty());
        until(te + 2.0 + kMargin);
        expectCutscenePlaying(lc().cutscenes[0]);

        until(te + 12.0 - kMargin);
        EXPECT_FALSE(winCams[kTruck - 1]->activeSelf());
        until(te + 12.0 + kMargin);
        // Win cameras are indexed by truck number minus one, so truck 2 uses winCams[1], while
        // winCam is the entry for truck 1.
        EXPECT_TRUE(winCams[kTruck - 1]->activeSelf());
        EXPECT_FALSE(winCam->activeSelf()) << "truck 1's win camera";
        EXPECT_TRUE(truckBody->isKinematic());
        EXPECT_FALSE(dialog->activeSelf()) << "no message after level 1's cut-scene";

        // 3.5 s after the win camera, the same gap as in winTimeline().
        expectCompletionPanelAt(te + 15.5);
    }

    // Needs a following zone, since zones[k + 1] is read. With F = 13 on level 4, the cut-scene
    // starts at te + 2, its closing fade at te + 15, and driving returns at te + 16.5.
    void intermediateTimeline(const std::vector<tanker::Obstacles*>& zones, std::size_t k, double te) {
        const double f = lc().fadeOutAfter;
        tanker::Obstacles& zone = *zones[k];
        EXPECT_FALSE(zone.gameObject().activeSelf());
        EXPECT_TRUE(zones[k + 1]->gameObject().activeSelf());
        // The next zone has just been activated, and every arrow must already point to it.
        for (auto* arrow : lookAts) EXPECT_EQ(arrow->target, &zones[k + 1]->transform());
        // Objectives add up along the chain: at k = 2 the first three flags are set and the fourth
        // is not. There are four flags, so k must stay below 4, which level 8 just reaches with k
        // = 3.
        std::array<bool, 4> flags{};
        flags[k] = true;
        for (std::size_t i = 0; i < k; ++i) flags[i] = true;
        EXPECT_EQ(objectiveFlags(), flags);
        EXPECT_TRUE(truckBody->isKinematic());
        EXPECT_TRUE(fade->activeSelf());
        EXPECT_FALSE(fadeImg->toggleFade);
        EXPECT_FLOAT_EQ(fadeImg->fadeSpeed, 30.0f);
        EXPECT_FALSE(mainCanvas->activeSelf());
        EXPECT_FALSE(miniMapCanvas->activeSelf());
        EXPECT_FALSE(cash->activeSelf());
        EXPECT_FALSE(zone.gameObject().getComponent<platform::MiniMapItem>()->markerVisible);

        until(te + 2.0 - kMargin);
        EXPECT_TRUE(activeCutscenes().empty());
        EXPECT_TRUE(truck->activeSelf());
        until(te + 2.0 + kMargin);
        expectCutscenePlaying(lc().cutscenes[k]);

        until(te + 2.0 + f - kMargin);
        EXPECT_TRUE(fadeImg->toggleFade) << "the opening fade has cleared";
        until(te + 2.0 + f + kMargin);
        EXPECT_FALSE(fadeImg->toggleFade) << "FadeOut";
        // The cut-scene stays on during the 1.5 s of the closing fade and is switched off only at
        // its end.
        EXPECT_EQ(activeCutscenes().size(), 1u);

        until(te + 2.0 + f + 1.5 - kMargin);
        EXPECT_EQ(activeCutscenes().size(), 1u);
        EXPECT_FALSE(dialog->activeSelf());
        until(te + 2.0 + f + 1.5 + kMargin);
        EXPECT_TRUE(activeCutscenes().empty()) << "reActivteBtn";
        // Only the cut-scene object is switched off; its truck models keep their active flags.
        EXPECT_EQ(activeModels(lc().level), expectedModels()) << "the truck models stay";
        for (auto* o : {traffic, mainCanvas, mainCam, truck, miniMapCanvas, cash}) {
            EXPECT_TRUE(o->activeSelf()) << o->name();
        }
        EXPECT_TRUE(dialog->activeSelf());
        EXPECT_EQ(dialogText->text, "Now Deliver To Next Destination!!");

        // The extra 3 s show that no timer frees the truck in that span; closing the message does.
        runFor(3.0);
        EXPECT_TRUE(truckBody->isKinematic()) << "frozen until the message is closed";
        ASSERT_TRUE(click(*dialogClose));
        // The next checkpoint depends on this: winTimeline() expects the truck to arrive unfrozen.
        EXPECT_FALSE(truckBody->isKinematic());
        EXPECT_FALSE(dialog->activeSelf());
    }

    // Handles the last checkpoint of levels 2 to 8. Unlike the other two timelines, the truck is
    // not frozen on contact but only when the win camera comes on at te + 2.
    void winTimeline(tanker::Obstacles& zone, double te) {
        EXPECT_TRUE(zone.gameObject().activeSelf());
        EXPECT_TRUE(fade->activeSelf());
        EXPECT_FALSE(fadeImg->toggleFade);
        EXPECT_FALSE(truckBody->isKinematic()) << "the truck drives on until the win sequence";
        // On the other levels the coins stay until te + 2, when they go together with the map, the
        // main camera and the HUD.
        EXPECT_EQ(cash->activeSelf(), lc().level != 3) << "level 3 hides the coins at once";

        until(te + 2.0 - kMargin);
        EXPECT_FALSE(winCams[kTruck - 1]->activeSelf());
        EXPECT_FALSE(truckBody->isKinematic());
        until(te + 2.0 + kMargin);
        EXPECT_TRUE(winCams[kTruck - 1]->activeSelf());
        EXPECT_FALSE(winCam->activeSelf()) << "truck 1's win camera";
        for (auto* o : {cash, miniMapCanvas, mainCam, mainCanvas}) EXPECT_FALSE(o->activeSelf()) << o->name();
        EXPECT_TRUE(truckBody->isKinematic());

        expectCompletionPanelAt(te + 5.5);
    }
};

// Walks the chain in order, since each zone after the first is inactive until the one before it
// has reacted.
TEST_P(CheckpointChainTest, EachCheckpointPlaysItsTimelineUpToTheCompletionPanel) {
    GameConstants::activeLevel = lc().level;
    GameConstants::activeCharacter = kTruck;
    const std::vector<tanker::Obstacles*> zones = chain(lc().level, lc().checkpoints);
    startDriving();
    frames(3);
    // The first zone must have claimed the arrows before the truck gets anywhere near it.
    for (auto* arrow : lookAts) EXPECT_EQ(arrow->target, &zones[0]->transform());

    for (std::size_t k = 0; k < zones.size(); ++k) {
        SCOPED_TRACE("checkpoint " + std::to_string(k + 1));
        moveTruckInto(*zones[k]);
        const double te = waitForReaction(*zones[k]);
        // Tested before the position in the chain: level 1's single checkpoint is also the last
        // one and would otherwise be checked against winTimeline().
        if (lc().level == 1) {
            level1Timeline(*zones[k], te);
        } else if (k + 1 < zones.size()) {
            intermediateTimeline(zones, k, te);
        } else {
            winTimeline(*zones[k], te);
        }
        // A failed ASSERT leaves only the helper it stands in, so without this the loop would move
        // on to the next checkpoint from a broken state.
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

using L = tanker::LevelManager;
// Level 1's fade time of 0.0 is a filler, because level1Timeline() does not read it.
INSTANTIATE_TEST_SUITE_P(
    Levels, CheckpointChainTest,
    testing::Values(
        LevelCase{1, 1, {&L::level1Cutscene}, 0.0}, LevelCase{2, 2, {&L::level2Cutscene}, 5.0},
        LevelCase{3, 3, {&L::level3Cutscene1, &L::level3Cutscene2}, 6.0},
        LevelCase{4, 2, {&L::level4Cutscene}, 13.0}, LevelCase{5, 2, {&L::level5Cutscene}, 5.0},
        LevelCase{6, 2, {&L::level6Cutscene}, 14.0},
        LevelCase{7, 3, {&L::level7Cutscene1, &L::level7Cutscene2}, 5.0},
        LevelCase{
            8, 5, {&L::level8Cutscene1, &L::level8Cutscene2, &L::level8Cutscene3, &L::level8Cutscene4}, 5.0}),
    levelName);

// ---- the truck models of the chosen truck -----------------------------------------

struct TruckCase {
    // Truck 5 has an empty model list: it belongs to no place in a block of four, so no model may
    // appear.
    int truck;
    // The models shown in level 8's array of four blocks; levels with fewer blocks show the first ones.
    std::vector<int> models;
};
void PrintTo(const TruckCase& c, std::ostream* os) {
    *os << "truck " << c.truck;
}

class CutsceneTruckModelsTest : public ObstaclesScene,
                                public testing::WithParamInterface<std::tuple<TruckCase, int>> {};

TEST_P(CutsceneTruckModelsTest, ShowTheChosenTrucksModelInEveryBlock) {
    const auto& [tc, level] = GetParam();
    GameConstants::activeLevel = level;
    GameConstants::activeCharacter = tc.truck;
    // Two checkpoints even for level 1: on levels 3 and 8 the first zone needs a successor, or it
    // would count as the last and play the win sequence instead of a cut-scene.
    const std::vector<tanker::Obstacles*> zones = chain(level, 2);
    startDriving();
    moveTruckInto(*zones[0]);
    const double te = waitForReaction(*zones[0]);
    until(te + 2.0 + kMargin);

    const auto blocks = static_cast<std::size_t>(kModelFields[static_cast<std::size_t>(level - 1)].blocks);
    // Takes the first models of the list, one per block: truck 2 on level 3 expects {1, 5}. The
    // minimum keeps the slice within the list, so truck 5's empty list gives an empty result.
    const std::vector<int> expected(
        tc.models.begin(), tc.models.begin() + static_cast<long>(std::min(blocks, tc.models.size())));
    EXPECT_EQ(activeModels(level), expected);
    // With or without a model, the rest of the cut-scene plays.
    EXPECT_EQ(activeCutscenes().size(), 1u);
    EXPECT_FALSE(mainCam->activeSelf());
    EXPECT_FALSE(truck->activeSelf());
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// Five trucks by three levels make 15 runs. Levels 1, 3 and 8 have one, two and four blocks, which
// covers each block count in kModelFields.
INSTANTIATE_TEST_SUITE_P(ChosenTruck, CutsceneTruckModelsTest,
                         testing::Combine(testing::Values(TruckCase{1, {0, 4, 8, 12}},
                                                          TruckCase{2, {1, 5, 9, 13}},
                                                          TruckCase{3, {2, 6, 10, 14}},
                                                          TruckCase{4, {3, 7, 11, 15}}, TruckCase{5, {}}),
                                          testing::Values(1, 3, 8)),
                         [](const testing::TestParamInfo<std::tuple<TruckCase, int>>& info) {
                             // Both numbers go into the name, as in "Truck2Level3", because either
                             // one alone would repeat.
                             return "Truck" + std::to_string(std::get<0>(info.param).truck) + "Level" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace gameplay_testing
