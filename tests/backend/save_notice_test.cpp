// The store's notices on screen: a strip over everything at the top, once per
// notice, gone after its time, replaced at once by a newer one.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "backend/sdl_gl/save_notice_strip.h"
#include "support/scratch_folder.h"
#include "window_fixture.h"

namespace {

using platform::Colour;
using platform::Rect;
using platform::SaveNotice;
using platform::sdl_gl::SaveNoticeStrip;

SaveNotice notice(SaveNotice::Kind kind, const char* text) {
    return SaveNotice{kind, text};
}

// The list of notices only ever grows here, as nothing takes a shown one out. The strip therefore
// has to tell a new notice from one it has already shown, and the steps below count its time
// through the second argument of update.
TEST(SaveNoticeStrip, ShowsEachNewNoticeOnceForItsTime) {
    SaveNoticeStrip strip;
    std::vector<SaveNotice> notices;
    strip.update(notices, 0.0);
    EXPECT_EQ(strip.showing(), nullptr);

    notices.push_back(notice(SaveNotice::Kind::NotSaved, "not saved"));
    strip.update(notices, 1.0 / 60.0);
    ASSERT_NE(strip.showing(), nullptr);
    EXPECT_EQ(strip.showing()->text, "not saved");
    // By now at most kShownSeconds - 0.5 + 1/60 seconds have been counted, so the notice still
    // stands; the next full second carries it past its end.
    strip.update(notices, SaveNoticeStrip::kShownSeconds - 0.5);
    ASSERT_NE(strip.showing(), nullptr);
    strip.update(notices, 1.0);
    EXPECT_EQ(strip.showing(), nullptr);
    // The old notice is still in the list, so this would bring it back if the strip went by the
    // list not being empty.
    strip.update(notices, 1.0);
    EXPECT_EQ(strip.showing(), nullptr) << "a notice is shown once";

    // A newer one takes over at once and has its whole time.
    notices.push_back(notice(SaveNotice::Kind::NotSaved, "first"));
    strip.update(notices, 0.0);
    strip.update(notices, SaveNoticeStrip::kShownSeconds - 1.0);
    notices.push_back(notice(SaveNotice::Kind::SavedAgain, "saved again"));
    // The first notice had a second left when this one came. The new one has used 0.5 here and
    // kShownSeconds - 1.0 below, half a second short of its full time, so it must still show.
    strip.update(notices, 0.5);
    ASSERT_NE(strip.showing(), nullptr);
    EXPECT_EQ(strip.showing()->kind, SaveNotice::Kind::SavedAgain);
    strip.update(notices, SaveNoticeStrip::kShownSeconds - 1.0);
    EXPECT_NE(strip.showing(), nullptr);
}

TEST(SaveNoticeStrip, TimeThatIsNotANumberDoesNotEndOrStretchANotice) {
    SaveNoticeStrip strip;
    const std::vector<SaveNotice> notices{notice(SaveNotice::Kind::KeptAside, "kept aside")};
    // A NaN added to a running time would make every later comparison false and the notice would
    // never end; the -5.0 would keep it up five seconds too long. The step of kShownSeconds + 0.1
    // ends it only if neither was counted.
    strip.update(notices, std::nan(""));
    strip.update(notices, -5.0);
    ASSERT_NE(strip.showing(), nullptr);
    strip.update(notices, SaveNoticeStrip::kShownSeconds + 0.1);
    EXPECT_EQ(strip.showing(), nullptr);
}

// Made before the engine, removed after it: a save that cannot be read.
struct UnreadableSave : testing_support::ScratchFolder {
    UnreadableSave() : ScratchFolder("tanker-notice") {
        // The stream is a temporary, closed at the end of this statement, so the text is in the
        // file before an engine opens the folder.
        std::ofstream(path / "settings.db") << "not saved settings";
    }
    platform::EngineConfig config() const {
        platform::EngineConfig c;
        c.dataDir = path;
        return c;
    }
};

// Bases are built in the order listed and destroyed in reverse, so UnreadableSave has to come
// first: the bad file exists before WindowFixture gets the config, and the folder outlasts the
// fixture.
class SaveNoticeWindowTest : private UnreadableSave, public window_testing::WindowFixture {
protected:
    SaveNoticeWindowTest() : WindowFixture(UnreadableSave::config()) {}

    // Strip pixels: the red of bad news, in the window at 320 x 180.
    int stripPixels(const platform::sdl_gl::Pixels& shot) const {
        // The strip's rectangle is in units of a 1920-wide canvas; 320 / 1920 gives one sixth,
        // used for both axes because the two shapes are the same.
        const float s = static_cast<float>(kWidth) / 1920.0f;
        const Rect r{SaveNoticeStrip::kStrip.x * s, SaveNoticeStrip::kStrip.y * s,
                     SaveNoticeStrip::kStrip.width * s, SaveNoticeStrip::kStrip.height * s};
        const glm::vec3 red{0.62f, 0.16f, 0.10f};
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                if (glm::length(glm::vec3(shot.at(x, y)) - red) < 0.15f) ++n;
            }
        }
        return n;
    }
};

TEST_F(SaveNoticeWindowTest, TheFileKeptAsideIsToldOnScreenUntilItsTimeIsUp) {
    open();
    const platform::sdl_gl::Pixels first = frameAndCapture();
    ASSERT_NE(session->saveNotice().showing(), nullptr);
    EXPECT_EQ(session->saveNotice().showing()->kind, SaveNotice::Kind::KeptAside);
    // rfind from position 0 can match only at the start, so this checks the opening words and
    // leaves the file's name free.
    EXPECT_EQ(session->saveNotice().showing()->text.rfind(
                  "Saved progress could not be read and was kept aside as ", 0),
              0u);
    EXPECT_GT(stripPixels(first), 1000);
    // One long frame uses up the notice's whole time, so the test need not wait in real time.
    session->frame(SaveNoticeStrip::kShownSeconds + 0.5);
    EXPECT_EQ(session->saveNotice().showing(), nullptr);
    EXPECT_EQ(stripPixels(frameAndCapture()), 0);
}

}  // namespace
