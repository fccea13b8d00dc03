// Any bytes as settings.db: the store opens it or keeps it aside untouched,
// takes a few writes (chosen by the input's own bytes), flushes them, and a
// second store then reads exactly what the first one held, from a file that
// passes SQLite's integrity check.

#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/log.h"
#include "platform/settings_store.h"

namespace {

namespace fs = std::filesystem;
using platform::SaveNotice;
using platform::SettingsStore;

// The folder is made on the first call and then shared by every input this process runs. mkdtemp
// replaces the X characters in place, so pattern has to be a writable string and is turned into a
// path only afterwards.
const fs::path& workDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "tanker-store-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) tanker::fuzz::finding("no temporary folder");
        return fs::path(pattern);
    }();
    return dir;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stored type must match first, so int 0 and float 0.0 count as different. Floats are then
// compared by their bits, which tells 0.0 from -0.0, where == would not. Two NaNs count as equal
// whatever their bits are, although == would call them different.
bool sameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
    if (a.index() != b.index()) return false;
    if (const int* i = std::get_if<int>(&a)) return *i == std::get<int>(b);
    const float x = std::get<float>(a);
    const float y = std::get<float>(b);
    if (std::isnan(x) || std::isnan(y)) return std::isnan(x) && std::isnan(y);
    std::uint32_t bx = 0;
    std::uint32_t by = 0;
    std::memcpy(&bx, &x, sizeof x);
    std::memcpy(&by, &y, sizeof y);
    return bx == by;
}

bool sameValues(const SettingsStore::ValueMap& a, const SettingsStore::ValueMap& b) {
    if (a.size() != b.size()) return false;
    // With equal sizes and unique keys, finding each key of a in b is enough; no second pass from
    // b to a is needed.
    for (const auto& [key, value] : a) {
        const auto found = b.find(key);
        if (found == b.end() || !sameValue(value, found->second)) return false;
    }
    return true;
}

bool told(const SettingsStore& store, SaveNotice::Kind kind) {
    for (const SaveNotice& notice : store.notices()) {
        if (notice.kind == kind) return true;
    }
    return false;
}

// Returns the first row of SQLite's check, which is "ok" for a sound database. If opening,
// preparing or stepping fails, the initial text stays and the caller reports it as the verdict.
std::string integrity(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    std::string verdict = "cannot be opened";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        verdict = text != nullptr ? text : "";
    }
    // Both calls run on failure paths too: SQLite accepts a null statement here, and a failed open
    // can still hand back a handle that must be closed. The statement goes first, because
    // sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return verdict;
}

// Keys the game uses and a few it does not, floats of every class.
const char* const kKeys[] = {"unlockedLevels",        "currency", "car1", "privacy", "", "k\x01y",
                             "a much longer key name"};
const float kFloats[] = {0.0f,
                         -0.0f,
                         437.5f,
                         1e-40f,
                         std::numeric_limits<float>::infinity(),
                         -3.4e38f,
                         std::numeric_limits<float>::quiet_NaN()};

// The same writes to the store and to what the next store must read.
void applyWrites(std::uint64_t seed, SettingsStore& store, SettingsStore::ValueMap& expected) {
    // The generator's sequence is fixed by the C++ standard, and plain remainders are used instead
    // of library distributions, so an input repeats the same writes wherever it is run.
    std::mt19937_64 rng(seed);
    // Gives 0 to 11 writes; with 0, the flush is tried on a store that was only read.
    const int count = static_cast<int>(rng() % 12);
    for (int i = 0; i < count; ++i) {
        const std::string key = kKeys[rng() % std::size(kKeys)];
        // Of eight draws, one deletes a key, three write an int and three (5, 6 and 7, through
        // default) write a float. Case 1 clears everything only one time in four, so about one
        // step in 32, which lets values pile up between clears.
        switch (rng() % 8) {
            case 0:
                store.deleteKey(key);
                expected.erase(key);
                break;
            case 1:
                if (rng() % 4 == 0) {
                    store.deleteAll();
                    expected.clear();
                }
                break;
            case 2:
            case 3:
            case 4: {
                // Narrowing the 64-bit draw to int makes negative and very large values turn up as
                // readily as small ones.
                const int value = static_cast<int>(rng());
                store.setInt(key, value);
                expected.insert_or_assign(key, SettingsStore::Value(value));
                break;
            }
            default: {
                const float value = kFloats[rng() % std::size(kFloats)];
                store.setFloat(key, value);
                expected.insert_or_assign(key, SettingsStore::Value(value));
                break;
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using tanker::fuzz::require;
    const fs::path& dir = workDir();
    // Leftovers of the previous input must go first: an old kept-aside file would upset the count
    // of exactly one below.
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path file = dir / "settings.db";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        // The inner block closes the stream, so all the bytes are in the file before the store
        // opens it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    platform::Log log;
    SettingsStore::ValueMap expected;
    {
        SettingsStore store(log, dir);
        require(store.isPersistent(), "a file in a writable folder was refused");
        if (told(store, SaveNotice::Kind::KeptAside)) {
            require(!fs::exists(file), "a file kept aside is still in place");
            int aside = 0;
            for (const auto& entry : fs::directory_iterator(dir)) {
                // rfind with position 0 matches only at the start of the name, so this skips files
                // without that prefix.
                if (entry.path().filename().string().rfind("settings.db.unreadable-", 0) != 0) continue;
                require(readBytes(entry.path()) == bytes,
                        "the file kept aside is not the file that was read");
                ++aside;
            }
            require(aside == 1, "the file kept aside cannot be found");
        } else {
            require(store.notices().empty(), "a notice for a file that was read");
            require(readBytes(file) == bytes, "reading the file changed it");
        }
        // Starting from what the store read, not from an empty map, means values that came from
        // the input are also checked after the flush.
        expected = store.values();
        std::uint64_t seed = 1469598103934665603ULL;
        // Unsigned arithmetic wraps on overflow, which is well defined. The cast keeps bytes of
        // 0x80 and above from being sign-extended and flipping the upper bits of the seed.
        for (const char c : bytes) seed = (seed ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        applyWrites(seed, store, expected);
        require(sameValues(store.values(), expected), "the store does not hold what was written");
        // Flushed while the store is still alive, so the result can be checked; the block then
        // destroys the store before the file is inspected and reopened.
        require(store.flush(), "a flush into a file the store accepted failed");
        require(!store.hasUnsavedChanges(), "a flush that returned true left changes unsaved");
    }
    // After the input was kept aside, settings.db is gone until something writes it again, so its
    // absence is accepted here. The second store below must still match expected.
    if (fs::exists(file)) {
        const std::string verdict = integrity(file);
        require(verdict == "ok", "the flushed file fails the integrity check: " + verdict);
    }
    platform::Log second;
    SettingsStore again(second, dir);
    require(again.notices().empty(), "the flushed file cannot be read back");
    require(sameValues(again.values(), expected), "the file does not hold what was flushed");
    return 0;
}
