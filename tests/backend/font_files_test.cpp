#include "backend/sdl_gl/font_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace platform::sdl_gl {
namespace {

// The machines the game is built on install fonts-dejavu-core: both weights must be found as files
// the font baker can read, and they must be two different files.
TEST(FontFiles, BothInterfaceWeightsAreFoundThroughFontconfig) {
    const FontFiles files = findInterfaceFonts();
    ASSERT_FALSE(files.regular.empty());
    ASSERT_FALSE(files.bold.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(files.regular)) << files.regular;
    EXPECT_TRUE(std::filesystem::is_regular_file(files.bold)) << files.bold;
    EXPECT_NE(files.regular, files.bold);
    EXPECT_NE(files.regular.find("DejaVuSans"), std::string::npos) << files.regular;
}

TEST(FontFiles, APatternFontconfigCannotParseGivesNoFile) {
    EXPECT_EQ(matchFontFile("DejaVu Sans:weight=notaweight"), "");
}

}  // namespace
}  // namespace platform::sdl_gl
