// The manual page and `tanker --help` name the same options, so neither falls behind the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"

namespace {

std::set<std::string> longOptions(const std::string& text, const std::regex& option) {
    std::set<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator();
         ++it) {
        std::string name = (*it)[1];
        name = std::regex_replace(name, std::regex(R"(\\-)"), "-");
        found.insert(name);
    }
    return found;
}

TEST(ManPage, DocumentsExactlyTheOptionsOfHelp) {
    const auto path = std::filesystem::path(TANKER_SOURCE_DIR) / "packaging" / "tanker.6";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream page;
    page << in.rdbuf();
    // Roff writes a dash as \- ; an option is two of them and a name.
    const auto documented = longOptions(page.str(), std::regex(R"(\\-\\-((?:[a-z]|\\-)+))"));
    const auto offered = longOptions(tanker::app::usage(), std::regex(R"(--([a-z][a-z-]*))"));
    EXPECT_GE(offered.size(), 10u);
    EXPECT_EQ(documented, offered);
}

}  // namespace
