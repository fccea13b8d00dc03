// The pulsing image: opaque in timed steps, transparent in timed steps, again.

#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/fading.h"
#include "platform/ui/image.h"
#include "game/state/game_constants.h"
#include "support/engine_fixture.h"

namespace {

struct Write {
    double time;
    float alpha;
};

class FadePulseTest : public testing_support::EngineFixture {
protected:
    static constexpr double kFrame = 0.03125;  // exact in binary, so every step is exact

    FadePulseTest() {
        tanker::GameConstants::resetToInitialValues();
        runner.setFrameTime(kFrame);
        auto& o = object("Pulse");
        image = &o.addComponent<platform::Image>(platform::Colour{1.0f, 0.5f, 0.25f, 0.0f});
        fading = &o.addComponent<tanker::Fading>();
        fading->fadeImg = o;
    }

    // Every change of the image's alpha, frame by frame, until `count` have been seen.
    std::vector<Write> watch(std::size_t count) {
        std::vector<Write> out;
        float last = image->colour.w;
        for (int i = 0; i < 2000 && out.size() < count; ++i) {
            frame();
            if (image->colour.w != last) {
                last = image->colour.w;
                out.push_back({engine.time().time(), last});
            }
        }
        return out;
    }

    platform::Image* image = nullptr;
    tanker::Fading* fading = nullptr;
};

TEST_F(FadePulseTest, RisesInFourStepsThenFallsInSixteenAndStartsAgain) {
    start();
    std::vector<float> expected = {0.3125f, 0.625f, 0.9375f, 1.25f};  // the last one unclamped
    for (int k = 1; k <= 16; ++k) expected.push_back(1.0f - 0.0625f * static_cast<float>(k));
    expected.push_back(0.3125f);  // the next cycle

    const std::vector<Write> writes = watch(expected.size());
    ASSERT_EQ(writes.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(writes[i].alpha, expected[i]);
        if (i == 0) continue;
        // One 0.1 s wait per step (four frames); a second one at the top.
        const double gap = i == 4 ? 0.25 : 0.125;
        EXPECT_DOUBLE_EQ(writes[i].time - writes[i - 1].time, gap);
    }
    EXPECT_EQ(writes[19].alpha, 0.0f);  // exactly transparent at the 16th step
    EXPECT_EQ(fading->tranparancy, 0.3125f);
    EXPECT_EQ(fading->tranparancy1, 1.0f);  // reset when the image was transparent
    EXPECT_EQ(image->colour.x, 1.0f);
    EXPECT_EQ(image->colour.y, 0.5f);
    EXPECT_EQ(image->colour.z, 0.25f);
}

TEST_F(FadePulseTest, TransparentImageResetsBothOpacities) {
    start();
    const std::vector<Write> writes = watch(20);
    ASSERT_EQ(writes.size(), 20u);
    ASSERT_EQ(writes.back().alpha, 0.0f);
    EXPECT_EQ(fading->tranparancy, 0.0f);
    EXPECT_EQ(fading->tranparancy1, 1.0f);
}

TEST_F(FadePulseTest, ASecondCycleDoublesTheRise) {
    start();
    frame();  // the start step has started the first cycle
    fading->start_fading();
    const std::vector<Write> writes = watch(2);
    ASSERT_EQ(writes.size(), 2u);
    // Both cycles step in the same frames: two increments per 0.1 s step (one cycle alone shows
    // 0.3125 and then 0.625 at these moments), opaque after two steps instead of four.
    EXPECT_EQ(writes[0].alpha, 0.625f);
    EXPECT_EQ(writes[1].alpha, 1.25f);
    EXPECT_DOUBLE_EQ(writes[1].time - writes[0].time, 0.125);
    EXPECT_EQ(fading->tranparancy, 1.25f);
}

TEST_F(FadePulseTest, StandsStillWhileTheGameIsPaused) {
    start();
    watch(2);
    const float held = image->colour.w;
    engine.time().setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(image->colour.w, held);
}

}  // namespace
