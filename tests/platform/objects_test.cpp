// The scene tree: names, tags, active flags, components and their look-ups.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

// Small trees of objects are built through the engine fixture and queried for order, active state,
// tags and components. This component carries a number; together with a type derived from it and
// an unrelated one it shows which types match a look-up. Order is checked by walking the scene and
// collecting names. Parents and active flags are changed in place, and the effects on order,
// look-ups and enable hooks are read straight afterwards, with no frame in between.
struct Marker : platform::Component {
    explicit Marker(int v = 0) : value(v) {}
    int value;
};
struct SpecialMarker : Marker {
    using Marker::Marker;
};
struct Other : platform::Component {};

class ObjectsTest : public testing_support::EngineFixture {};

// The scene visits objects one by one, so the names come out in the order of the visits. Leaving
// includeInactive out takes in inactive objects as well.
std::vector<std::string> namesInSceneOrder(const platform::Scene& scene, bool includeInactive = true) {
    std::vector<std::string> out;
    scene.forEachObject([&](platform::GameObject& o) { out.push_back(o.name()); }, includeInactive);
    return out;
}

TEST_F(ObjectsTest, SceneOrderIsRootsInCreationOrderEachFollowedByItsChildrenDepthFirst) {
    auto& a = object("A");
    auto& b = object("B");
    // The children are created alternately under A and B, so creation order alone would not give
    // the expected list.
    object("A1", &a);
    auto& b1 = object("B1", &b);
    object("A2", &a);
    object("B1a", &b1);
    EXPECT_THAT(namesInSceneOrder(scene()), ElementsAre("A", "A1", "A2", "B", "B1", "B1a"));
    b1.setActive(false);
    // B1a is still active by its own flag but drops out with its inactive parent.
    EXPECT_THAT(namesInSceneOrder(scene(), false), ElementsAre("A", "A1", "A2", "B"));
}

TEST_F(ObjectsTest, ActiveInTheSceneOnlyWhenItAndAllItsParentsAreActive) {
    auto& root = object("Root");
    auto& mid = object("Mid", &root);
    auto& leaf = object("Leaf", &mid);
    start();
    struct Case {
        bool root, mid, leaf, expected;
    };
    const Case cases[] = {
        {true, true, true, true},   {false, true, true, false},   {true, false, true, false},
        {true, true, false, false}, {false, false, false, false},
    };
    for (const Case& c : cases) {
        // The flags carry over from row to row, so all three are set each time. activeSelf follows
        // the object's own flag and ignores the parents.
        root.setActive(c.root);
        mid.setActive(c.mid);
        leaf.setActive(c.leaf);
        EXPECT_EQ(leaf.activeInHierarchy(), c.expected) << c.root << c.mid << c.leaf;
        EXPECT_EQ(leaf.activeSelf(), c.leaf);
    }
}

TEST_F(ObjectsTest, TagsCompareExactlyAndCaseSensitively) {
    auto& a = object("A");
    EXPECT_EQ(a.tag(), "Untagged");
    a.setTag("Player");
    EXPECT_TRUE(a.compareTag("Player"));
    EXPECT_FALSE(a.compareTag("player"));
    EXPECT_FALSE(a.compareTag("Player "));
    EXPECT_FALSE(a.compareTag("Play"));
}

TEST_F(ObjectsTest, GetComponentFindsTheFirstOfATypeOrDerivedType) {
    auto& a = object("A");
    // This unrelated component comes first and must be skipped. The derived one is added before
    // the plain one, so asking for Marker returns it.
    a.addComponent<Other>();
    auto& special = a.addComponent<SpecialMarker>(1);
    auto& plain = a.addComponent<Marker>(2);
    EXPECT_EQ(a.getComponent<Marker>(), &special);
    EXPECT_EQ(a.getComponent<SpecialMarker>(), &special);
    EXPECT_THAT(a.getComponents<Marker>(), ElementsAre(&special, &plain));
    EXPECT_EQ(object("B").getComponent<Marker>(), nullptr);
}

TEST_F(ObjectsTest, RequireComponentOfAMissingTypeIsAnAuthoringFault) {
    auto& a = object("Truck");
    try {
        a.requireComponent<Marker>();
        // Reached only when requireComponent returns; a missing component must throw, not give
        // null.
        FAIL() << "expected a fault";
    } catch (const platform::AuthoringFault& f) {
        EXPECT_EQ(std::string(f.what()), "no Marker on 'Truck'");
    }
}

