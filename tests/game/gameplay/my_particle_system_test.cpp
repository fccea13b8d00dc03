// Putting out fires with a water jet of the physics layer: each drop that strikes something is
// one particle-collision event on the jet. The stages of the flames, what each level does once
// a fire is out, two fires in one level, and the counter shared with the obstacle hits.

#include "game/gameplay/my_particle_system.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "game/gameplay/destination_point.h"
#include "platform/physics/particle_emitter.h"
#include "support/gameplay_scene.h"

namespace gameplay_testing {
namespace {

using platform::Vec3;
using tanker::GameConstants;

// Compared word for word with the dialog after a fire on levels 5 and 8.
constexpr const char* kNextFireText = "Now extinguish the city shop";

// Builds fires and shoots counted drops at them. The hit count is a static in GameConstants,
// shared by all fires and obstacles of a test, so helpers work from its current value instead of
// assuming zero.
class FireTest : public GameplayScene {
protected:
    // Pointers to the scene objects of one fire, filled by fire(); the struct only refers to them
    // and deletes nothing.
    struct Fire {
        platform::GameObject* high;
        platform::GameObject* medium;
        platform::GameObject* low;
        platform::ParticleEmitter* jet;
        tanker::MyParticleSystem* counter;
    };

    // A burning shop front at (x, 60): three stages of flames, each with its own collider so that the
    // water strikes whichever burns, a wall behind them, and a water jet 3 m in front aimed at them.
    Fire fire(const std::string& name, float x) {
        Fire f{};
        auto& root = object(name);
        root.transform().setPosition({x, 1.0f, 60.0f});
        const char* stages[] = {"High", "Medium", "Low"};
        // Addresses of the three fields in the order of the stage names, so the loop below can
        // fill each one by index.
        platform::GameObject** slots[] = {&f.high, &f.medium, &f.low};
        for (int i = 0; i < 3; ++i) {
            auto& flames = object(name + stages[i], &root);
            flames.addComponent<platform::BoxCollider>().setSize({2.0f, 2.0f, 2.0f});
            // Only the high flames burn at first; the component under test has to switch the later
            // stages on.
            flames.setActive(i == 0);
            *slots[i] = &flames;
        }
        auto& wall = object(name + "Wall");
        // The wall's front face is at z = 62.5, behind the flames, and it spans heights 0 to 4, so
        // a jet at height 1 still hits something once the fire is out.
        wall.transform().setPosition({x, 2.0f, 63.0f});
        wall.addComponent<platform::BoxCollider>().setSize({6.0f, 4.0f, 1.0f});

        auto& jet = object(name + "Jet");
        jet.transform().setPosition({x, 1.0f, 57.0f});
        f.jet = &jet.addComponent<platform::ParticleEmitter>();
        // With automatic emission off, drops come only from emit() in spray(), which keeps the hit
        // counts exact.
        f.jet->setEmitting(false);
        f.jet->setSpeed(60.0f);
        // At speed 60 the 5.5 m to the wall take about 0.09 s, so a lifetime of 1 s lets each drop
        // land.
        f.jet->setLifetime(1.0f);
        f.counter = &jet.addComponent<tanker::MyParticleSystem>();
        f.counter->fireHigh = *f.high;
        f.counter->fireMedium = *f.medium;
        f.counter->fireLow = *f.low;
        f.counter->gpm = *gpm;
        return f;
    }

