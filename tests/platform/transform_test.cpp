// Positions and rotations in the world and relative to a parent.

#include "platform/transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <tuple>

#include "platform/game_object.h"
#include "platform/math.h"
#include "support/engine_fixture.h"
#include "support/vec_expect.h"

namespace {

using testing_support::expectNear;
using testing_support::expectSameRotation;

using platform::fromEuler;
using platform::Quat;
using platform::Space;
using platform::Vec3;
namespace axis = platform::axis;

// Every test starts from an engine fixture and builds its own objects. The expected numbers follow
// one convention: a yaw of 90 carries +z (forward) to +x (right) and +x to -z, and a pitch of 90
// carries forward to straight down.
class TransformTest : public testing_support::EngineFixture {
protected:
    // The parent is passed as a game object, not a transform, which is why callers write
    // `&parent.gameObject()`. With no parent given, the object's local and world values start out
    // the same.
    platform::Transform& make(const std::string& name, platform::GameObject* parent = nullptr) {
        return object(name, parent).transform();
    }
};

TEST_F(TransformTest, ChildWorldPoseComesFromItsParent) {
    auto& parent = make("Parent");
    parent.setPosition({10, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    auto& child = make("Child", &parent.gameObject());
    child.setLocalPosition({0, 0, 2});
    child.setLocalEulerAngles({0, 90, 0});

    // The local offset (0, 0, 2) is turned by the parent's yaw of 90 to (2, 0, 0) and then added
    // to (10, 0, 0). The two yaws add up to 180, so the child looks along -z.
    expectNear(child.position(), {12, 0, 0});
    expectNear(child.eulerAngles(), {0, 180, 0});
    expectNear(child.forward(), -axis::forward);
    expectNear(child.localPosition(), {0, 0, 2});

    // Scale applies before the parent's turn: (0, 0, 2) becomes (0, 0, 4), turns to (4, 0, 0) and
    // lands at x = 14. The child was read before this change, so its world values have to be
    // worked out anew.
    parent.setLocalScale({2, 2, 2});
    expectNear(child.position(), {14, 0, 0});
    expectNear(child.lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SettingWorldValuesUnderAParentStoresTheMatchingLocalValues) {
    auto& parent = make("Parent");
    parent.setPosition({1, 2, 3});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 1, 1});
    auto& child = make("Child", &parent.gameObject());
    child.setPosition({1, 2, 5});
    expectNear(child.position(), {1, 2, 5});
    // Two world units along the parent's -x, which is scaled by 2.
    expectNear(child.localPosition(), {-1, 0, 0});
    // World identity under a yaw of 90 needs a local yaw of -90, which is read back as 270. The
    // rotation itself is compared as a quaternion below, so that check does not depend on how the
    // angles are written.
    child.setRotation(fromEuler(0, 0, 0));
    expectNear(child.localEulerAngles(), {0, 270, 0});
    expectSameRotation(child.rotation(), platform::kIdentity);
}

TEST_F(TransformTest, PointsGoIntoTheObjectsSpaceAndBack) {
    auto& t = make("T");
    t.setPosition({5, 0, 0});
    t.setEulerAngles({0, 90, 0});
    t.setLocalScale({1, 1, 3});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 3), then (3, 0, 0), then (8, 0, 0).
    // The inverse has to undo these in the opposite order.
    expectNear(t.transformPoint({0, 0, 1}), {8, 0, 0});
    expectNear(t.inverseTransformPoint({8, 0, 0}), {0, 0, 1});
    // A direction takes the turn alone. With the z scale of 3 or the position mixed in, the result
    // would not be the unit right axis.
    expectNear(t.transformDirection(axis::forward), axis::right);
    // A point with three different parts shows up swapped axes or signs that a point on one axis
    // could hide. On the way out it goes to (-1.5, 2, 21), then (21, 2, 1.5), then (26, 2, 1.5).
    const Vec3 p{-1.5f, 2, 7};
    expectNear(t.inverseTransformPoint(t.transformPoint(p)), p);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseByDefault) {
    auto& parent = make("Parent");
    parent.setPosition({3, 0, 0});
    parent.setEulerAngles({0, 90, 0});
    parent.setLocalScale({2, 2, 2});
    auto& t = make("T");
    t.setPosition({1, 1, 1});
    t.setEulerAngles({10, 20, 0});
    // The pose is copied out before the parent changes, so both checks below compare with the
    // values from before.
    const Vec3 pos = t.position();
    const Quat rot = t.rotation();

    t.setParent(&parent);
    EXPECT_EQ(t.parent(), &parent);
    expectNear(t.position(), pos);
    expectSameRotation(t.rotation(), rot);
    // The parent is scaled by 2, so a world scale of 1 means the local scale has become 0.5.
    // Taking the object off its parent must bring the local scale back to 1, not leave it at 0.5.
    expectNear(t.lossyScale(), {1, 1, 1});

    t.setParent(nullptr);
    expectNear(t.position(), pos);
    expectSameRotation(t.rotation(), rot);
    expectNear(t.localScale(), {1, 1, 1});
}

TEST_F(TransformTest, SetParentCanKeepTheLocalValuesInstead) {
    auto& parent = make("Parent");
    parent.setPosition({3, 0, 0});
    auto& t = make("T");
    t.setPosition({1, 0, 0});
    // Passing false leaves the local values alone and lets the world pose jump: local x = 1 under
    // a parent at x = 3 gives world x = 4.
    t.setParent(&parent, false);
    expectNear(t.localPosition(), {1, 0, 0});
    expectNear(t.position(), {4, 0, 0});
}

TEST_F(TransformTest, TranslateInOwnOrWorldAxes) {
    auto& t = make("T");
    t.setEulerAngles({0, 90, 0});
    // Without a space argument the step is along the object's own axes. Its forward is the world's
    // +x here, so (0, 0, 1) moves it to x = 1, while the same step in world axes goes along z.
    t.translate({0, 0, 1});
    expectNear(t.position(), {1, 0, 0});
    t.translate({0, 0, 1}, Space::World);
    expectNear(t.position(), {1, 0, 1});
}

TEST_F(TransformTest, RotateInOwnOrWorldAxes) {
    // Pitched down 90: its own up axis is the world's forward, so a turn about it swings
    // its forward from straight down to the right.
    auto& self = make("Self");
    self.setEulerAngles({90, 0, 0});
    self.rotate({0, 90, 0});
    // In a product the right-hand turn applies first, so a turn about the object's own axes is
    // multiplied on the right. A turn about world axes would go on the left.
    expectSameRotation(self.rotation(), fromEuler(90, 0, 0) * fromEuler(0, 90, 0));
    expectNear(self.forward(), axis::right);

    auto& world = make("World");
    world.setEulerAngles({90, 0, 0});
    world.rotate({0, 90, 0}, Space::World);
    // A turn about the world's up leaves a forward that points straight down where it is, so only
    // the yaw changes. At a pitch of 90, yaw and roll turn about the same line and Euler angles
    // are poorly determined, hence the wider tolerance.
    expectNear(world.eulerAngles(), {90, 90, 0}, 1e-2f);
    expectNear(world.forward(), -axis::up);
}

TEST_F(TransformTest, RotateAboutAnAxis) {
    auto& t = make("T");
    t.rotate(axis::up, 90);
    expectNear(t.forward(), axis::right);
    t.rotate(axis::right, 90);  // own right axis, which is now the world's -z
    expectNear(t.forward(), -axis::up);
    auto& w = make("W");
    w.setEulerAngles({0, 90, 0});
    w.rotate(axis::right, 90, Space::World);
    // Forward lies on the world x axis, so a turn about it keeps it.
    expectNear(w.forward(), axis::right);
    // The turn about the world's x is the same as a pitch of 90 there: forward would go down, and
    // up goes to forward.
    expectNear(w.up(), axis::forward);
}

TEST_F(TransformTest, RotateAroundMovesAndTurns) {
    auto& t = make("T");
    t.setPosition({2, 0, 1});
    // The offset from the pivot is (1, 0, 0). Yaw 90 turns it to (0, 0, -1), which puts the object
    // at (1, 0, 0), and the object's own rotation takes the same 90 degrees.
    t.rotateAround({1, 0, 1}, axis::up, 90);
    expectNear(t.position(), {1, 0, 0});
    expectNear(t.eulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTarget) {
    auto& t = make("T");
    t.setPosition({1, 0, 1});
    t.lookAt(Vec3{1, 0, -4});
    expectNear(t.forward(), -axis::forward);
    expectNear(t.eulerAngles(), {0, 180, 0});

    auto& target = make("Target");
    target.setPosition({1, -5, 1});
    // The target is straight below, so the line of sight is parallel to the world's up and the
    // heading is left open. The expected result has yaw 0 and roll 0, although the yaw before was
    // 180.
    t.lookAt(target);
    expectNear(t.forward(), -axis::up);
    expectNear(t.eulerAngles(), {90, 0, 0}, 1e-2f);

    t.lookAt(t.position());  // no direction: keeps its rotation
    expectNear(t.forward(), -axis::up);

    auto& child = make("Child", &target.gameObject());
    target.setEulerAngles({0, 45, 0});
    child.setPosition({0, 0, 0});
    child.lookAt(Vec3{0, 0, 10});
    // Look-at works in world space under a turned parent.
    expectNear(child.forward(), axis::forward);
}

}  // namespace

// World values are kept between reads; every kind of change above or in an object must still reach it and
// everything under it, and tell readers through the world version.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAboveOrInTheObject) {
    // One way to disturb a chain of root, middle and leaf. The name labels failures and names the
    // scene, and its start also decides which checks run, as seen at the end of the loop.
    struct Change {
        const char* name;
        std::function<void(platform::Transform& root, platform::Transform& mid, platform::Transform& leaf)>
            apply;
    };
    const Change changes[] = {
        {"RootMoved",
         [](auto& root, auto&, auto&) {
             root.setPosition({5, 1, -2});
         }},
        {"RootTurned",
         [](auto& root, auto&, auto&) {
             root.setEulerAngles({0, 90, 0});
         }},
        {"RootScaled",
         [](auto& root, auto&, auto&) {
             root.setLocalScale({2, 2, 2});
         }},
        {"MiddleMovedLocally",
         [](auto&, auto& mid, auto&) {
             mid.setLocalPosition({0, 3, 0});
         }},
        {"MiddleTurnedInTheWorld",
         [](auto&, auto& mid, auto&) {
             mid.rotate({0, 1, 0}, 45.0f, Space::World);
         }},
        {"MiddleTranslated",
         [](auto&, auto& mid, auto&) {
             mid.translate({1, 0, 0});
         }},
        {"LeafLookedAt",
         [](auto&, auto&, auto& leaf) {
             // The leaf stands at about (2.366, 0, 2.366) when this runs, so the target lies at a
             // heading of 45 in the world, where the leaf's heading was 30.
             leaf.lookAt(Vec3{10, 0, 10});
         }},
        {"LeafTakenOffItsParent", [](auto&, auto&, auto& leaf) { leaf.setParent(nullptr, false); }},
        {"MiddleHungUnderAnother",
         [](auto& root, auto& mid, auto&) {
             auto& other = root.gameObject().scene().createObject("Other").transform();
             other.setPosition({0, 0, 7});
             // The middle goes from (1, 0, 2) to (0, 0, 9), and the leaf below has to follow a
             // parent it was not itself given.
             mid.setParent(&other, false);
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Each case gets a scene of its own, so objects and kept values from one change cannot
        // affect the next.
        engine.beginScene(c.name);
        auto& root = make("Root");
        root.setPosition({1, 0, 0});
        auto& mid = make("Middle", &root.gameObject());
        mid.setLocalPosition({0, 0, 2});
        mid.setLocalEulerAngles({0, 30, 0});
        auto& leaf = make("Leaf", &mid.gameObject());
        leaf.setLocalPosition({1, 0, 1});
        // Read once so that everything is kept.
        (void)leaf.position();
        const std::uint64_t midVersion = mid.worldVersion();
        const std::uint64_t leafVersion = leaf.worldVersion();
        (void)leaf.rotation();
        EXPECT_EQ(leaf.worldVersion(), leafVersion) << "reading changes nothing";

        c.apply(root, mid, leaf);

        // What the parents' world values give now, worked out step by step.
        auto expected = [](const platform::Transform& t) {
            // Only local values are used on the way up, so a stale kept world value cannot leak
            // into the expectation. For "RootMoved", (1, 0, 1) turned by 30 is about (1.366, 0,
            // 0.366), plus (0, 0, 2) and (5, 1, -2) gives (6.366, 1, 0.366). Multiplying scales
            // axis by axis is enough here because the one scale used is the same on all axes.
            Vec3 p = t.localPosition();
            Quat q = t.localRotation();
            Vec3 s = t.localScale();
            for (const platform::Transform* up = t.parent(); up; up = up->parent()) {
                p = up->localPosition() + up->localRotation() * (up->localScale() * p);
                q = up->localRotation() * q;
                s = up->localScale() * s;
            }
            return std::tuple{p, q, s};
        };
        const auto [lp, lq, ls] = expected(leaf);
        expectNear(leaf.position(), lp);
        expectSameRotation(leaf.rotation(), lq);
        expectNear(leaf.lossyScale(), ls);
        const auto [mp, mq, ms] = expected(mid);
        expectNear(mid.position(), mp);
        expectSameRotation(mid.rotation(), mq);
        EXPECT_NE(leaf.worldVersion(), leafVersion) << "the leaf's readers learn of the change";
        // This tests for a name that starts with "Leaf", so a new case that changes only the leaf
        // needs that prefix to get this check, and a case that touches the middle must not have
        // it.
        if (std::string(c.name).rfind("Leaf", 0) == 0) {
            EXPECT_EQ(mid.worldVersion(), midVersion) << "a change below leaves the parent alone";
        }
    }
}
