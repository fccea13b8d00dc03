// The animated barriers: the "goBack" parameter switched on and off for ever on game time, and the pole that
// rises for the truck, with a log line for everything that enters its volume.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/animation/animator.h"
#include "platform/engine.h"
#include "game/world/animation_set.h"

namespace {

using world_testing::KitFixture;

class AnimationSetTest : public KitFixture {
protected:
    // A barrier at the origin with a trigger volume 4 across.
    tanker::AnimationSet& barrier(const std::string& tag, float interval = 4.0f) {
        // The volume reaches 2 from the origin, so visitors waiting at x = 20 start well outside
        // it. The interval has to be set before the scene starts.
        auto& o = object("Barrier");
        o.setTag(tag);
        auto& volume = o.addComponent<platform::BoxCollider>();
        volume.setSize({4, 4, 4});
        volume.setTrigger(true);
        animator = &o.addComponent<platform::Animator>();
        auto& a = o.addComponent<tanker::AnimationSet>();
        a.animator = *animator;
        a.time = interval;
        return a;
    }
    platform::GameObject& mover(const std::string& name, const std::string& tag) {
        auto& o = box(name, {20, 0, 0});
        o.setTag(tag);
        // A kinematic body is not moved by forces, so the visitor stays where the test puts it.
        body(o, /*kinematic=*/true);
        return o;
    }
    void moveInto(platform::GameObject& o) {
        o.transform().setPosition({0, 0, 0});
        // Setting the position is not enough: the physics needs a little game time to notice the
        // overlap and report the entry.
        runFor(0.1);
    }
    void moveOut(platform::GameObject& o) {
        o.transform().setPosition({20, 0, 0});
        runFor(0.1);
    }
    // Returns an empty string when the component has no call waiting.
    std::string pendingStep(const platform::Component& c) {
        for (const auto& p : engine.scheduler().pending()) {
            if (p.owner == &c) return p.name;
        }
        return {};
    }
    std::vector<std::string> entryLines() {
        std::vector<std::string> out;
        for (const auto& t : engine.log().texts()) {
            // Matches the text only at the start of a line, so other log lines that merely contain
            // it are not counted.
            if (t.rfind("Obstacles:OnTriggerEnter: ", 0) == 0) out.push_back(t);
        }
        return out;
    }

    platform::Animator* animator = nullptr;
};

TEST_F(AnimationSetTest, GoBackIsFalseForTheFirstIntervalThenSwitchesEveryIntervalForEver) {
    auto& a = barrier("Untagged");
    start();
    // Sampled in the middle of each interval of 4 s: false, true, false, true, ...
    for (int interval = 0; interval < 6; ++interval) {
        // The samples fall at 2, 6, 10, 14, 18 and 22 s while the switches fall at 4, 8, 12 s and
        // so on. Each sample is 2 s from the nearest switch, so a frame more or less does not
        // matter.
        runFor(interval == 0 ? 2.0 : 4.0);
        SCOPED_TRACE(interval);
        EXPECT_EQ(animator->getBool("goBack"), interval % 2 == 1);
        // While the parameter is false the call that sets it is waiting, and while it is true the
        // one that clears it.
        EXPECT_EQ(pendingStep(a), interval % 2 == 1 ? "goBackAgain" : "goBack");
    }
    EXPECT_FALSE(animator->getBool("goUp")) << "the cycle never touches goUp";
}

TEST_F(AnimationSetTest, TheCycleKeepsItsIntervalAndWaitsWhileTheGameIsPaused) {
    barrier("Untagged", 1.5f);
    start();
    // In game time the checks fall at 1.4 s (false), 1.6 s (true), 2.9 s (still true) and 3.2 s
    // (false), on either side of the switches at 1.5 and 3.0 s. The paused frames add nothing to
    // this count.
    runFor(1.4);
    EXPECT_FALSE(animator->getBool("goBack"));
    engine.time().setTimeScale(0.0f);
    frames(300);
    EXPECT_FALSE(animator->getBool("goBack")) << "no game time passed";
    engine.time().setTimeScale(1.0f);
    runFor(0.2);
    EXPECT_TRUE(animator->getBool("goBack"));
    runFor(1.3);
    EXPECT_TRUE(animator->getBool("goBack"));
    runFor(0.3);
    EXPECT_FALSE(animator->getBool("goBack"));
}

struct Entry {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* barrierTag;
    const char* visitorTag;
    bool rises;
};

// Failures name the case.
void PrintTo(const Entry& c, std::ostream* os) {
    *os << c.name;
}

class AnimationSetEntryTest : public AnimationSetTest, public ::testing::WithParamInterface<Entry> {};

TEST_P(AnimationSetEntryTest, EveryEntryIsLoggedAndOnlyTheTruckRaisesAPole) {
    const Entry& e = GetParam();
    barrier(e.barrierTag);
    auto& visitor = mover("Visitor " + std::string(e.visitorTag), e.visitorTag);
    start();
    moveInto(visitor);
    // The whole list is compared, so a second line for one entry would fail as well.
    EXPECT_EQ(entryLines(), std::vector<std::string>{"Obstacles:OnTriggerEnter: other is: Visitor " +
                                                     std::string(e.visitorTag)});
    EXPECT_EQ(animator->getBool("goUp"), e.rises);
    moveOut(visitor);
    EXPECT_EQ(animator->getBool("goUp"), e.rises) << "nothing lowers it";
    moveInto(visitor);
    // Leaving and coming back counts as a new entry, even for a pole that is already up.
    EXPECT_EQ(entryLines().size(), 2u) << "each entry";
}

// The pole rises only if the barrier's tag is "pole" and the visitor's is "Player". Each of the
// other rows breaks one of the two conditions, and the last shows that capitals matter.
INSTANTIATE_TEST_SUITE_P(Tags, AnimationSetEntryTest,
                         ::testing::Values(Entry{"TruckAtPole", "pole", "Player", true},
                                           Entry{"ConeAtPole", "pole", "Env", false},
                                           Entry{"TruckAtGate", "Untagged", "Player", false},
                                           Entry{"TruckAtCaseWrongPole", "Pole", "Player", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimationSetTest, ABarrierWithoutAnAnimatorLogsTheEntryThenFaultsWhenTheTruckComes) {
    auto& a = barrier("pole");
    // Cleared before the start, so the missing animator is met when the truck enters.
    a.animator = nullptr;
    auto& truck = mover("Truck", "Player");
    start();
    moveInto(truck);
    // The line is there in spite of the fault, because the entry is logged before the animator is
    // used.
    EXPECT_EQ(entryLines(), std::vector<std::string>{"Obstacles:OnTriggerEnter: other is: Truck"});
    EXPECT_TRUE(engine.log().contains(
        "error: AnimationSet on 'Barrier' in onTriggerEnter: empty reference to Animator"));
}

}  // namespace
