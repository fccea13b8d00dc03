// Authoring faults: checked references and arrays throw, the engine catches around
// every hook, handler and delayed call, logs one line naming the component and goes on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/engine_module.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "support/engine_fixture.h"

namespace {

using ::testing::ElementsAre;

// Provokes faults and checks them against two records: the journal, which shows what ran, and the
// engine's Error lines, which show what was reported. The faults come mostly from Follower, whose
// use() reads through a Ref to a Target and into a CheckedArray; a Ref left empty, a destroyed
// Target or a bad index makes it throw. A Follower writes each hook's name before it can fault, so
// an entry proves that the hook was reached, not that it finished. Tests build the objects, call
// start(), then drive frames or call operations by name.
struct Target : platform::Component {
    int value = 7;
};

// Follows its reference or reads its array in the hook it is told to.
class Follower : public platform::Component {
public:
    // "follow" is the operation that can fault and "fine" the harmless one. A "follow" that throws
    // leaves nothing in the journal, since use() writes only after its reads. The journal is
    // borrowed by pointer and must outlive each hook or operation that writes to it.
    Follower(std::vector<std::string>& journal, std::string label, std::string faultHook = "")
        : faultIn(std::move(faultHook)), journal_(&journal), label_(std::move(label)) {
        defineOperation("follow", [this] { use(); });
        defineOperation("fine", [this] { journal_->push_back(label_ + ".fine"); });
    }
    std::string faultIn;
    platform::Ref<Target> target;
    platform::CheckedArray<int> lanes{1, 2, 3};
    // Signed, so that a test can ask for -1 and see -1 in the message. The valid indexes of lanes
    // are 0 to 2.
    long long index = 0;

    void onCreate() override { step("onCreate"); }
    void onEnable() override { step("onEnable"); }
    void onStart() override { step("onStart"); }
    void onUpdate() override { step("onUpdate"); }
    void onLateUpdate() override { step("onLateUpdate"); }

private:
    void step(const std::string& hook) {
        // Written before the fault on purpose: a faulting hook still shows in the journal, which
        // the order checks below rely on.
        journal_->push_back(label_ + "." + hook);
        if (hook == faultIn) use();
    }
    void use() {
        // C++ does not fix which operand of + is evaluated first. A test that expects the array's
        // message must therefore set a live target, and one that expects the reference's message
        // keeps the index valid.
        const int v = target->value + lanes.at(index);
        journal_->push_back(label_ + ".used " + std::to_string(v));
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

class FaultCatchTest : public testing_support::EngineFixture {
protected:
    Follower& follower(const std::string& objectName, const std::string& label,
                       const std::string& faultIn = "") {
        return object(objectName).addComponent<Follower>(journal, label, faultIn);
    }
    // Collects the Error lines in log order and leaves other levels out, so ordinary log output
    // cannot upset the exact comparisons.
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& l : engine.log().lines()) {
            if (l.level == platform::LogLevel::Error) out.push_back(l.text);
        }
        return out;
    }
    std::vector<std::string> journal;
};

TEST_F(FaultCatchTest, EmptyReferenceInAHookIsOneErrorLineAndEverythingElseRuns) {
    auto& gate = follower("Gate", "G");
    // Set after the Follower is built, which is early enough for onUpdate. "G.onLateUpdate" in the
    // expected list shows that the fault does not switch the component off for the rest of the
    // frame.
    gate.faultIn = "onUpdate";
    follower("Other", "O");
    start();
    frame();
    EXPECT_THAT(errors(), ElementsAre("error: Follower on 'Gate' in onUpdate: empty reference to Target"));
    EXPECT_THAT(journal,
                ElementsAre("G.onCreate", "G.onEnable", "O.onCreate", "O.onEnable", "G.onStart", "O.onStart",
                            "G.onUpdate", "O.onUpdate", "G.onLateUpdate", "O.onLateUpdate"));
    frame();
    EXPECT_EQ(errors().size(), 2u) << "the hook runs (and faults) again next frame";
}

TEST_F(FaultCatchTest, EveryKindOfHookIsCaught) {
    for (const char* hook : {"onCreate", "onEnable", "onStart", "onUpdate", "onLateUpdate"}) {
        SCOPED_TRACE(hook);
        // The rounds share one engine, so the log and journal are emptied first; otherwise the
        // count of one error would include earlier rounds.
        engine.log().clear();
        journal.clear();
        // The hook goes in through the constructor so that it is in place before onCreate and
        // onEnable can run.
        auto& f = follower(std::string("In") + hook, "F", hook);
        start();
        frame();
        ASSERT_EQ(errors().size(), 1u);
        EXPECT_EQ(errors()[0], std::string("error: Follower on 'In") + hook + "' in " + hook +
                                   ": empty reference to Target");
        EXPECT_EQ(journal.back(), "F.onLateUpdate") << "the rest of the lifecycle still ran";
        engine.destroy(f.gameObject());
        // Lets the destruction finish, so the old Follower is gone before the next round adds its
        // own.
        frame();
    }
}

TEST_F(FaultCatchTest, ReferenceToADestroyedTargetIsAFaultNotADanglingPointer) {
    auto& f = follower("Gate", "G");
    auto& t = object("Target").addComponent<Target>();
    f.target = t;
    start();
    f.callOperation("follow");
    // The Target's 7 plus lanes[0], which is 1, gives 8.
    EXPECT_EQ(journal.back(), "G.used 8");
    engine.destroy(t.gameObject());
    // After the frame's end the reference still knows that it once had a target: the message says
    // "destroyed", not "empty".
    frame();
    EXPECT_FALSE(f.target.alive());
    EXPECT_FALSE(static_cast<bool>(f.target));
    f.callOperation("follow");
    EXPECT_THAT(errors(),
                ElementsAre("error: Follower on 'Gate' in follow: reference to a destroyed Target"));
}

TEST_F(FaultCatchTest, ReadingPastTheEndOfACheckedArrayIsOneErrorLine) {
    auto& t = object("Target").addComponent<Target>();
    struct Case {
        long long index;
        const char* message;
    };
    // The two nearest indexes outside 0 to 2, one on each side.
    const Case cases[] = {
        {3, "index 3 past the end of an array of 3"},
        {-1, "index -1 past the end of an array of 3"},
    };
    for (const Case& c : cases) {
        engine.log().clear();
        auto& f = follower("Lanes", "L");
        f.target = t;
        f.index = c.index;
        f.faultIn = "onUpdate";
        start();
        frame();
        EXPECT_THAT(errors(),
                    ElementsAre(std::string("error: Follower on 'Lanes' in onUpdate: ") + c.message));
        // No frame follows here, yet the next round expects a single error line. That holds only
        // if a destroyed Follower gets no further onUpdate.
        engine.destroy(f.gameObject());
    }
    platform::CheckedArray<int> empty;
    EXPECT_THROW(empty[0], platform::AuthoringFault);
    // The cast turns -1 into the largest std::size_t, so the check must hold at the top of the
    // unsigned range too.
    EXPECT_THROW(empty[static_cast<std::size_t>(-1)], platform::AuthoringFault);
}

TEST_F(FaultCatchTest, HugeIndexIsReportedAsItIs) {
    platform::CheckedArray<int> a{1};
    try {
        // 2 to the power 63 does not fit a signed 64-bit integer; a message built through one
        // would not show this number.
        a[std::size_t{1} << 63];
        FAIL();
    } catch (const platform::AuthoringFault& f) {
        EXPECT_EQ(std::string(f.what()), "index 9223372036854775808 past the end of an array of 1");
    }
}

TEST_F(FaultCatchTest, FaultInADelayedCallDoesNotStopTheNextCall) {
    auto& f = follower("Gate", "G");
    start();
    // Both calls fall due at the same time and the faulting one is asked for first, so "fine" runs
    // only if the fault stays inside its own call.
    f.invoke("follow", 0.1);
    f.invoke("fine", 0.1);
    runFor(0.2);
    EXPECT_THAT(errors(), ElementsAre("error: Follower on 'Gate' in follow: empty reference to Target"));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "G.fine"), 1);
}

