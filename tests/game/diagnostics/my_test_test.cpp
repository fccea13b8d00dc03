/*
 * Checks that a component writes one log line when it becomes active and one when it stops being
 * active. The tests switch the object, its parent or the component itself, or destroy the object,
 * and then compare just the new log lines. What counts is the effective state, so a switch that
 * leaves it as it was must write nothing.
 */
#include "game/diagnostics/my_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace {

using testing::ElementsAre;

class MyTestTest : public testing_support::EngineFixture {
protected:
    MyTestTest() { tanker::GameConstants::resetToInitialValues(); }

    // Log lines since the last call.
    std::vector<std::string> lines() {
        std::vector<std::string> out = engine.log().texts();
        out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(seen_));
        // After the erase, out holds just the new lines, so adding its size moves the mark to the
        // full length of the log. This relies on the log not shrinking during a test.
        seen_ += out.size();
        return out;
    }

private:
    std::size_t seen_ = 0;
};

TEST_F(MyTestTest, WritesALineWheneverItsPanelIsSwitchedOnOrOff) {
    auto& panel = object("Panel");
    auto& probe = panel.addComponent<tanker::MyTest>();
    start();
    EXPECT_THAT(lines(), ElementsAre("Screen Enabled")) << "created active";
    frames(3);
    EXPECT_THAT(lines(), ElementsAre());

    panel.setActive(false);
    EXPECT_THAT(lines(), ElementsAre("Screen Disabled"));
    panel.setActive(false);
    EXPECT_THAT(lines(), ElementsAre()) << "already off";
    panel.setActive(true);
    EXPECT_THAT(lines(), ElementsAre("Screen Enabled"));

    probe.setEnabled(false);
    EXPECT_THAT(lines(), ElementsAre("Screen Disabled"));
    probe.setEnabled(true);
    EXPECT_THAT(lines(), ElementsAre("Screen Enabled"));

    engine.destroy(panel);
    frame();
    EXPECT_THAT(lines(), ElementsAre("Screen Disabled")) << "once, on destruction";
}

TEST_F(MyTestTest, FollowsItsParentsAndSaysNothingWhileOff) {
    auto& canvas = object("Canvas");
    auto& panel = object("Panel", &canvas);
    panel.setActive(false);
    panel.addComponent<tanker::MyTest>();
    start();
    EXPECT_THAT(lines(), ElementsAre()) << "created inactive";

    panel.setActive(true);
    EXPECT_THAT(lines(), ElementsAre("Screen Enabled"));
    canvas.setActive(false);
    EXPECT_THAT(lines(), ElementsAre("Screen Disabled"));
    // The canvas is already off, so this changes nothing effective, but it keeps the panel off
    // when the canvas returns.
    panel.setActive(false);
    canvas.setActive(true);
    EXPECT_THAT(lines(), ElementsAre());

    // Destroying an object that is already off writes nothing more.
    engine.destroy(panel);
    frame();
    EXPECT_THAT(lines(), ElementsAre());
}

}  // namespace
