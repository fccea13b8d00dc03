// The pair set the physics world fills and empties every step.

#include "platform/physics/pair_set.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PairSet;

TEST(PairSetTest, KeepsEachUnorderedPairOnceInTheOrderItCameThroughGrowthClearsAndRemovals) {
    // Enough pairs to make the table grow several times; filled, emptied and filled again like a step's set.
    std::vector<int> things(400);
    auto at = [&](int i) { return static_cast<const void*>(&things[static_cast<std::size_t>(i)]); };
    // Pairs of one of the first 150 with one of 200 to 349, a different one each round.
    auto partner = [](int i, int round) { return 200 + (i + round) % 150; };
    PairSet set;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        set.clear();
        EXPECT_EQ(set.size(), 0u);
        for (int i = 0; round > 0 && i < 150; ++i) {
            EXPECT_FALSE(set.contains(at(i), at(partner(i, round - 1))))
                << "nothing is left over from the last round";
        }
        int added = 0;
        for (int i = 0; i < 150; ++i) {
            EXPECT_TRUE(set.insert(at(i), at(partner(i, round))));
            ++added;
            EXPECT_FALSE(set.insert(at(partner(i, round)), at(i))) << "the other way round is the same pair";
        }
        EXPECT_EQ(set.size(), static_cast<std::size_t>(added));
        for (int i = 0; i < 150; ++i) {
            EXPECT_TRUE(set.contains(at(partner(i, round)), at(i)));
            EXPECT_EQ(set.ordered()[static_cast<std::size_t>(i)].first, at(i)) << "kept as given, in order";
        }
        EXPECT_FALSE(set.contains(at(0), at(399)));
    }
    // Taking out everything that involves one thing leaves the rest findable and in order.
    const void* gone = at(10);
    set.eraseInvolving(gone);
    for (const auto& [a, b] : set.ordered()) {
        EXPECT_NE(a, gone);
        EXPECT_NE(b, gone);
        EXPECT_TRUE(set.contains(b, a));
    }
    EXPECT_FALSE(set.contains(at(10), at(partner(10, 2))));
    PairSet other;
    other.insert(at(1), at(2));
    set.swap(other);
    EXPECT_EQ(set.size(), 1u);
    EXPECT_TRUE(set.contains(at(2), at(1)));
    EXPECT_TRUE(other.contains(at(11), at(partner(11, 2))));
}

}  // namespace
