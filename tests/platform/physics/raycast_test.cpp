// Ray, sphere-cast and overlap queries: what they hit and what they must miss.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "physics_fixture.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace {

using physics_testing::PhysicsFixture;
using platform::Collider;
using platform::QueryTriggers;
using platform::RaycastHit;
using platform::Vec3;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Ground at y = 0; a crate (1 m, body) centred at z = 5 with a second collider on a child at x = 2;
// a trigger volume (2 m) centred at z = 2; a static sphere post at x = -3, z = 5.
class RaycastTest : public PhysicsFixture {
protected:
    // The crate is kinematic, so it hangs in place with its underside at y = 0.5 instead of
    // dropping to the ground. The side collider has no body of its own and belongs to the crate's,
    // which the rigidbody checks below depend on. With no rotation on the crate, the child's local
    // offset of 2 puts it at (2, 1, 5).
    void SetUp() override {
        ground();
        crate = &box("Crate", {0.0f, 1.0f, 5.0f});
        crateBody = &body(*crate, true);
        auto& side = object("Side", crate);
        side.transform().setLocalPosition({2.0f, 0.0f, 0.0f});
        side.addComponent<platform::BoxCollider>();
        volume("Zone", {0.0f, 1.0f, 2.0f}, {2.0f, 2.0f, 2.0f});
        auto& post = object("Post");
        post.transform().setPosition({-3.0f, 1.0f, 5.0f});
        post.addComponent<platform::SphereCollider>().setRadius(0.5f);
        start();
    }

    // A miss becomes a name too, so a table row can expect it in the same column as a hit.
    static std::string nameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->gameObject->name() : std::string("nothing");
    }

    platform::GameObject* crate = nullptr;
    platform::Rigidbody* crateBody = nullptr;
};

TEST_F(RaycastTest, RaysHitTheNearestColliderWithinReachAndNothingBehindOrBeyond) {
    struct Case {
        const char* name;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        QueryTriggers triggers;
        // Where this is "nothing", the distance and normal that follow are not looked at.
        const char* hits;
        float distance;
        Vec3 normal;
    };
    const Vec3 forward{0, 0, 1};
    // The crate's near face is at z = 5 - 0.5 = 4.5 and the volume's at 2 - 1 = 1. The sphere row
    // passes a direction of length 2 and still expects 4.5, so distances are in metres and not in
    // multiples of the direction. From z = -1000 the same crate face is 1004.5 away. The ray at x
    // = 0.8 passes between the crate, which ends at 0.5, and its side box, which starts at 1.5.
    const Case cases[] = {
        {"ThroughTheIgnoredVolume",
         {0, 1, 0},
         forward,
         100.0f,
         QueryTriggers::Ignore,
         "Crate",
         4.5f,
         {0, 0, -1}},
        {"VolumeWhenAsked", {0, 1, 0}, forward, 100.0f, QueryTriggers::Collide, "Zone", 1.0f, {0, 0, -1}},
        {"ChildOfTheBody", {2, 1, 0}, forward, 100.0f, QueryTriggers::Ignore, "Side", 4.5f, {0, 0, -1}},
        {"StaticSphere", {-3, 1, 0}, {0, 0, 2}, 100.0f, QueryTriggers::Ignore, "Post", 4.5f, {0, 0, -1}},
        {"Ground", {0, 5, -3}, {0, -1, 0}, 100.0f, QueryTriggers::Ignore, "Ground", 5.0f, {0, 1, 0}},
        {"InfiniteReach",
         {0, 1, -1000},
         forward,
         platform::Physics::kInfinity,
         QueryTriggers::Ignore,
         "Crate",
         1004.5f,
         {0, 0, -1}},
        {"BeyondReach", {0, 1, 0}, forward, 4.4f, QueryTriggers::Ignore, "nothing", 0, {}},
        {"Behind", {0, 1, 0}, -forward, 100.0f, QueryTriggers::Ignore, "nothing", 0, {}},
        {"Beside", {0.8f, 1, 0}, forward, 100.0f, QueryTriggers::Ignore, "nothing", 0, {}},
        {"ZeroDirection", {0, 1, 0}, {0, 0, 0}, 100.0f, QueryTriggers::Collide, "nothing", 0, {}},
        {"ZeroReach", {0, 1, 0}, forward, 0.0f, QueryTriggers::Collide, "nothing", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = world().raycast(c.origin, c.direction, c.maxDistance, c.triggers);
        EXPECT_EQ(nameOf(hit), c.hits);
        // The name check above has already judged a miss. Leaving here also keeps the zero
        // direction away from the normalize below, which would give NaN.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 0.01f);
        EXPECT_NEAR(glm::length(hit->point - (c.origin + glm::normalize(c.direction) * c.distance)), 0.0f,
                    0.01f);
        EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-3f);
        EXPECT_EQ(&hit->collider->gameObject(), hit->gameObject);
        // Both colliders report the crate's body; the ground, the post and the volume have none
        // and must report null.
        const bool onCrate = std::string(c.hits) == "Crate" || std::string(c.hits) == "Side";
        EXPECT_EQ(hit->rigidbody, onCrate ? crateBody : nullptr);
    }
}

