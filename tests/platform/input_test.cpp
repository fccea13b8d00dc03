// Keys, pointer buttons and axes as a frame sees them.

#include "platform/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine.h"
#include "support/engine_fixture.h"

namespace {

using platform::Input;
using platform::Key;

// Key, button and axis changes are fed to an Input, and the tests check what the next frame reads.
// Changes wait until beginFrame takes them in, so the order is feed, beginFrame, query. The down,
// held and up answers are compared as one value, which shows a stray edge as well as a missing
// one. Later tests cover VirtualInput, which is read back without a frame step, and a component
// that records what its hook sees in a running engine.
struct KeyState {
    bool down, held, up;
    bool operator==(const KeyState&) const = default;
};

// The expected values are written as bare {down, held, up} triples, so the three queries must stay
// in the order of the fields.
KeyState keyState(const Input& in, Key k) {
    return {in.getKeyDown(k), in.getKey(k), in.getKeyUp(k)};
}
KeyState buttonState(const Input& in, int b) {
    return {in.getPointerButtonDown(b), in.getPointerButton(b), in.getPointerButtonUp(b)};
}

TEST(InputTest, KeyIsPressedForOneFrameHeldWhileDownAndReleasedForOneFrame) {
    Input in;
    struct Frame {
        int feed;  // +1 press, -1 release, 0 nothing
        KeyState expected;
    };
    // The last -1 releases a key that is already up and must give no up edge, just as the second
    // +1 gives no down edge.
    const Frame frames[] = {
        {0, {false, false, false}}, {+1, {true, true, false}},  {0, {false, true, false}},
        {+1, {false, true, false}},  // pressing a held key again is no new press
        {-1, {false, false, true}}, {0, {false, false, false}}, {-1, {false, false, false}},
    };
    int i = 0;
    for (const Frame& f : frames) {
        if (f.feed != 0) in.setKey(Key::Space, f.feed > 0);
        in.beginFrame();
        EXPECT_EQ(keyState(in, Key::Space), f.expected) << "frame " << i;
        // Escape is not fed here, so an edge or a hold on it would mean that keys share state.
        EXPECT_EQ(keyState(in, Key::Escape), (KeyState{false, false, false}));
        ++i;
    }
}

TEST(InputTest, TapIsPressedAndReleasedWithinOneFrame) {
    Input in;
    in.tapKey(Key::Escape);
    in.beginFrame();
    // Both edges show though held is false: the key went down and up before the frame began, so
    // code that polls getKey alone would miss the tap.
    EXPECT_EQ(keyState(in, Key::Escape), (KeyState{true, false, true}));
    in.beginFrame();
    EXPECT_EQ(keyState(in, Key::Escape), (KeyState{false, false, false}));
}

// Claimed in the frame of its press: hidden from then through the frame of its release, and the next
// press is the game's again.
TEST(InputTest, AClaimedKeyIsHiddenUntilItsReleaseHasPassed) {
    Input in;
    struct Frame {
        int feed;  // +1 press, -1 release, 0 nothing
        bool claim;
        KeyState expected;
    };
    const Frame frames[] = {
        {+1, true, {false, false, false}},  {0, false, {false, false, false}},
        {-1, false, {false, false, false}}, {0, false, {false, false, false}},
        {+1, false, {true, true, false}},   {-1, false, {false, false, true}},
    };
    int i = 0;
    for (const Frame& f : frames) {
        if (f.feed != 0) in.setKey(Key::Return, f.feed > 0);
        in.beginFrame();
        // The claim follows beginFrame because it has to hide a press that this frame has already
        // taken in.
        if (f.claim) in.claim(Key::Return);
        EXPECT_EQ(keyState(in, Key::Return), f.expected) << "frame " << i;
        // This is the real state under the claim: the key is down in frames 0 and 1, up in 2 and
        // 3, down again in 4 and up in 5.
        EXPECT_EQ(in.heldIgnoringClaims(Key::Return), i < 2 || i == 4) << "frame " << i;
        ++i;
    }
}

TEST(InputTest, AClaimedTapIsGoneAndTheNextTapIsTheGames) {
    Input in;
    in.tapKey(Key::Escape);
    in.beginFrame();
    // The tap's release falls in the same frame as the claim, so the claim has nothing left to
    // wait for and must not swallow the second tap.
    in.claim(Key::Escape);
    EXPECT_EQ(keyState(in, Key::Escape), (KeyState{false, false, false}));
    in.tapKey(Key::Escape);
    in.beginFrame();
    EXPECT_EQ(keyState(in, Key::Escape), (KeyState{true, false, true}));
}

TEST(InputTest, PointerButtonsWorkLikeKeys) {
    Input in;
    in.setPointerButton(0, true);
    in.setPointerButton(1, true);
    in.setPointerButton(1, false);
    in.setPointerPosition({120.0f, 45.0f});
    in.beginFrame();
    EXPECT_EQ(buttonState(in, 0), (KeyState{true, true, false}));
    EXPECT_EQ(buttonState(in, 1), (KeyState{true, false, true}));
    EXPECT_EQ(in.pointerPosition(), platform::Vec2(120.0f, 45.0f));
    in.setPointerButton(0, false);
    in.beginFrame();
    EXPECT_EQ(buttonState(in, 0), (KeyState{false, false, true}));
    EXPECT_EQ(in.pointerPosition(), platform::Vec2(120.0f, 45.0f)) << "the pointer stays where it was";
}

TEST(InputTest, NamedAxesHoldTheirValueAndOneFrameAxesGoBackToZero) {
    Input in;
    in.setAxis("Horizontal", -1.0f);
    in.setAxisForOneFrame("Mouse X", 4.5f);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f) << "fed values are read from the next frame on";
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Horizontal"), -1.0f);
    EXPECT_EQ(in.getAxis("Mouse X"), 4.5f);
    EXPECT_EQ(in.getAxis("Unknown"), 0.0f);
    // With nothing fed in between, this frame tells the two kinds of axis apart: Horizontal keeps
    // -1 and Mouse X drops from 4.5 to 0.
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Horizontal"), -1.0f);
    EXPECT_EQ(in.getAxis("Mouse X"), 0.0f);
    in.setAxisForOneFrame("Mouse X", 1.0f);
    in.setAxis("Horizontal", 0.0f);
    in.beginFrame();
    EXPECT_EQ(in.getAxis("Mouse X"), 1.0f);
    EXPECT_EQ(in.getAxis("Horizontal"), 0.0f);
}

