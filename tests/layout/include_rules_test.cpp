// The layers as the includes show them: the engine layer and the backends
// never see the game, the level data sees only the engine's maths, and no two
// folders reach each other, directly or round a loop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(TANKER_SOURCE_DIR) / "src";

struct Include {
    std::string file;    // relative to src/
    std::string target;  // as written between the quotes
};

// What `#include "..."` names on this line, if it is one.
std::optional<std::string> quotedInclude(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') return std::nullopt;
    at = line.find_first_not_of(" \t", at + 1);
    if (at == std::string::npos || line.compare(at, 7, "include") != 0) return std::nullopt;
    const std::size_t open = line.find_first_not_of(" \t", at + 7);
    if (open == std::string::npos || line[open] != '"') return std::nullopt;
    const std::size_t close = line.find('"', open + 1);
    if (close == std::string::npos) return std::nullopt;
    return line.substr(open + 1, close - open - 1);
}

std::vector<Include> projectIncludes() {
    std::vector<Include> out;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            if (const std::optional<std::string> target = quotedInclude(line))
                out.push_back({fs::relative(entry.path(), kSource).generic_string(), *target});
        }
    }
    return out;
}

// The folder a path belongs to for layering: the game's subfolders count one by one.
std::string folderOf(const std::string& path) {
    const auto first = path.find('/');
    if (first == std::string::npos) return path;
    const std::string top = path.substr(0, first);
    if (top == "game" || top == "backend") {
        const auto second = path.find('/', first + 1);
        if (second != std::string::npos) return path.substr(0, second);
    }
    return top;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

TEST(IncludeRules, SourcesAreFoundAndEveryQuotedIncludeNamesAFileUnderSrc) {
    const auto includes = projectIncludes();
    ASSERT_GT(includes.size(), 500u) << "the source tree was not found at " << kSource;
    for (const Include& i : includes) {
        EXPECT_TRUE(fs::exists(kSource / i.target)) << i.file << " includes \"" << i.target << "\"";
    }
}

TEST(IncludeRules, EachLayerIncludesOnlyWhatLiesBelowIt) {
    // Which folders each layer may include from.
    const std::vector<std::pair<std::string, std::vector<std::string>>> allowed = {
        {"platform/", {"platform/"}},
        {"backend/", {"platform/", "backend/"}},
        // The truck file fills the vehicle's plain settings struct, checked by its own rules.
        {"level_data/", {"platform/math.h", "platform/vehicle/vehicle_settings.h", "level_data/"}},
        {"game/", {"platform/", "game/"}},
        {"scenes/", {"platform/", "game/", "level_data/", "scenes/"}},
    };
    for (const Include& i : projectIncludes()) {
        for (const auto& [layer, targets] : allowed) {
            if (!startsWith(i.file, layer)) continue;
            bool ok = false;
            for (const std::string& t : targets) ok = ok || startsWith(i.target, t);
            EXPECT_TRUE(ok) << i.file << " includes \"" << i.target << "\"";
        }
    }
}

TEST(IncludeRules, NoTwoFoldersReachEachOther) {
    std::map<std::string, std::set<std::string>> reaches;
    for (const Include& i : projectIncludes()) {
        const std::string from = folderOf(i.file);
        const std::string to = folderOf(i.target);
        if (from != to) reaches[from].insert(to);
    }
    // Walk every folder's reach; a folder that reaches itself closes a loop.
    for (const auto& [start, direct] : reaches) {
        std::set<std::string> seen;
        std::vector<std::string> todo(direct.begin(), direct.end());
        while (!todo.empty()) {
            const std::string next = todo.back();
            todo.pop_back();
            if (!seen.insert(next).second) continue;
            for (const std::string& n : reaches[next]) todo.push_back(n);
        }
        EXPECT_EQ(seen.count(start), 0u) << start << " reaches itself round a loop";
    }
}

}  // namespace
