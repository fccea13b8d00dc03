/*
 * Checks that text drawn in an interface pass can be read back from the UI system as a list of
 * labels. The component writes its running count into one label per pass, so the text tells which
 * pass produced it. The fixture switches the interface pass on before a test body runs; the test
 * then adds objects, calls start and steps frames before it reads the list.
 */
#include "platform/ui/gui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ui_system.h"
#include "support/engine_fixture.h"

namespace {

using platform::Rect;

// Writes the number of interface passes it has seen.
struct PassCounter : platform::Component {
    int passes = 0;
    void onGui() override {
        ++passes;
        platform::Gui::label(Rect{0, 972, 1920, 108}, "pass " + std::to_string(passes),
                             {108, platform::colours::white, platform::TextAnchor::UpperLeft});
    }
};

class GuiTest : public testing_support::EngineFixture {
protected:
    GuiTest() { engine.setInterfacePass(true); }
    const std::vector<platform::GuiLabel>& labels() { return engine.service<platform::UiSystem>().labels(); }
};

TEST_F(GuiTest, LabelsAreRecordedForTheFrameThatDrewThem) {
    auto& overlay = object("Overlay");
    overlay.addComponent<PassCounter>();
    start();
    frame();
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(labels()[0].text, "pass 1");
    EXPECT_EQ(labels()[0].rect, (Rect{0, 972, 1920, 108}));
    EXPECT_EQ(labels()[0].style.fontSize, 108);
    EXPECT_EQ(labels()[0].style.anchor, platform::TextAnchor::UpperLeft);

    // Two more passes bring the counter to 3. A list that only grew would hold three labels by
    // now.
    frames(2);
    ASSERT_EQ(labels().size(), 1u) << "each frame starts with no labels";
    EXPECT_EQ(labels()[0].text, "pass 3");

    overlay.setActive(false);
    frame();
    EXPECT_TRUE(labels().empty());
}

TEST_F(GuiTest, LabelsKeepTheOrderTheyWereDrawnIn) {
    object("First").addComponent<PassCounter>();
    // Starting from 10 makes this object write "pass 11", so the two labels show which object drew
    // them.
    object("Second").addComponent<PassCounter>().passes = 10;
    start();
    frame();
    ASSERT_EQ(labels().size(), 2u);
    EXPECT_EQ(labels()[0].text, "pass 1");
    EXPECT_EQ(labels()[1].text, "pass 11");
}

}  // namespace