TEST_F(FaultCatchTest, GuardedRunsAnythingUnderTheSameCatch) {
    auto& f = follower("Button", "B");
    start();
    bool after = false;
    // callOperation catches the fault itself, so the line names "follow" and the outer "onClick"
    // guard has nothing left to report.
    engine.guarded(&f, "onClick", [&] { f.callOperation("follow"); });
    engine.guarded(&f, "onClick", [&] { throw std::runtime_error("plain exception"); });
    // An int is not a std::exception and has no what(), hence the text "unknown error".
    engine.guarded(&f, "onClick", [&] { throw 42; });
    // With no component to name, the line begins with "engine" instead.
    engine.guarded(nullptr, "loading", [&] { throw platform::AuthoringFault("no data"); });
    engine.guarded(&f, "onClick", [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_THAT(errors(), ElementsAre("error: Follower on 'Button' in follow: empty reference to Target",
                                      "error: Follower on 'Button' in onClick: plain exception",
                                      "error: Follower on 'Button' in onClick: unknown error",
                                      "error: engine in loading: no data"));
}

TEST_F(FaultCatchTest, AFaultingModuleIsReportedAndTheFrameGoesOn) {
    struct Faulty : platform::EngineModule {
        void beforeUpdate() override { throw std::runtime_error("module broke"); }
    } module;
    engine.addModule(module);
    auto& f = follower("After", "A");
    start();
    frame();
    // The module is a local of this test while the engine belongs to the fixture, so it is taken
    // out before it goes out of scope.
    engine.removeModule(module);
    EXPECT_EQ(errors().size(), 1u);
    EXPECT_EQ(journal.back(), "A.onLateUpdate");
    // The exception must not leave the engine marked as inside a frame, or later frames would be
    // taken for nested ones.
    EXPECT_FALSE(engine.inFrame());
    (void)f;
}

TEST_F(FaultCatchTest, RefConvertsToABaseAndComparesByTarget) {
    auto& t = object("Target").addComponent<Target>();
    platform::Ref<Target> a = t;
    platform::Ref<platform::Component> base = a;
    platform::Ref<Target> none;
    EXPECT_TRUE(base.alive());
    // The converted reference must give the same object seen as its base class, not a copy.
    EXPECT_EQ(&base.get(), static_cast<platform::Component*>(&t));
    EXPECT_TRUE(a == &t);
    EXPECT_FALSE(none == a);
    EXPECT_THROW(none.get(), platform::AuthoringFault);
    a.reset();
    EXPECT_FALSE(a.alive());
}

}  // namespace