    // Shoots `drops` at once and steps until they have all struck; they fly together and land in one
    // physics step, whose clock (the fixed time) is returned.
    double spray(const Fire& f, int drops) {
        const int before = GameConstants::hitCount;
        f.jet->emit(drops);
        // Waits for exactly the old count plus the drops, so a lost drop or a double count fails
        // here. The counter must not be reset while drops are in flight, or the awaited value is
        // never met.
        EXPECT_TRUE(runner.runUntil([&] { return GameConstants::hitCount == before + drops; }, 30));
        return engine.time().fixedTime();
    }
    // The scheduler holds the delayed calls of all owners, so they are filtered by comparing the
    // owner's address with this component.
    std::vector<std::string> pendingOf(const platform::Component& c) {
        std::vector<std::string> out;
        for (const auto& p : engine.scheduler().pending()) {
            if (p.owner == &c) out.push_back(p.name);
        }
        return out;
    }
    void until(double t) { ASSERT_TRUE(runner.runUntilGameTime(t, 100000)) << "game time stands still"; }
    // Puts the fire out; returns the moment of the 101st drop.
    double putOut(const Fire& f) {
        // Needs a counter at 0. The first 100 drops must leave the low flames burning, which
        // proves that the single drop after them puts the fire out and that its time is the right
        // origin for later delays.
        spray(f, 100);
        EXPECT_TRUE(f.low->activeSelf());
        const double out = spray(f, 1);
        EXPECT_FALSE(f.low->activeSelf());
        return out;
    }
};

TEST_F(FireTest, FlamesShrinkAtThe26thAnd51stHitAndGoOutAtThe101st) {
    Fire f = fire("Shop", 0.0f);
    startDriving();
    // One row per burst: the drops to shoot, then the total count, the flames and the scheduled
    // call expected afterwards. Counts run on from row to row, so the order matters.
    struct Step {
        int drops;
        int count;
        bool high, medium, low;
        bool outCalled;
    };
    const Step steps[] = {
        {25, 25, true, false, false, false},
        {1, 26, false, true, false, false},
        {24, 50, false, true, false, false},
        {1, 51, false, false, true, false},
        {49, 100, false, false, true, false},
        {1, 101, false, false, false, true},
        // Out: the water now strikes the wall; the hits only count.
        {20, 121, false, false, false, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("after " + std::to_string(s.count) + " hits");
        spray(f, s.drops);
        EXPECT_EQ(GameConstants::hitCount, s.count);
        // val trails the count by one: it is 25 after the 26th hit, 50 after the 51st and 100
        // after the 101st, the hits at which the stage changes.
        EXPECT_FLOAT_EQ(f.counter->val, static_cast<float>(s.count - 1));
        EXPECT_EQ(f.high->activeSelf(), s.high);
        EXPECT_EQ(f.medium->activeSelf(), s.medium);
        EXPECT_EQ(f.low->activeSelf(), s.low);
        // Going out schedules one call, and the 20 hits on the wall afterwards must not add a
        // second.
        EXPECT_EQ(pendingOf(*f.counter).size(), s.outCalled ? 1u : 0u);
    }
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

// ---- after the fire, by level ----------------------------------------------------------

enum class After { Completes, BoxOverHiddenHud, HudOnly, BoxAndHud, Nothing };

// What a level does after its fire: whether the HUD goes at 2.5 s, and what follows at 6.5 s after
// the last drop.
struct LevelCase {
    int level;
    bool hudHiddenAtCompleteScene;
    After after;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelCase.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class FireOutTest : public FireTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(FireOutTest, CompleteSceneAndReturnToGameFollowTheLevel) {
    const LevelCase& lc = GetParam();
    GameConstants::activeLevel = lc.level;
    Fire f = fire("Shop", 0.0f);
    startDriving();
    ASSERT_TRUE(mainCanvas->activeSelf());
    const double out = putOut(f);

    // Each moment is checked 0.05 s before and after, so an event that comes early fails as well
    // as one that comes late.
    until(out + 2.5 - 0.05);
    EXPECT_TRUE(mainCanvas->activeSelf());
    until(out + 2.5 + 0.05);
    EXPECT_EQ(mainCanvas->activeSelf(), !lc.hudHiddenAtCompleteScene) << "completeScene";
    until(out + 6.5 - 0.05);
    EXPECT_FALSE(levelCompletePanel->activeSelf());
    EXPECT_FALSE(dialog->activeSelf());
    // The count still stands at 101 just before 6.5 s; a reset must come with the return to the
    // game, not with completeScene.
    EXPECT_EQ(GameConstants::hitCount, 101);

    if (lc.after == After::Completes) {
        // Waits for the panel itself, not for a game time: the checkpoint tests expect time scale
        // 0 once it shows, and until() cannot get past a clock that stands still.
        ASSERT_TRUE(runner.runUntil([&] { return levelCompletePanel->activeSelf(); }, 10));
        EXPECT_NEAR(now(), out + 6.5, 0.02);
        EXPECT_TRUE(mainCanvas->activeSelf());
        EXPECT_EQ(GameConstants::activeLevel, lc.level + 1);
        return;
    }
    until(out + 6.5 + 0.05);
    EXPECT_FALSE(levelCompletePanel->activeSelf());
    const bool returned = lc.after != After::Nothing;
    // Returning to the game resets the count. On levels 3, 4 and 6 nothing follows the fire, so it
    // stays at 101.
    EXPECT_EQ(GameConstants::hitCount, returned ? 0 : 101);
    EXPECT_EQ(dialog->activeSelf(), lc.after == After::BoxOverHiddenHud || lc.after == After::BoxAndHud);
    if (dialog->activeSelf()) {
        EXPECT_EQ(dialogText->text, kNextFireText);
    }
    // Level 8 also hid the HUD at 2.5 s but has it back by now, while level 5 shows its message
    // with the HUD still hidden.
    EXPECT_EQ(mainCanvas->activeSelf(), lc.after != After::BoxOverHiddenHud);
    // Level 7 returns to the game too, yet clears no objective.
    EXPECT_EQ(GameConstants::firstObjectiveCleared, lc.level == 5 || lc.level == 8);
    EXPECT_TRUE(pendingOf(*f.counter).empty());
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, FireOutTest,
    testing::Values(LevelCase{1, true, After::Completes}, LevelCase{2, true, After::Completes},
                    LevelCase{3, false, After::Nothing}, LevelCase{4, false, After::Nothing},
                    LevelCase{5, true, After::BoxOverHiddenHud}, LevelCase{6, false, After::Nothing},
                    LevelCase{7, false, After::HudOnly}, LevelCase{8, true, After::BoxAndHud}),
    [](const testing::TestParamInfo<LevelCase>& info) { return "Level" + std::to_string(info.param.level); });

// Levels where the first fire leads back to the game, and whether putting out a second one
// completes them.
struct TwoFiresCase {
    int level;
    bool secondCompletes;
};
void PrintTo(const TwoFiresCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

class TwoFiresTest : public FireTest, public testing::WithParamInterface<TwoFiresCase> {};

TEST_P(TwoFiresTest, TheSecondFireCompletesTheLevelWhereThereAreTwo) {
    GameConstants::activeLevel = GetParam().level;
    Fire first = fire("Shop", 0.0f);
    // The walls are 6 m wide, so at 20 m apart each jet strikes only its own fire and wall.
    Fire second = fire("CityShop", 20.0f);
    startDriving();

    double out = putOut(first);
    // The second fire must wait until the reset at 6.5 s has passed; otherwise the count would
    // start from 101 and drop to 0 midway.
    until(out + 6.5 + 0.05);
    EXPECT_EQ(GameConstants::hitCount, 0);
    EXPECT_FALSE(levelCompletePanel->activeSelf());
    // Levels 5 and 8 show a message here and level 7 shows none.
    if (dialog->activeSelf()) {
        ASSERT_TRUE(click(*dialogClose));
    }

    // The counter starts again at 0: the next fire again needs 101 hits.
    out = putOut(second);
    until(out + 6.5 - 0.05);
    EXPECT_FALSE(levelCompletePanel->activeSelf());
    if (GetParam().secondCompletes) {
        ASSERT_TRUE(runner.runUntil([&] { return levelCompletePanel->activeSelf(); }, 10));
        EXPECT_NEAR(now(), out + 6.5, 0.02);
    } else {
        until(out + 6.5 + 0.05);
        EXPECT_FALSE(levelCompletePanel->activeSelf()) << "no fire completes level 7";
        EXPECT_EQ(GameConstants::hitCount, 0);
    }
    EXPECT_EQ(errorLines(), 0u) << testing::PrintToString(engine.log().texts());
}

INSTANTIATE_TEST_SUITE_P(Levels, TwoFiresTest,
                         testing::Values(TwoFiresCase{5, true}, TwoFiresCase{7, false},
                                         TwoFiresCase{8, true}),
                         [](const testing::TestParamInfo<TwoFiresCase>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

// ---- one counter for the water and the obstacles ---------------------------------------

TEST_F(FireTest, ObstacleHitsAndWaterHitsShareOneCounter) {
    Fire f = fire("Shop", 0.0f);
    auto& cone = object("Cone");
    // The tag and the DestinationPoint are set before driving starts; the truck's contact with
    // this box supplies the first hit, ahead of any water.
    cone.setTag("Env");
    cone.transform().setPosition({0.0f, 1.5f, 9.0f});
    cone.addComponent<platform::BoxCollider>().setSize({3.0f, 3.0f, 1.0f});
    cone.addComponent<tanker::DestinationPoint>();
    startDriving();

    // The truck rolls into the obstacle in front of it.
    truckBody->setVelocity({0.0f, 0.0f, 8.0f});
    runFor(1.0);
    ASSERT_EQ(GameConstants::hitCount, 1);

    spray(f, 24);
    EXPECT_TRUE(f.high->activeSelf()) << "25 hits so far";
    spray(f, 1);
    EXPECT_TRUE(f.medium->activeSelf()) << "the 26th hit, though only the 25th drop";

    // The truck is stopped, put back at its start and left there for 0.5 s, so that the next run
    // into the obstacle is a new contact.
    truckBody->setVelocity(Vec3{0.0f});
    truck->transform().setPosition(kTruckStart);
    runFor(0.5);
    truckBody->setVelocity({0.0f, 0.0f, 8.0f});
    runFor(1.0);
    // One obstacle hit, 24 + 1 drops and a second obstacle hit make 27, so the text shows water
    // hits as well.
    EXPECT_EQ(hitCountText->text, "27/3");
}

}  // namespace
}  // namespace gameplay_testing
