// The rewarded-video completion event: registrations count, removals take one
// away, and handlers of components that are gone are never called.

#include "platform/ads/rewarded_completion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/ad_test_fixture.h"
#include "platform/authoring_fault.h"
#include "platform/engine.h"
#include "platform/game_object.h"

namespace {

using platform::HandlerKey;
using platform::RewardedCompletion;

// A subscriber as the game writes one: it registers its own handler by name.
class Subscriber : public platform::Component {
public:
    // The handler is filed under this component and the name, and each call files another one. The
    // lambda keeps a bare `this`, so the event must drop the handler when the component goes.
    void subscribe(RewardedCompletion& event) {
        event.addHandler(*this, "testReward", [this] { ++paid; });
    }
    int paid = 0;
};

// Component is not the first base here, so `this` and the Component part differ in address.
struct Padding {
    // The virtual destructor and the array give this base a size of its own, so the Component part
    // of a class that derives from both cannot start at the same address.
    virtual ~Padding() = default;
    long long filler[3] = {1, 2, 3};
};
class PaddedSubscriber : public Padding, public platform::Component {
public:
    void subscribe(RewardedCompletion& event) {
        event.addHandler(*this, "testReward", [this] { ++paid; });
    }
    // Passes the derived pointer, while subscribe passes a reference to the object. Both must come
    // down to the same Component address, or the count would be 0 for a handler that is there.
    int countThroughThis(const RewardedCompletion& event) const {
        return event.registrationCount(this, "testReward");
    }
    bool removeThroughThis(RewardedCompletion& event) { return event.removeHandler(this, "testReward"); }
    int paid = 0;
};

class AdCompletionEventTest : public ads_testing::AdFixture {
protected:
    // The engine is started before each test body, so subscribers are added to a scene that is
    // already running.
    void SetUp() override { start(); }
    RewardedCompletion& event() { return ads().rewardedCompletion(); }
    Subscriber& subscriber(const std::string& name = "Settings") {
        return object(name).addComponent<Subscriber>();
    }
    // Raises the event directly, without a video or any call to the service's show functions.
    void raise() { event().raise(engine); }
};

TEST_F(AdCompletionEventTest, HandlerRegisteredTwiceIsPaidTwiceAndOneRemovalLeavesOne) {
    Subscriber& s = subscriber();
    s.subscribe(event());
    s.subscribe(event());
    EXPECT_EQ(event().registrationCount(s, "testReward"), 2);
    raise();
    EXPECT_EQ(s.paid, 2);

    EXPECT_TRUE(event().removeHandler(s, "testReward"));
    EXPECT_EQ(event().registrationCount(s, "testReward"), 1);
    // One registration is left, so this raise adds one: 2 + 1 = 3.
    raise();
    EXPECT_EQ(s.paid, 3);

    EXPECT_TRUE(event().removeHandler(s, "testReward"));
    EXPECT_FALSE(event().removeHandler(s, "testReward")) << "nothing left to remove";
    raise();
    EXPECT_EQ(s.paid, 3);
}

TEST_F(AdCompletionEventTest, KeysTellOwnersAndNamesApart) {
    Subscriber& a = subscriber("A");
    Subscriber& b = subscriber("B");
    a.subscribe(event());
    b.subscribe(event());
    event().addHandler(a, "other", [] {});
    // One letter more than the registered name, so nothing matches and nothing is taken away. Of
    // the three registrations only the next call removes one, which leaves 2.
    EXPECT_FALSE(event().removeHandler(a, "testRewards"));
    EXPECT_TRUE(event().removeHandler(a, "testReward"));
    EXPECT_EQ(event().registrationCount(a, "testReward"), 0);
    EXPECT_EQ(event().registrationCount(a, "other"), 1);
    EXPECT_EQ(event().registrationCount(b, "testReward"), 1);
    EXPECT_EQ(event().registrationCount(), 2);
}

TEST_F(AdCompletionEventTest, KeyTakenFromThisInTheGamesClassMatchesTheComponent) {
    auto& s = object("Shop").addComponent<PaddedSubscriber>();
    s.subscribe(event());
    EXPECT_EQ(s.countThroughThis(event()), 1);
    EXPECT_TRUE(s.removeThroughThis(event()));
    EXPECT_EQ(event().registrationCount(), 0);
}

TEST_F(AdCompletionEventTest, EveryRegistrationInPlaceWhenRaisedRunsEvenIfAHandlerWithdrawsOne) {
    // As the settings panel does: the handler pays, then withdraws one registration of itself.
    auto& host = object("Settings");
    auto& owner = host.addComponent<Subscriber>();
    int calls = 0;
    // The first call withdraws one of the two registrations while the event is still going round.
    // If that took effect at once, the second handler would be skipped and calls would be 1;
    // instead it runs and withdraws the other, leaving none.
    for (int i = 0; i < 2; ++i) {
        event().addHandler(owner, "testReward", [&] {
            ++calls;
            event().removeHandler(owner, "testReward");
        });
    }
    raise();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(event().registrationCount(owner, "testReward"), 0);
}

TEST_F(AdCompletionEventTest, HandlerAddedDuringTheEventWaitsForTheNextOne) {
    Subscriber& s = subscriber();
    // The key is built by hand from the fixture, which is no component. The first raise only adds
    // the subscriber's handler. The second runs that handler once and adds another, which waits in
    // its turn, so paid is 1 and not 2.
    event().addHandler(HandlerKey{this, "adder"}, [&] { s.subscribe(event()); });
    raise();
    EXPECT_EQ(s.paid, 0);
    raise();
    EXPECT_EQ(s.paid, 1);
}

TEST_F(AdCompletionEventTest, HandlerOfADestroyedComponentIsNeverCalled) {
    Subscriber& s = subscriber();
    s.subscribe(event());
    engine.destroy(s.gameObject());
    EXPECT_EQ(event().registrationCount(), 0) << "a component going this frame no longer counts";
    frame();
    // The component's memory is gone now; a call would be a use after free.
    Subscriber& next = subscriber("Next");
    // The event must still serve a live subscriber after it has dropped a dead one, and the final
    // count of 1 shows that only the live one is left.
    next.subscribe(event());
    raise();
    EXPECT_EQ(next.paid, 1);
    EXPECT_EQ(event().registrationCount(), 1);
}

TEST_F(AdCompletionEventTest, OwnerDestroyedByAnEarlierHandlerIsSkipped) {
    Subscriber& victim = subscriber("Victim");
    // The destroyer is registered before the victim and has to run first for this test to mean
    // anything. No frame follows the raise, because the check still reads victim.paid and a
    // destroyed component's memory goes with the frame.
    event().addHandler(HandlerKey{this, "destroyer"}, [&] { engine.destroy(victim.gameObject()); });
    victim.subscribe(event());
    raise();
    EXPECT_EQ(victim.paid, 0);
}

TEST_F(AdCompletionEventTest, OwnersRemovedWithTheSceneLeaveNoRegistrations) {
    engine.registerScene("Next", [](platform::Scene&) {});
    subscriber().subscribe(event());
    engine.loadSceneNow("Next");
    EXPECT_EQ(event().registrationCount(), 0);
    raise();
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(AdCompletionEventTest, ThrowingHandlerLogsOneErrorNamingItsComponentAndTheNextStillRuns) {
    auto& thrower = object("Gameplay").addComponent<Subscriber>();
    // Registered ahead of the second subscriber, so the throw comes while that one is still
    // waiting. The event has to catch it for each handler by itself; one catch around the whole
    // round would leave s.paid at 0.
    event().addHandler(thrower, "testReward",
                       [] { throw platform::AuthoringFault("empty reference to Text"); });
    Subscriber& s = subscriber();
    s.subscribe(event());
    raise();
    EXPECT_EQ(s.paid, 1);
    EXPECT_EQ(engine.log().errorCount(), 1u);
    EXPECT_TRUE(logMentions("Subscriber on 'Gameplay' in rewarded completion: empty reference to Text"));
}

TEST_F(AdCompletionEventTest, RaisedByTheServiceInsideTheFrameForAWatchedVideo) {
    platform::AdServiceConfig c;
    // With no delay the video is ready as soon as it is asked for, so showRewarded can follow
    // loadRewarded without a frame between them.
    c.rewardedLoadDelay = 0.0;
    ads().setConfig(c);
    ads().initialize(true);
    Subscriber& s = subscriber();
    bool inFrame = false;
    event().addHandler(s, "testReward", [&] { inFrame = engine.inFrame(); });
    ads().loadRewarded(7);
    ASSERT_TRUE(ads().showRewarded(7));
    // The frame after this call is needed: the handler notes whether the engine was inside a frame
    // when it ran, and it has to find that it was.
    ads().finishRewarded();
    frame();
    EXPECT_TRUE(inFrame);
    EXPECT_EQ(ads().countOf("rewardedCompleted"), 1);
}

}  // namespace
