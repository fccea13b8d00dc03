// Finding objects by type, by tag and by name: the first active one in scene order.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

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
    inactiveChild.setActive(false);
    start();

    EXPECT_EQ(engine.findObjectOfType<Beacon>(), &childBeacon) << "a child comes before a later root";
    EXPECT_EQ(engine.findObjectOfType<SubBeacon>(), &childBeacon);
    EXPECT_THAT(engine.findObjectsOfType<Beacon>(), ElementsAre(&childBeacon, &laterBeacon));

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
    engine.destroy(inA);
    engine.destroy(b);
    EXPECT_EQ(engine.findObjectOfType<Beacon>(), &inC) << "destroyed at once for finding, gone at frame end";
}

TEST_F(FindTest, ByTypeLooksAtKeptObjectsAfterTheScene) {
    auto& kept = object("Kept");
    auto& keptBeacon = kept.addComponent<Beacon>();
    kept.dontDestroyOnLoad();
    auto& inScene = object("InScene").addComponent<Beacon>();
    start();
    EXPECT_THAT(engine.findObjectsOfType<Beacon>(), ElementsAre(&inScene, &keptBeacon));
}

TEST_F(FindTest, ByTagReturnsTheFirstActiveObjectWithExactlyThatTag) {
    auto& off = object("Off");
    auto& lower = object("Lower");
    auto& player = object("Player");
    auto& second = object("Second");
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
