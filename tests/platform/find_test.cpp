// Finding objects by type, by tag and by name: the first active one in scene order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

// Checks which objects and components the engine's look-ups return, and in what order, as the
// scene changes. Beacon and SubBeacon carry no behaviour: they are markers to search for, the
// second showing that a search for a base type also finds derived ones. The tests build a small
// tree, call start(), then change activity, parents or components and search again. Expected lists
// follow the tree depth first, a parent before its children and those before the next root.
struct Beacon : platform::Component {};
struct SubBeacon : Beacon {};

class FindTest : public testing_support::EngineFixture {};

TEST_F(FindTest, ByTypeReturnsTheFirstComponentOnAnActiveObjectInSceneOrder) {
    auto& first = object("First");
    auto& inactiveChild = object("InactiveChild", &first);
    auto& activeChild = object("ActiveChild", &first);
    auto& later = object("Later");
    inactiveChild.addComponent<Beacon>();
    auto& childBeacon = activeChild.addComponent<SubBeacon>();
    auto& laterBeacon = later.addComponent<Beacon>();
    // This Beacon would come first in scene order, so each search below has to pass over it.
    inactiveChild.setActive(false);
    start();

    EXPECT_EQ(engine.findObjectOfType<Beacon>(), &childBeacon) << "a child comes before a later root";
    EXPECT_EQ(engine.findObjectOfType<SubBeacon>(), &childBeacon);
    EXPECT_THAT(engine.findObjectsOfType<Beacon>(), ElementsAre(&childBeacon, &laterBeacon));

    // ActiveChild's own flag is untouched, but hiding its parent takes it out of the search as
    // well.
    first.setActive(false);
    EXPECT_EQ(engine.findObjectOfType<Beacon>(), &laterBeacon);
    later.setActive(false);
    EXPECT_EQ(engine.findObjectOfType<Beacon>(), nullptr);
}

TEST_F(FindTest, ByTypeSkipsDestroyedObjectsAndComponents) {
    auto& a = object("A");
    auto& b = object("B");
    auto& c = object("C");
    auto& inA = a.addComponent<Beacon>();
    b.addComponent<Beacon>();
    auto& inC = c.addComponent<Beacon>();
    start();
    // One component and one whole object are destroyed, and no frame runs before the search, so
    // both are still waiting for removal.
    engine.destroy(inA);
    engine.destroy(b);
    EXPECT_EQ(engine.findObjectOfType<Beacon>(), &inC) << "destroyed at once for finding, gone at frame end";
}

TEST_F(FindTest, ByTypeLooksAtKeptObjectsAfterTheScene) {
    auto& kept = object("Kept");
    auto& keptBeacon = kept.addComponent<Beacon>();
    // Kept was created first yet is expected last: this call moves it behind the objects of the
    // scene.
    kept.dontDestroyOnLoad();
    auto& inScene = object("InScene").addComponent<Beacon>();
    start();
    EXPECT_THAT(engine.findObjectsOfType<Beacon>(), ElementsAre(&inScene, &keptBeacon));
}

// A hook that makes something and looks for it at once finds it, though the engine is still walking the
// order it had before: the look-up does not trust lists made from that older order.
struct Maker : platform::Component {
    std::vector<Beacon*> seen;
    void onUpdate() override {
        // Once the search has found something the hook does nothing more; without this each frame
        // would add another "Made".
        if (!seen.empty()) return;
        gameObject().createChild("Made").addComponent<Beacon>();
        seen = engine().findObjectsOfType<Beacon>();
    }
};

