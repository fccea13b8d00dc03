// The light blinkers and the arrow's step ring: their patterns, their timing on game time, and what
// they leave alone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit_fixture.h"
#include "platform/engine.h"
#include "platform/render/light.h"
#include "game/world/back_lights_effect.h"
#include "game/world/direction_arrow_anim.h"
#include "game/world/siren_script.h"

namespace {

using platform::GameObject;
using ::testing::Each;
using ::testing::ElementsAre;
using world_testing::KitFixture;

// A step as seen from outside: the call it left pending and how long after the step that is due.
struct Step {
    // The pending call's name, which is the step that comes after this one.
    std::string next;
    double delay = 0.0;
    // Describes the scene just after the step; for the arrow it stays empty.
    std::string lights;
};

class AmbientTest : public KitFixture {
protected:
    // Finds the call by its owner's address. A second pending call for the same component fails
    // the test, as traceSteps could not tell which of them marks a step.
    std::optional<platform::Scheduler::Pending> pendingOf(const platform::Component& c) {
        std::optional<platform::Scheduler::Pending> found;
        for (const auto& p : engine.scheduler().pending()) {
            if (p.owner != &c) continue;
            EXPECT_FALSE(found) << "one call pending at a time";
            found = p;
        }
        return found;
    }

    // Runs frames until `count` steps of `c` have been seen (its pending call replaced by a new one),
    // the first one being its start; `lights` describes the scene after each step.
    std::vector<Step> traceSteps(const platform::Component& c, std::size_t count,
                                 const std::function<std::string()>& lights) {
        std::vector<Step> steps;
        std::optional<double> lastDue;
        // The limit of 30 s of game time ends the loop if the pattern stops. The result is then
        // shorter than asked, and the comparison of the steps fails.
        while (steps.size() < count && now() < 30.0) {
            frame();
            const auto p = pendingOf(c);
            // An unchanged due time means the same call is still waiting, so this frame held no
            // step. The exact comparison works because the value is copied, not worked out again.
            if (!p || (lastDue && p->due == *lastDue)) continue;
            lastDue = p->due;
            // After the frame, now() is the time at which the step ran, so the difference is the
            // delay that the step asked for.
            steps.push_back({p->name, p->due - now(), lights()});
        }
        return steps;
    }

    // One digit per object in list order, so "1100" means the first two are on.
    static std::string lamps(const std::vector<GameObject*>& objects) {
        std::string s;
        for (GameObject* o : objects) s += o->activeSelf() ? '1' : '0';
        return s;
    }

    // The pointer to member lets one function pull out either the names or the lights.
    static std::vector<std::string> field(const std::vector<Step>& steps, std::string Step::*member) {
        std::vector<std::string> out;
        for (const Step& s : steps) out.push_back(s.*member);
        return out;
    }
    static std::vector<double> delays(const std::vector<Step>& steps) {
        std::vector<double> out;
        for (const Step& s : steps) out.push_back(s.delay);
        return out;
    }
};

class SirenTest : public AmbientTest {
protected:
    SirenTest() {
        auto& car = object("PoliceCar");
        siren = &car.addComponent<tanker::SirenScript>();
        for (int i = 0; i < 5; ++i) {
            lights.push_back(&object("Siren" + std::to_string(i), &car));
            siren->siren.push_back(*lights.back());
        }
        // Switched off here, so that any step that touched it by switching it on would show up in
        // the test.
        lights[4]->setActive(false);  // a fifth entry, which the siren does not switch
    }

    std::string firstFour() const { return lamps({lights.begin(), lights.begin() + 4}); }