// The crate's edge is 0.3 m to the side of the sphere's path, so a 0.5 m sphere touches it when
// its centre is sqrt(0.25 - 0.09) = 0.4 m short, at z = 4.1. The normal points from the edge to
// that centre: (0.3, 0, -0.4) / 0.5 = (0.6, 0, -0.8).
TEST_F(RaycastTest, SphereCastSweepsItsWidthAndStopsWhereTheSphereTouches) {
    const Vec3 forward{0, 0, 1};
    // A ray 0.8 m to the side misses the crate; a half-metre sphere along it catches its edge (x = 0.5,
    // z = 4.5) once its centre is 0.4 m short of it.
    EXPECT_EQ(nameOf(world().raycast({0.8f, 1, 0}, forward, 100.0f)), "nothing");
    const auto hit = world().sphereCast({0.8f, 1, 0}, 0.5f, forward, 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject->name(), "Crate");
    EXPECT_EQ(hit->rigidbody, crateBody);
    EXPECT_NEAR(hit->distance, 4.1f, 0.05f);
    EXPECT_NEAR(hit->normal.x, 0.6f, 0.05f);
    EXPECT_NEAR(hit->normal.z, -0.8f, 0.05f);

    EXPECT_EQ(nameOf(world().sphereCast({0.8f, 1, 0}, 0.5f, forward, 3.9f)), "nothing") << "beyond reach";
    EXPECT_EQ(nameOf(world().sphereCast({0.8f, 1, 0}, 0.5f, -forward, 100.0f)), "nothing") << "behind";
    const auto throughZone = world().sphereCast({0, 1, 0}, 0.5f, forward, 100.0f);
    ASSERT_TRUE(throughZone.has_value());
    EXPECT_EQ(throughZone->gameObject->name(), "Crate");
    // Head on, the sphere stops one radius before the face: 4.5 - 0.5 = 4.0. It passed through the
    // volume because triggers are ignored unless asked for.
    EXPECT_NEAR(throughZone->distance, 4.0f, 0.02f);
    const auto intoZone = world().sphereCast({0, 1, 0}, 0.5f, forward, 100.0f, QueryTriggers::Collide);
    ASSERT_TRUE(intoZone.has_value());
    EXPECT_EQ(intoZone->gameObject->name(), "Zone");
    // The volume's near face is at z = 1, less the radius of 0.5.
    EXPECT_NEAR(intoZone->distance, 0.5f, 0.02f);
}

TEST_F(RaycastTest, OverlapSphereListsEachColliderItTouchesOnce) {
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name());
        return out;
    };
    // Clear of the ground: reaches the crate's face 1 m away and the volume 0.5 m away.
    EXPECT_THAT(names(world().overlapSphere({0, 1.5f, 3.5f}, 1.2f)), UnorderedElementsAre("Crate"));
    EXPECT_THAT(names(world().overlapSphere({0, 1.5f, 3.5f}, 1.2f, QueryTriggers::Collide)),
                UnorderedElementsAre("Crate", "Zone"));
    // From x = 1 the crate's face at 0.5 and the side box's face at 1.5 are both 0.5 m away, while
    // the ground is 1 m below.
    EXPECT_THAT(names(world().overlapSphere({1, 1, 5}, 0.6f)), UnorderedElementsAre("Crate", "Side"));
    // The side box is 1.5 m away and the ground 1 m, both within 2 m; the post's surface is 2.5 m
    // away and stays out.
    EXPECT_THAT(names(world().overlapSphere({0, 1, 5}, 2.0f)),
                UnorderedElementsAre("Crate", "Side", "Ground"));
    EXPECT_THAT(names(world().overlapSphere({0, 3, 5}, 0.4f)), IsEmpty());
    // A radius of zero finds nothing even though the point lies inside the crate.
    EXPECT_THAT(names(world().overlapSphere({0, 1, 5}, 0.0f)), IsEmpty());
}

// These calls name no world, so getting the fixture's crate back shows that they reached its
// engine.
TEST_F(RaycastTest, StaticQueriesUseTheRunningEngine) {
    const auto hit = platform::Physics::raycast({0, 1, 0}, {0, 0, 1});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->gameObject, crate);
    EXPECT_EQ(platform::Physics::overlapSphere({0, 1, 5}, 0.6f).size(), 1u);
}

}  // namespace

namespace {

// The vehicle and the gun measure distances with rays; on a large ground slab the
// default convex ray test was off by tens of centimetres.
TEST_F(PhysicsFixture, RayDistanceToALargeGroundIsExact) {
    auto& g = object("Ground");
    // A thickness of 2 m centred at -1 puts the top at y = 0, so the height of each ray's origin
    // is also the distance it should report.
    g.transform().setPosition({0.0f, -1.0f, 0.0f});
    g.addComponent<platform::BoxCollider>().setSize({4000.0f, 2.0f, 4000.0f});
    start();
    steps(1);
    for (float height : {0.1f, 1.02f, 7.5f}) {
        auto hit = platform::Physics::raycast({3.0f, height, -2.0f}, {0.0f, -1.0f, 0.0f}, 20.0f);
        ASSERT_TRUE(hit.has_value()) << height;
        EXPECT_NEAR(hit->distance, height, 1e-3f) << height;
        EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
    }
}

}  // namespace
