/*
 * Gives each settings test its own temporary folder and ways to look at settings.db without going
 * through the store. SetUp makes the folder, the helpers then work on paths inside it, and
 * TearDown removes it with whatever the test left there. SQL runs on a connection of its own that
 * is closed before the helper returns. runSql may change the file and fails the test on an error,
 * while query opens it read-only and gives no rows if it can't be opened or the statement is
 * wrong.
 */
#pragma once
// Helpers for the tests of the saved-settings store: a fresh folder per test,
// file bytes, and SQL run beside the store the way a player's sqlite3 would.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/log.h"

namespace settings_files {

namespace fs = std::filesystem;

constexpr const char* kAsidePrefix = "settings.db.unreadable-";

// A file that can't be opened reads as an empty string, not as an error.
inline std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order; sorting makes exact comparisons possible.
    std::sort(names.begin(), names.end());
    return names;
}

// Files set aside by the store, without their companions.
inline std::vector<fs::path> asideFiles(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& name : namesIn(dir)) {
        const bool companion = name.find("-journal") != std::string::npos ||
                               name.find("-wal") != std::string::npos ||
                               name.find("-shm") != std::string::npos;
        // rfind from position 0 matches only at the start of the name, so "settings.db" itself is
        // left out.
        if (name.rfind(kAsidePrefix, 0) == 0 && !companion) found.push_back(dir / name);
    }
    return found;
}

// Test scripts only: the store itself binds every value.
inline void runSql(const fs::path& file, const std::string& script) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    // Copied before the message is freed. The result is asserted last, so that a failing script
    // still closes its connection.
    const std::string message = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Rows as "col|col|...", as the sqlite3 tool shows them.
inline std::vector<std::string> query(const fs::path& file, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                // SQL NULL comes back as a null pointer and is written out, so a row of 'a' and
                // NULL reads "a|NULL".
                row += (c > 0 ? "|" : "") + std::string(text != nullptr ? text : "NULL");
            }
            rows.push_back(row);
        }
    }
    // The statement has to go before its connection, since sqlite3_close refuses while one is
    // open. Both calls accept null.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return rows;
}

// A fresh temporary folder per test.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "tanker-settings-XXXXXX").string();
        // mkdtemp replaces the six X's in place, so afterwards the string holds the folder's real
        // name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error-code form does not throw, so a failed clean-up does not fail the test.
        fs::remove_all(dir_, ec);
    }
    fs::path file() const { return dir_ / "settings.db"; }

    fs::path dir_;
    platform::Log log_;
};

}  // namespace settings_files