TEST_F(FindTest, ByTypeSeesWhatAHookHasJustMade) {
    auto& before = object("Before").addComponent<Beacon>();
    auto& maker = object("Maker").addComponent<Maker>();
    start();
    // This search also matters for what follows: it has the engine look before the frame, so an
    // answer kept from here would be out of date inside the hook.
    EXPECT_THAT(engine.findObjectsOfType<Beacon>(), ElementsAre(&before)) << "looked at before the frame";
    frame();
    ASSERT_EQ(maker.seen.size(), 2u);
    EXPECT_EQ(maker.seen[0], &before);
    EXPECT_EQ(maker.seen[1]->gameObject().name(), "Made");
    EXPECT_THAT(engine.findObjectsOfType<Beacon>(), ElementsAre(&before, maker.seen[1]));
}

// The lists kept for finding follow each change of the scene: activation, a new parent, a new
// component, a destroyed one.
TEST_F(FindTest, ByTypeFollowsEveryChangeOfTheScene) {
    auto& a = object("A");
    auto& b = object("B");
    auto& c = object("C", &a);
    a.addComponent<Beacon>();
    b.addComponent<SubBeacon>();
    c.addComponent<Beacon>();
    start();
    // Gives the owners' names in found order; an object with two Beacons appears twice.
    auto names = [&] {
        std::vector<std::string> out;
        for (Beacon* beacon : engine.findObjectsOfType<Beacon>()) out.push_back(beacon->gameObject().name());
        return out;
    };
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> found;
    };
    Beacon* second = nullptr;
    // The steps build on each other, so their order matters. C, for example, reappears once it is
    // under B because its hidden parent A no longer counts, and it later goes when B is destroyed.
    const Step steps[] = {
        {"as built", [] {}, {"A", "C", "B"}},
        {"A hidden, and C with it", [&] { a.setActive(false); }, {"B"}},
        {"C moved under B", [&] { c.transform().setParent(&b.transform()); }, {"B", "C"}},
        {"A shown again", [&] { a.setActive(true); }, {"A", "B", "C"}},
        {"a second one on A", [&] { second = &a.addComponent<Beacon>(); }, {"A", "A", "B", "C"}},
        {"A's first destroyed", [&] { engine.destroy(*a.getComponent<Beacon>()); }, {"A", "B", "C"}},
        {"the frame's end", [&] { frame(); }, {"A", "B", "C"}},
        {"B destroyed", [&] { engine.destroy(b); }, {"A"}},
        {"the frame's end again", [&] { frame(); }, {"A"}},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(names(), step.found) << step.change;
    }
    // getComponent gave the first Beacon on A to be destroyed, so the one left must be the one
    // added later.
    EXPECT_EQ(engine.findObjectOfType<Beacon>(), second);
}

TEST_F(FindTest, ByTagReturnsTheFirstActiveObjectWithExactlyThatTag) {
    auto& off = object("Off");
    auto& lower = object("Lower");
    auto& player = object("Player");
    auto& second = object("Second");
    // Off comes first in scene order and has the right tag, but is hidden below, so Player is the
    // expected answer.
    off.setTag("Player");
    lower.setTag("player");
    player.setTag("Player");
    second.setTag("Player");
    off.setActive(false);
    start();

    struct Case {
        const char* tag;
        const platform::GameObject* expected;
    };
    // Tags match by exact case and whole length: "PLAYER" and the prefix "Play" find nothing.
    const Case cases[] = {
        {"Player", &player}, {"player", &lower}, {"PLAYER", nullptr}, {"Play", nullptr}, {"", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(engine.findWithTag(c.tag), c.expected) << c.tag;

    player.setActive(false);
    EXPECT_EQ(engine.findWithTag("Player"), &second);
}

TEST_F(FindTest, ByNameFindsActiveObjectsOnly) {
    auto& a = object("Truck");
    start();
    EXPECT_EQ(engine.findByName("Truck"), &a);
    EXPECT_EQ(engine.findByName("truck"), nullptr);
    a.setActive(false);
    EXPECT_EQ(engine.findByName("Truck"), nullptr);
    EXPECT_EQ(scene().findByName("Truck"), &a) << "the scene's own look-up includes inactive objects";
}

}  // namespace
