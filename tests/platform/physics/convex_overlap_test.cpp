// The yes-or-no overlap a trigger asks: its quick answers for boxes and spheres must be GJK's answers.

#include "platform/physics/convex_overlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <gtest/gtest.h>

#include <random>

namespace {

// What the world asked before the quick answers: GJK's distance between the cores against the margins.
bool byGjk(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    if (!btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, r)) return true;
    return r.distance <= a.getMargin() + b.getMargin();
}

TEST(ConvexOverlapTest, BoxesAndSpheresGetGjksAnswerInEveryPose) {
    btBoxShape flat(btVector3(3.0f, 0.5f, 2.0f));
    btBoxShape thin(btVector3(0.3f, 1.2f, 0.05f));
    thin.setMargin(0.025f);
    btBoxShape ground(btVector3(200.0f, 0.5f, 200.0f));
    btSphereShape ball(1.5f);
    btSphereShape wide(6.0f);
    const btConvexShape* shapes[] = {&flat, &thin, &ground, &ball, &wide};
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int yes = 0;
    int no = 0;
    for (int i = 0; i < 20000; ++i) {
        const btConvexShape& a = *shapes[static_cast<std::size_t>(i) % 5];
        const btConvexShape& b = *shapes[static_cast<std::size_t>(i / 5) % 5];
        btTransform ta(
            btQuaternion(btVector3(unit(rng), unit(rng), unit(rng)).normalized(), unit(rng) * 3.2f),
            btVector3(unit(rng), unit(rng), unit(rng)) * 4.0f);
        // Every other pose turned only about the up axis, or not at all, as props and cars mostly are.
        btQuaternion q = i % 3 == 0   ? btQuaternion::getIdentity()
                         : i % 3 == 1 ? btQuaternion(btVector3(0, 1, 0), unit(rng) * 3.2f)
                                      : btQuaternion(btVector3(unit(rng), unit(rng), unit(rng)).normalized(),
                                                     unit(rng) * 3.2f);
        btTransform tb(q, btVector3(unit(rng), unit(rng), unit(rng)) * 6.0f);
        const bool expected = byGjk(a, ta, b, tb);
        ASSERT_EQ(platform::convexOverlap(&a, ta, &b, tb), expected) << "case " << i;
        (expected ? yes : no) += 1;
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(yes, 2000);
    EXPECT_GT(no, 2000);
}

}  // namespace
