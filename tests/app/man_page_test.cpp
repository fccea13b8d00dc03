// The manual page and `tanker --help` name the same options, so neither falls behind the other.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/options.h"

namespace {

// The long options a text names: "--" then letters and dashes. Roff writes each dash of the page as
// "\-", so the page is read with those turned back into dashes first.
std::set<std::string> longOptions(std::string text) {
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at))
        text.erase(at, 1);
    std::set<std::string> found;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
        std::size_t end = at + 2;
        while (end < text.size() &&
               ((text[end] >= 'a' && text[end] <= 'z') || (text[end] == '-' && end > at + 2)))
            ++end;
        if (end > at + 2) found.insert(text.substr(at + 2, end - at - 2));
        at = end;
    }
    return found;
}

TEST(ManPage, DocumentsExactlyTheOptionsOfHelp) {
    const auto path = std::filesystem::path(TANKER_SOURCE_DIR) / "packaging" / "tanker.6";
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream page;
    page << in.rdbuf();
    const auto documented = longOptions(page.str());
    const auto offered = longOptions(tanker::app::usage());
    EXPECT_GE(offered.size(), 10u);
    EXPECT_EQ(documented, offered);
}

}  // namespace