TEST(InputTest, VirtualInputKeepsWhatItWasLastToldUntilCleared) {
    platform::VirtualInput v;
    EXPECT_EQ(v.getAxis("Vertical"), 0.0f);
    v.setAxis("Vertical", 0.75f);
    v.setAxis("Horizontal", -0.25f);
    EXPECT_EQ(v.getAxis("Vertical"), 0.75f);
    EXPECT_EQ(v.getAxis("vertical"), 0.0f) << "axis names are exact";
    v.clear();
    EXPECT_EQ(v.getAxis("Horizontal"), 0.0f);
}

// The engine works the input out at the start of each frame, before any hook.
struct KeyWatcher : platform::Component {
    std::vector<std::string> seen;
    void onUpdate() override {
        const auto& in = engine().input();
        if (in.getKeyDown(Key::Return)) seen.push_back("down");
        if (in.getKey(Key::Return)) seen.push_back("held");
        if (in.getKeyUp(Key::Return)) seen.push_back("up");
        // The bar closes a frame's entries. A frame without Return input adds no second bar, so
        // idle frames in a row leave a single one.
        if (seen.empty() || seen.back() != "|") seen.push_back("|");
    }
};

class EngineInputTest : public testing_support::EngineFixture {};

TEST_F(EngineInputTest, HooksSeeTheInputFedBeforeTheirFrame) {
    auto& w = object("W").addComponent<KeyWatcher>();
    start();
    engine.input().setKey(Key::Return, true);
    frame();
    frame();
    engine.input().setKey(Key::Return, false);
    frame();
    engine.input().tapKey(Key::Return);
    frame();
    EXPECT_EQ(w.seen,
              (std::vector<std::string>{"down", "held", "|", "held", "|", "up", "|", "down", "up", "|"}));
}

}  // namespace