TEST_F(ObjectsTest, ComponentsInChildrenSkipInactiveSubtreesUnlessAsked) {
    auto& root = object("Root");
    auto& hidden = object("Hidden", &root);
    auto& shown = object("Shown", &root);
    auto& inHidden = hidden.addComponent<Marker>(1);
    auto& inShown = shown.addComponent<Marker>(2);
    hidden.setActive(false);
    EXPECT_EQ(root.getComponentInChildren<Marker>(), &inShown);
    // Hidden was created first, so the search that includes inactive objects meets its marker
    // before the one on Shown.
    EXPECT_EQ(root.getComponentInChildren<Marker>(true), &inHidden);
    EXPECT_THAT(root.getComponentsInChildren<Marker>(), ElementsAre(&inShown));
    EXPECT_THAT(root.getComponentsInChildren<Marker>(true), ElementsAre(&inHidden, &inShown));
    // The search among parents begins on the object itself and then climbs.
    EXPECT_EQ(inShown.gameObject().getComponentInParent<Marker>(), &inShown);
    auto& root2 = object("Root2");
    auto& mine = root2.addComponent<Marker>(3);
    EXPECT_EQ(object("Leaf", &root2).getComponentInParent<Marker>(), &mine);
}

TEST_F(ObjectsTest, CreateChildMakesAnActiveChildAtTheParentsOrigin) {
    auto& parent = object("P");
    parent.transform().setPosition({1.0f, 2.0f, 3.0f});
    auto& child = parent.createChild("C");
    EXPECT_EQ(child.parentObject(), &parent);
    EXPECT_TRUE(child.activeSelf());
    // A child left at the world's origin would read (0, 0, 0), so this shows that its offset from
    // the parent is zero.
    EXPECT_EQ(child.transform().position(), platform::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(parent.transform().find("C"), &child.transform());
    EXPECT_EQ(parent.transform().find("c"), nullptr);
    EXPECT_EQ(&parent.transform().child(0), &child.transform());
    // There is one child, so index 1 is just past the end.
    EXPECT_THROW(parent.transform().child(1), platform::AuthoringFault);
}

TEST_F(ObjectsTest, ReparentingMovesTheObjectInSceneOrder) {
    auto& a = object("A");
    auto& b = object("B");
    auto& c = object("C");
    c.transform().setParent(&a.transform());
    EXPECT_THAT(namesInSceneOrder(scene()), ElementsAre("A", "C", "B"));
    // An object that returns to the top level goes to the end of the roots.
    c.transform().setParent(nullptr);
    EXPECT_THAT(namesInSceneOrder(scene()), ElementsAre("A", "B", "C"));
    EXPECT_TRUE(b.transform().children().empty());
}

TEST_F(ObjectsTest, AnObjectCannotBecomeItsOwnAncestor) {
    auto& a = object("A");
    auto& b = object("B", &a);
    EXPECT_THROW(a.transform().setParent(&b.transform()), platform::AuthoringFault);
    EXPECT_THROW(a.transform().setParent(&a.transform()), platform::AuthoringFault);
    // The refused moves must leave the tree as it was, with B still under A and A still a root.
    EXPECT_EQ(b.parentObject(), &a);
    EXPECT_EQ(a.parentObject(), nullptr);
}

TEST_F(ObjectsTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    struct Counter : platform::Component {
        int enables = 0, disables = 0;
        void onEnable() override { ++enables; }
        void onDisable() override { ++disables; }
    };
    auto& off = object("Off");
    off.setActive(false);
    auto& mover = object("Mover");
    auto& counter = mover.addComponent<Counter>();
    start();
    EXPECT_EQ(counter.enables, 1);
    // Moving under an inactive parent runs onDisable at once, though the mover's own flag has not
    // changed; moving out again runs onEnable a second time.
    mover.transform().setParent(&off.transform());
    EXPECT_FALSE(mover.activeInHierarchy());
    EXPECT_EQ(counter.disables, 1);
    mover.transform().setParent(nullptr);
    EXPECT_TRUE(mover.activeInHierarchy());
    EXPECT_EQ(counter.enables, 2);
}

TEST_F(ObjectsTest, ComponentKnowsItsObjectAndTypeName) {
    auto& a = object("Truck");
    auto& m = a.addComponent<SpecialMarker>();
    EXPECT_EQ(&m.gameObject(), &a);
    EXPECT_EQ(&m.transform(), &a.transform());
    // The type name is the bare one, without the namespace around the struct.
    EXPECT_EQ(m.typeName(), "SpecialMarker");
    EXPECT_EQ(&m.engine(), &engine);
}

}  // namespace