    tanker::SirenScript* siren = nullptr;
    std::vector<GameObject*> lights;
};

TEST_F(SirenTest, StepsThroughTheFourLightPatternEveryTenthOfASecond) {
    start();
    // Nine steps cover the start, a full round of four and the return to the start twice over.
    const auto steps = traceSteps(*siren, 9, [&] { return firstFour(); });
    EXPECT_THAT(field(steps, &Step::lights),
                ElementsAre("1000", "1100", "0010", "0011", "1000", "1100", "0010", "0011", "1000"));
    // Each name is the call left waiting, so the start with "1000" goes with "second" and the
    // fourth pattern "0011" with "first".
    EXPECT_THAT(field(steps, &Step::next), ElementsAre("second", "third", "fourth", "first", "second",
                                                       "third", "fourth", "first", "second"));
    EXPECT_THAT(delays(steps), Each(testing::DoubleNear(0.1, 1e-9)));
    EXPECT_FALSE(lights[4]->activeSelf());
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_F(SirenTest, StandsStillWhilePaused) {
    start();
    frame();
    ASSERT_EQ(firstFour(), "1000");
    // With the time scale at 0 the 200 frames add no game time, so the next step never falls due.
    engine.time().setTimeScale(0.0f);
    frames(200);
    EXPECT_EQ(firstFour(), "1000");
    engine.time().setTimeScale(1.0f);
    // Slightly more than one interval of 0.1 s, which allows one step but not two.
    runFor(0.11);
    EXPECT_EQ(firstFour(), "1100");
}

TEST_F(SirenTest, FewerThanFourLightsIsAnAuthoringFault) {
    // Only the siren's own list shrinks. The fixture still holds all the lights, so firstFour()
    // can go on reading the fourth.
    siren->siren.resize(3);
    start();
    frame();
    EXPECT_EQ(engine.log().count("error: SirenScript on 'PoliceCar' in onStart: index 3 past the end of an "
                                 "array of 3"),
              1u)
        << testing::PrintToString(engine.log().texts());
    // The start sets the first three to 1, 0, 0 and then fails at index 3. The fourth light is no
    // longer in the list and stays on, as it was created.
    EXPECT_EQ(firstFour(), "1001") << "the lights before the missing one are switched";
    // The fault comes before the step has scheduled its successor.
    EXPECT_FALSE(pendingOf(*siren)) << "the pattern stops there";
}

// Two first lights and three second ones; the parameter is how the scene left the third second light.
class BackLightsTest : public AmbientTest, public ::testing::WithParamInterface<bool> {
protected:
    BackLightsTest() {
        auto& car = object("Car");
        effect = &car.addComponent<tanker::BackLightsEffect>();
        for (const char* name : {"BrakeL", "BrakeR"}) {
            auto& o = object(name, &car);
            // The effect is given the Light components while the fixture keeps their objects, so a
            // test can tell which of the two was switched.
            effect->firstLights.push_back(o.addComponent<platform::Light>(platform::LightType::Point));
            first.push_back(&o);
        }
        for (const char* name : {"TailL", "TailR", "Reverse"}) {
            auto& o = object(name, &car);
            effect->secondLights.push_back(o.addComponent<platform::Light>(platform::LightType::Point));
            second.push_back(&o);
        }
        second[2]->setActive(GetParam());
    }

    // Both groups in one string: "11|001" means both first lights on, the paired second lights off
    // and the third one on.
    std::string state() const { return lamps(first) + "|" + lamps(second); }

    tanker::BackLightsEffect* effect = nullptr;
    std::vector<GameObject*> first;
    std::vector<GameObject*> second;
};

TEST_P(BackLightsTest, GroupsAlternateAndTheUnpairedLightStaysAsAuthored) {
    const std::string third = GetParam() ? "1" : "0";
    start();
    const auto steps = traceSteps(*effect, 5, [&] { return state(); });
    // Only the two second lights that have a partner change. With the third authored on, the
    // states run "11|001", "00|111", "11|001".
    EXPECT_THAT(field(steps, &Step::lights), ElementsAre("11|00" + third, "00|11" + third, "11|00" + third,
                                                         "00|11" + third, "11|00" + third));
    EXPECT_THAT(field(steps, &Step::next), ElementsAre("showSecondLight", "showFirstLight", "showSecondLight",
                                                       "showFirstLight", "showSecondLight"));
    EXPECT_THAT(delays(steps), Each(testing::DoubleNear(0.5, 1e-9)));
    for (const auto& lamp : effect->secondLights) {
        EXPECT_TRUE(lamp->enabled()) << "switched through the objects, not the lights";
    }
    EXPECT_EQ(engine.log().errorCount(), 0u);
}

TEST_P(BackLightsTest, FrequencyIsThePhaseLength) {
    effect->frequency = 0.2f;
    start();
    const auto steps = traceSteps(*effect, 4, [&] { return state(); });
    // 0.2f differs from 0.2 by about 3e-9, so the tolerance is wider than the 1e-9 used for 0.5,
    // which a float holds exactly.
    EXPECT_THAT(delays(steps), Each(testing::DoubleNear(0.2, 1e-7)));
}

INSTANTIATE_TEST_SUITE_P(ThirdSecondLight, BackLightsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AuthoredOn" : "AuthoredOff"; });

TEST_F(AmbientTest, DirectionArrowStepsRingAtItsInterval) {
    struct Case {
        float interval;
        double expected;
    };
    for (const Case c : {Case{0.7f, 0.7}, Case{0.25f, 0.25}}) {
        SCOPED_TRACE(c.interval);
        // Each case gets a fresh scene, so the arrow of the case before takes no part in it.
        engine.beginScene("Arrow");
        auto& arrow = object("Arrow").addComponent<tanker::DirectionArrowAnim>();
        arrow.interval = c.interval;
        start();
        // The arrow is followed by its pending calls alone, so the description of the lights is
        // left empty.
        const auto steps = traceSteps(arrow, 7, [] { return std::string(); });
        // The start leaves "two" waiting; seven steps go round the ring of three twice and begin
        // it again.
        EXPECT_THAT(field(steps, &Step::next),
                    ElementsAre("two", "three", "one", "two", "three", "one", "two"));
        EXPECT_THAT(delays(steps), Each(testing::DoubleNear(c.expected, 1e-7)));
    }
}

}  // namespace
