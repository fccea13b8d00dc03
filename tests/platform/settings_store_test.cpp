/*
 * Checks the settings store against real files in a test folder: values are set, flushed, and read
 * back through a new store or directly with SQL. A recurring rule is that changes stay in memory
 * until a flush succeeds, so tests open a second store to see what the file really holds.
 * Parameterised cases build files the store must refuse, then check that the refused file is moved
 * aside byte for byte and a fresh one takes its place. Forked processes cover sharing a file
 * between stores and being killed in the middle of a commit. The fixture's log is part of the
 * checks: quiet paths must log nothing, and failures must log an exact number of errors.
 */
#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/log.h"
#include "settings_files.h"

namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::SettingsStore;
using namespace settings_files;

// Floats are compared by bit pattern because == calls -0.0f and 0.0f equal, so a lost sign would
// pass unnoticed.
std::uint32_t bitsOf(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

// Sets XDG_DATA_HOME (nullptr unsets it) and HOME for one scope.
class ScopedDataEnv {
public:
    // Both old values are copied before either variable is changed, since a pointer from getenv
    // may stop being valid once setenv runs.
    ScopedDataEnv(const char* xdg, const char* home) {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* v = std::getenv(name);
            // An optional keeps "was unset" apart from "was set to an empty string", so the
            // destructor can restore either state exactly.
            saved_.push_back({name, v != nullptr ? std::optional<std::string>(v) : std::nullopt});
        }
        set("XDG_DATA_HOME", xdg);
        set("HOME", home);
    }
    ~ScopedDataEnv() {
        for (const auto& [name, value] : saved_) set(name.c_str(), value ? value->c_str() : nullptr);
    }
    // A copy would restore the environment a second time, possibly after later code had changed it
    // again.
    ScopedDataEnv(const ScopedDataEnv&) = delete;
    ScopedDataEnv& operator=(const ScopedDataEnv&) = delete;

private:
    static void set(const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Two flushes are followed by changes that are never flushed, so the file must end up holding the
// state of the second flush: unlockedLevels 4, not 3 or 5.
TEST_F(SettingsStoreTest, FlushedValuesSurviveASecondStoreAndReadWithSqlite) {
    {
        SettingsStore store(log_, dir_);
        EXPECT_TRUE(store.isPersistent());
        EXPECT_EQ(store.filePath(), file());
        store.setInt("unlockedLevels", 3);
        store.setFloat("currency", 437.5f);
        store.setInt("car1", 1);
        ASSERT_TRUE(store.flush());
        // car1 is already in the file from the first flush, so the second flush has to remove a
        // row and not merely skip writing one.
        store.deleteKey("car1");
        store.setInt("unlockedLevels", 4);
        ASSERT_TRUE(store.flush());
        store.setInt("unlockedLevels", 5);  // never flushed: the destructor must not write it
        store.setInt("rateUs", 1);
    }
    // Opened after the first store's scope has ended, so anything its destructor wrote would show
    // up here.
    SettingsStore again(log_, dir_);
    EXPECT_EQ(again.getInt("unlockedLevels"), 4);
    EXPECT_EQ(again.getFloat("currency"), 437.5f);
    EXPECT_FALSE(again.hasKey("car1"));
    EXPECT_FALSE(again.hasKey("rateUs"));
    // Reading with plain SQL pins the file format itself: the kind column holds "int" or "float",
    // and the SQLite storage type has to agree with it.
    EXPECT_EQ(query(file(), "SELECT key, kind, typeof(value), value FROM settings ORDER BY key"),
              (std::vector<std::string>{"currency|float|real|437.5", "unlockedLevels|int|integer|4"}));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, SecondProcessSeesFlushedValuesAndEachFlushWritesOnlyItsChanges) {
    SettingsStore parent(log_, dir_);
    parent.setInt("fromParent", 11);
    ASSERT_TRUE(parent.flush());

    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // The child uses its own log, so its check for silence covers only what happened in the
        // child.
        Log log;
        SettingsStore child(log, dir_);
        bool ok = child.getInt("fromParent") == 11;
        child.setFloat("fromChild", 0.25f);
        // flush() stands first in the && chain so that it runs even when the read above failed;
        // the parent needs fromChild in the file either way.
        ok = child.flush() && ok && log.lines().empty();
        // _exit skips destructors and exit handlers, so the forked copy of the test program ends
        // here and does not run on as a second test runner.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // WEXITSTATUS has a meaning only after a normal exit, so a child that crashed must stop the
    // test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child did not read the parent's value or could not flush";

    // The parent read the file before the child wrote; its next flush must keep the child's key.
    parent.setInt("fromParent", 12);
    ASSERT_TRUE(parent.flush());
    SettingsStore third(log_, dir_);
    EXPECT_EQ(third.getInt("fromParent"), 12);
    EXPECT_TRUE(third.hasKey("fromChild"));
    EXPECT_EQ(third.getFloat("fromChild"), 0.25f);
    EXPECT_TRUE(log_.lines().empty());
}

// The same two keys swap kinds halfway through. Each state is checked in the live store and again
// in a new one, so both the memory and the file must drop the old kind.
TEST_F(SettingsStoreTest, KeyOfTheOtherKindReadsAsDefaultAndOverwriteChangesTheKind) {
    // The fallback -1 differs from every stored value, so getting -1 proves that the default was
    // returned and that no conversion between int and float took place.
    auto expectKinds = [](const SettingsStore& store, const std::string& intKey, int intValue,
                          const std::string& floatKey, float floatValue) {
        EXPECT_EQ(store.getInt(intKey, -1), intValue);
        EXPECT_EQ(store.getFloat(intKey, -1.0f), -1.0f);
        EXPECT_EQ(store.getFloat(floatKey, -1.0f), floatValue);
        EXPECT_EQ(store.getInt(floatKey, -1), -1);
        EXPECT_TRUE(store.hasKey(intKey));
        EXPECT_TRUE(store.hasKey(floatKey));
    };
    SettingsStore store(log_, dir_);
    store.setInt("a", 7);
    store.setFloat("b", 1.5f);
    expectKinds(store, "a", 7, "b", 1.5f);
    ASSERT_TRUE(store.flush());
    expectKinds(SettingsStore(log_, dir_), "a", 7, "b", 1.5f);

    // "a" goes from int 7 to float 2.5 and "b" from float 1.5 to int 9; afterwards getInt("a", -1)
    // must give -1, not the former 7.
    store.setFloat("a", 2.5f);
    store.setInt("b", 9);
    expectKinds(store, "b", 9, "a", 2.5f);
    ASSERT_TRUE(store.flush());
    expectKinds(SettingsStore(log_, dir_), "b", 9, "a", 2.5f);
    EXPECT_EQ(query(file(), "SELECT key, kind, typeof(value) FROM settings ORDER BY key"),
              (std::vector<std::string>{"a|float|real", "b|int|integer"}));
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheFileAtTheNextFlush) {
    SettingsStore store(log_, dir_);
    store.setInt("x", 1);
    store.setFloat("y", 2.0f);
    ASSERT_TRUE(store.flush());
    {
        // Written by another instance after this store read the file.
        SettingsStore other(log_, dir_);
        other.setInt("z", 3);
        ASSERT_TRUE(other.flush());
    }
    // The store has never seen "z", so deleting only the keys it knows would leave that row
    // behind. The flush must clear the whole table.
    store.deleteAll();
    EXPECT_FALSE(store.hasKey("x"));
    EXPECT_TRUE(SettingsStore(log_, dir_).hasKey("x"));  // not before the flush
    // Set after deleteAll, so it has to survive the same flush: the clearing must take effect
    // before the new value is written.
    store.setInt("kept", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(query(file(), "SELECT key, value FROM settings"), (std::vector<std::string>{"kept|4"}));
}

TEST_F(SettingsStoreTest, ExtremeValuesRoundTripBitExact) {
    // Besides the limits, the list has subnormals such as 1.0e-40f, which a flush to zero would
    // lose, and 16777217, which is 2^24 + 1 and already rounds to 16777216 as a float. NaN needs
    // care because SQLite turns a bound NaN into NULL.
    const float floats[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            -0.0f,
                            0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            1.0e-40f,
                            0.1f,
                            16777217.0f,
                            3.14159265f};
    const int ints[] = {INT_MIN, -1, 0, 1, INT_MAX};
    {
        SettingsStore store(log_, dir_);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store.setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.setInt("i" + std::to_string(i), ints[i]);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore again(log_, dir_);
    EXPECT_TRUE(log_.lines().empty());
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        const std::string key = "f" + std::to_string(i);
        // Without this check a lost key would appear as the fallback 42 and look like a wrong
        // value.
        ASSERT_TRUE(again.hasKey(key)) << key;
        const float got = again.getFloat(key, 42.0f);
        // NaN is unequal even to itself, so it is checked only for being NaN; its payload bits are
        // not compared.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(got)) << key;
        } else {
            EXPECT_EQ(bitsOf(got), bitsOf(floats[i])) << key << " wrote " << floats[i] << " read " << got;
        }
    }
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(again.getInt("i" + std::to_string(i), 42), ints[i]);
}

TEST_F(SettingsStoreTest, MissingFolderAndFileAreCreatedWithoutComplaint) {
    // Two levels are absent, so creating only the last folder would not be enough.
    const fs::path nested = dir_ / "a" / "b";
    SettingsStore store(log_, nested);
    // The folder must exist once the constructor has run, before any flush.
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_TRUE(store.isPersistent());
    EXPECT_FALSE(store.hasKey("currency"));
    store.setFloat("currency", 100.0f);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(log_, nested).getFloat("currency"), 100.0f);
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(SettingsStoreTest, FolderThatCannotBeCreatedKeepsValuesInMemoryAndFlushFails) {
    // A regular file used as a parent folder makes creation fail whatever the user's permissions
    // are, so this also holds when the tests run as root.
    writeBytes(dir_ / "plain-file", "x");
    SettingsStore store(log_, dir_ / "plain-file" / "sub");
    EXPECT_EQ(log_.errorCount(), 1u);
    EXPECT_FALSE(store.isPersistent());
    store.setInt("privacy", 1);
    EXPECT_FALSE(store.flush());
    // One error came from the constructor and one from the flush; setInt in between adds none.
    EXPECT_EQ(log_.errorCount(), 2u);
    EXPECT_EQ(store.getInt("privacy"), 1);
    EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"plain-file"});
}

// The obstacle appears only after the store has opened normally, so the failure belongs to the
// flush alone. The second flush gets no new setInt, so it can write car2 only if the failed one
// kept the change pending.
TEST_F(SettingsStoreTest, FailedFlushKeepsTheChangesForTheNextFlush) {
    SettingsStore store(log_, dir_);
    store.setInt("car2", 1);
    store.deleteKey("never-written");
    fs::create_directory(file());  // something that is not a file stands in the way
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log_.errorCount(), 1u);
    EXPECT_EQ(store.getInt("car2"), 1);

    // fs::remove deletes a folder only when it is empty, so this also relies on the failed flush
    // having left nothing inside it.
    fs::remove(file());
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(log_, dir_).getInt("car2"), 1);
    // Still one error in total: the successful retry and the new store add none.
    EXPECT_EQ(log_.errorCount(), 1u);
}

// A lock held by someone else does not mean the file is damaged. The store must report it and stay
// in memory, without moving the file aside and without letting its own value 1 replace the saved
// 6.
TEST_F(SettingsStoreTest, LockedFileIsLeftAloneAndNotOverwritten) {
    {
        SettingsStore store(log_, dir_);
        store.setInt("unlockedLevels", 6);
        ASSERT_TRUE(store.flush());
    }
    const std::string before = readBytes(file());
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file().c_str(), &holder), SQLITE_OK);
    // With a rollback journal, an exclusive transaction keeps other connections from reading as
    // well as writing, so the store is already blocked in its constructor.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SettingsStore blocked(log_, dir_);
        EXPECT_EQ(log_.errorCount(), 1u);
        EXPECT_FALSE(blocked.isPersistent());
        EXPECT_FALSE(blocked.hasKey("unlockedLevels"));
        blocked.setInt("unlockedLevels", 1);
        EXPECT_FALSE(blocked.flush());
    }
    // The holder changed nothing, so its commit leaves the bytes as they were and the comparison
    // below tests only the store.
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_TRUE(asideFiles(dir_).empty());
    EXPECT_EQ(readBytes(file()), before);
    EXPECT_EQ(SettingsStore(log_, dir_).getInt("unlockedLevels"), 6);
}

TEST_F(SettingsStoreTest, InMemoryStoreNeverTouchesTheDisk) {
    {
        // The data folders and the working directory all point into dir_, so a stray write to a
        // default or relative path would land where the emptiness check sees it. The temporary
        // paths may die after this statement because setenv copies its strings.
        const ScopedDataEnv env((dir_ / "xdg").c_str(), (dir_ / "home").c_str());
        const fs::path cwd = fs::current_path();
        fs::current_path(dir_);
        SettingsStore store(log_);
        EXPECT_FALSE(store.isPersistent());
        EXPECT_TRUE(store.filePath().empty());
        store.setInt("a", 1);
        store.setFloat("b", 2.0f);
        // Having no file by choice counts as success, unlike a store whose folder could not be
        // created, where flush returns false.
        EXPECT_TRUE(store.flush());
        EXPECT_EQ(store.getInt("a"), 1);
        store.deleteAll();
        EXPECT_FALSE(store.hasKey("b"));
        EXPECT_TRUE(store.flush());
        // The working directory belongs to the whole process, so it must be put back for the tests
        // that follow.
        fs::current_path(cwd);
    }
    EXPECT_TRUE(fs::is_empty(dir_));
    EXPECT_TRUE(log_.lines().empty());
}

// One way for a file to be unreadable; each also holds a "currency" entry that must not be read.
struct UnreadableCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    // Receives the full path of the settings file and has to create a file there that is not
    // empty.
    std::function<void(const fs::path&)> make;
};

void makeWithSql(const fs::path& file, const std::string& script) {
    runSql(file, script);
}

constexpr const char* kSettingsTable =
    "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);";

// A real save whose key index sends "currency" to the row of "car1": every page is sound, so the
// quick check passes, but a write of "currency" through the index would replace the truck.
void makeIndexPointAtTheWrongRow(const fs::path& f) {
    // currency is the third row inserted and car1 the second, so their row ids are 3 and 2, each
    // small enough for one byte in the index record.
    makeWithSql(f, std::string(kSettingsTable) +
                       "INSERT INTO settings VALUES('privacy', 'int', 1), ('car1', 'int', 1),"
                       "('currency', 'float', 1494.895), ('unlockedLevels', 'int', 9);");
    // SQLite creates this index by itself for a TEXT primary key. With four short keys it fits in
    // one page, so its root page holds the records themselves.
    const auto root =
        query(f, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_settings_1'");
    const auto pageSize = query(f, "PRAGMA page_size");
    const auto car1 = query(f, "SELECT rowid FROM settings WHERE key = 'car1'");
    const auto currency = query(f, "SELECT rowid FROM settings WHERE key = 'currency'");
    ASSERT_EQ(root.size(), 1u);
    std::string bytes = readBytes(f);
    // Pages are numbered from 1: root page 3 with 4096-byte pages would start at (3 - 1) * 4096 =
    // 8192.
    const std::size_t page = (std::stoul(root[0]) - 1) * std::stoul(pageSize[0]);
    // The search starts at the index page because the table's own page holds the word "currency"
    // too.
    const std::size_t at = bytes.find("currency", page);
    ASSERT_NE(at, std::string::npos);
    // The index record ends with the row id, one byte for a small one.
    ASSERT_EQ(static_cast<unsigned char>(bytes[at + 8]), std::stoul(currency[0]));
    // "currency" is 8 letters long, so at + 8 is the byte right after the key. Changing it from 3
    // to 2 makes the index lead to car1's row.
    bytes[at + 8] = static_cast<char>(std::stoul(car1[0]));
    writeBytes(f, bytes);
    // quick_check does not compare index entries with table rows, so it still says ok. The store
    // therefore has to find this mismatch in some other way.
    ASSERT_EQ(query(f, "PRAGMA quick_check"), std::vector<std::string>{"ok"});
}

// The cases run from files that are no database, through wrong tables and values, to tables whose
// rows look right but whose rules would refuse or change later writes, and finally to damaged
// files. Each must lead to the same result in the test below.
const UnreadableCase kUnreadableCases[] = {
    {"Garbage",
     [](const fs::path& f) {
         // The fixed seed gives the same bytes on every run, so a failure can be repeated.
         std::mt19937 rng(7);
         std::string bytes = "currency";
         for (int i = 0; i < 5000; ++i) bytes.push_back(static_cast<char>(rng() & 0xff));
         writeBytes(f, bytes);
     }},
    {"ShortText", [](const fs::path& f) { writeBytes(f, "currency=100\n"); }},
    {"WrongColumns",
     [](const fs::path& f) {
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, value); INSERT INTO settings "
                     "VALUES('currency', 5);");
     }},
    {"KeyNotPrimary",
     [](const fs::path& f) {
         // Without a primary key nothing stops the same key from having two rows.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'float', 5.0);");
     }},
    {"OtherTablesOnly",
     [](const fs::path& f) {
         makeWithSql(
             f, "CREATE TABLE scores(currency TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"UnknownKind",
     [](const fs::path& f) {
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'string', 'lots');");
     }},
    {"IntWithText",
     [](const fs::path& f) {
         // The first row is valid on purpose: a single bad row condemns the whole file.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('a', 'int', 1), ('currency', 'int', 'seven');");
     }},
    {"IntBeyond32Bits",
     [](const fs::path& f) {
         // 4294967296 is 2^32; cut down to 32 bits it would silently read as 0.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'int', 4294967296);");
     }},
    {"IntWithReal",
     [](const fs::path& f) {
         // The value column has no declared type, so SQLite keeps 1.5 as a real and does not
         // convert it.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'int', 1.5);");
     }},
    {"FloatWithBlob",
     [](const fs::path& f) {
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'float', x'00');");
     }},
    {"FloatBeyondRange",
     [](const fs::path& f) {
         // 1e300 fits in a double but lies far beyond FLT_MAX, about 3.4e38, so it cannot be
         // narrowed to a float.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'float', 1e300);");
     }},
    {"NullKind",
     [](const fs::path& f) {
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT, value);"
                     "INSERT INTO settings VALUES('currency', NULL, 1);");
     }},
    {"IndexPointsAtTheWrongRow", makeIndexPointAtTheWrongRow},
    {"ValueDeclaredText",
     [](const fs::path& f) {
         // A TEXT column converts the number on insertion, so 437.5 is stored as the text '437.5'.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'float', 437.5);");
     }},
    {"KindIsInteger",
     [](const fs::path& f) {
         // 'float' cannot be turned into an integer, so it stays text and the row reads normally;
         // only the declared column type is different.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value NOT NULL);"
                     "INSERT INTO settings VALUES('currency', 'float', 5.0);");
     }},
    {"ValueMayBeNull",
     [](const fs::path& f) {
         // The row itself is valid; the lack of NOT NULL on value is the only difference.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
                     "INSERT INTO settings VALUES('currency', 'float', 5.0);");
     }},
    {"ValueHasADefault",
     [](const fs::path& f) {
         makeWithSql(
             f,
             "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL DEFAULT 0);"
             "INSERT INTO settings VALUES('currency', 'float', 5.0);");
     }},
    {"KeyComparedWithoutCase",
     [](const fs::path& f) {
         // With NOCASE, "Car1" and "car1" would count as the same key and share one row.
         makeWithSql(
             f,
             "CREATE TABLE settings(key TEXT COLLATE NOCASE PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
             "INSERT INTO settings VALUES('currency', 'float', 5.0);");
     }},
    {"CheckRefusesFloats",
     [](const fs::path& f) {
         // The stored int satisfies the CHECK, but the first float written later would be
         // rejected.
         makeWithSql(f,
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK(kind = 'int'), "
                     "value NOT NULL); INSERT INTO settings VALUES('currency', 'int', 5);");
     }},
    {"WithoutRowid",
     [](const fs::path& f) {
         makeWithSql(
             f,
             "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;"
             "INSERT INTO settings VALUES('currency', 'float', 5.0);");
     }},
    {"TriggerSwallowsWrites",
     [](const fs::path& f) {
         // The row goes in before the trigger exists, so it stays. Any later insert would succeed
         // and then be deleted at once, so a flush could report success and keep nothing.
         makeWithSql(f, std::string(kSettingsTable) +
                            "INSERT INTO settings VALUES('currency', 'float', 5.0);"
                            "CREATE TRIGGER swallow AFTER INSERT ON settings BEGIN "
                            "DELETE FROM settings WHERE key = new.key; END;");
     }},
    {"UniqueIndexOnKind",
     [](const fs::path& f) {
         // One int and one float fit under this index, but a second key of either kind would
         // collide with the first.
         makeWithSql(f, std::string(kSettingsTable) +
                            "INSERT INTO settings VALUES('currency', 'float', 5.0);"
                            "CREATE UNIQUE INDEX one_per_kind ON settings(kind);");
     }},
    {"AViewBeside",
     [](const fs::path& f) {
         // The table and its row are fine; the extra view alone is enough for the file to be
         // refused.
         makeWithSql(f, std::string(kSettingsTable) +
                            "INSERT INTO settings VALUES('currency', 'float', 5.0);"
                            "CREATE VIEW coins AS SELECT value FROM settings WHERE key = 'currency';");
     }},
    // SQLite reads a file of a newer format version but will not write it.
    {"WritableOnlyByANewerFormat",
     [](const fs::path& f) {
         makeWithSql(f,
                     std::string(kSettingsTable) + "INSERT INTO settings VALUES('currency', 'float', 5.0);");
         // Byte 18 of the SQLite header is the format version needed for writing. Byte 19, the one
         // for reading, is left alone, so the file still opens and reads, and the store must
         // notice while opening that it cannot write.
         std::string bytes = readBytes(f);
         bytes[18] = static_cast<char>(0xff);
         writeBytes(f, bytes);
     }},
    {"Truncated",
     [](const fs::path& f) {
         // 2000 rows with long keys spread the table and its index over many pages, so halving the
         // file removes whole pages while the header at the front survives.
         makeWithSql(
             f,
             "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
             " INSERT INTO settings SELECT 'key-' || i || '-' || hex(randomblob(20)), 'int', i FROM n;"
             "INSERT INTO settings VALUES('currency', 'float', 5.0);");
         fs::resize_file(f, fs::file_size(f) / 2);
     }},
};

// SettingsStoreTest already brings the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
class SettingsStoreUnreadableFile : public SettingsStoreTest,
                                    public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(SettingsStoreUnreadableFile, IsKeptAsideWithOneErrorAndAFreshFileFollows) {
    GetParam().make(file());
    const std::string bytes = readBytes(file());
    // An empty file is accepted as an empty store, so a case that produced one would not test a
    // refusal.
    ASSERT_FALSE(bytes.empty());

    SettingsStore store(log_, dir_);
    // Fatal on purpose, because lines()[0] is read below. Together with the error count it says
    // that the only line logged is the error.
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_EQ(log_.errorCount(), 1u);
    const auto aside = asideFiles(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(aside[0]), bytes);
    const std::string& line = log_.lines()[0].text;
    // The space after the path stops a longer name that begins with the same path from matching,
    // so the line must name the original file as well as the one set aside.
    EXPECT_NE(line.find(file().string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;
    // The bad file has been moved, not copied, and opening creates no replacement; the new file
    // comes with the flush below.
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_FALSE(store.hasKey("currency"));
    EXPECT_TRUE(store.isPersistent());
    ASSERT_EQ(store.notices().size(), 1u);
    EXPECT_EQ(store.notices()[0].kind, platform::SaveNotice::Kind::KeptAside);
    EXPECT_EQ(store.notices()[0].text,
              "Saved progress could not be read and was kept aside as " + aside[0].string() + ".");

    store.setInt("fresh", 1);
    ASSERT_TRUE(store.flush());
    // log_ already holds the error from the first open, so a new log is needed to show that the
    // second open is quiet.
    Log second;
    SettingsStore again(second, dir_);
    EXPECT_TRUE(second.lines().empty());
    EXPECT_EQ(again.getInt("fresh"), 1);
    EXPECT_FALSE(again.hasKey("currency"));
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, SettingsStoreUnreadableFile, ::testing::ValuesIn(kUnreadableCases),
                         [](const ::testing::TestParamInfo<UnreadableCase>& info) {
                             return info.param.name;
                         });

TEST_F(SettingsStoreTest, UnreadableFilesInARowGetTheirOwnNamesAndKeepTheirCompanions) {
    const std::vector<std::string> garbage = {"first garbage", "second garbage", "third garbage"};
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        writeBytes(file(), garbage[i]);
        // SQLite finds a journal or WAL by the database's name plus a suffix. If these stayed
        // behind, they could be taken to belong to the fresh database, so they must move along
        // with their file.
        writeBytes(dir_ / "settings.db-journal", "journal " + garbage[i]);
        writeBytes(dir_ / "settings.db-wal", "wal " + garbage[i]);
        // This store is never flushed, so no new settings file exists when the next round writes
        // its garbage.
        SettingsStore store(log_, dir_);
        EXPECT_EQ(log_.errorCount(), i + 1);
    }
    const auto aside = asideFiles(dir_);
    ASSERT_EQ(aside.size(), garbage.size());
    std::vector<std::string> contents;
    for (const auto& a : aside) {
        // Each companion is matched to its own main file: the one holding "second garbage" must
        // have a journal reading "journal second garbage".
        contents.push_back(readBytes(a));
        EXPECT_EQ(readBytes(a.string() + "-journal"), "journal " + contents.back());
        EXPECT_EQ(readBytes(a.string() + "-wal"), "wal " + contents.back());
    }
    // Sorted so the comparison does not depend on the order in which the files are listed.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first garbage", "second garbage", "third garbage"}));
    EXPECT_FALSE(fs::exists(dir_ / "settings.db-journal"));
    EXPECT_FALSE(fs::exists(dir_ / "settings.db-wal"));
}

TEST_F(SettingsStoreTest, EmptyFileLeftByAKilledFirstWriteIsAnEmptyStore) {
    // SQLite treats a file of zero bytes as a valid empty database, so this must not be handled as
    // damage.
    writeBytes(file(), "");
    SettingsStore store(log_, dir_);
    EXPECT_TRUE(log_.lines().empty());
    store.setInt("a", 1);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(SettingsStore(log_, dir_).getInt("a"), 1);
}

TEST_F(SettingsStoreTest, HandWrittenWholeNumberReadsAsFloat) {
    // With no declared column type, 500 is stored as an integer and 'inf' as text; the store must
    // accept both for a key of kind float.
    runSql(file(),
           "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
           "INSERT INTO settings VALUES('currency', 'float', 500), ('top', 'float', 'inf');");
    SettingsStore store(log_, dir_);
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(store.getFloat("currency"), 500.0f);
    EXPECT_EQ(store.getFloat("top"), std::numeric_limits<float>::infinity());
}

// What the writer reports through its pipe: a flush about to start, or one that returned true.
struct WriterEvent {
    // Events travel as raw bytes between a process and its fork, so both sides share the layout. A
    // pipe write this small is atomic, so a kill cannot leave half an event.
    int value;
    bool flushed;
};

// Writes increasing values under many keys until killed.
[[noreturn]] void writeUntilKilled(const fs::path& dir, int eventFd, const std::vector<std::string>& keys) {
    Log log;
    SettingsStore store(log, dir);
    // Continues from the value the last round left in the file, so numbers keep rising across
    // rounds; a new file gives the default 0.
    int value = store.getInt(keys[0]);
    auto report = [eventFd](WriterEvent event) {
        // Exiting with a code, not by a signal, lets the parent tell a broken writer from one it
        // killed.
        if (write(eventFd, &event, sizeof event) != sizeof event) _exit(2);
    };
    for (;;) {
        ++value;
        // Every key gets the same number, so a commit that was only partly applied would show as
        // keys that disagree.
        for (const auto& key : keys) store.setInt(key, value);
        store.setFloat("asFloat", static_cast<float>(value));
        // Sent before the flush so the parent can aim its kill at the commit; the second report
        // goes out only once flush has returned true.
        report({value, false});
        if (store.flush()) report({value, true});
    }
}

TEST_F(SettingsStoreTest, KilledWriterLosesNothingFlushedAndLeavesAReadableFile) {
    // Enough keys that one commit spans several pages.
    std::vector<std::string> keys;
    for (int k = 0; k < 300; ++k) keys.push_back("key-" + std::to_string(k));
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int> flushesBeforeKill(1, 3);
    // A flush takes a few milliseconds here, so kills land before, inside and after commits.
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int stored = 0;
    int killsMidCommit = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < 100; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            close(fds[0]);
            // Never returns, so the child cannot fall through into the parent's half of the loop.
            writeUntilKilled(dir_, fds[1], keys);
        }
        // The parent must close its copy of the write end, or the draining read below would wait
        // forever after the writer's death.
        close(fds[1]);
        // If the writer dies before acknowledging anything, the value from the previous round must
        // still be there.
        int acked = stored;
        WriterEvent event{};
        // Counts flush starts, not completions. With stored 10 and two starts, the loop reads
        // start 11, done 11, start 12 and leaves with acked 11 while 12 is being written.
        for (int starts = flushesBeforeKill(rng); starts > 0;) {
            if (read(fds[0], &event, sizeof event) != sizeof event) break;  // the writer died early
            if (event.flushed) acked = event.value;
            if (!event.flushed) --starts;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";
        // Events sent before the kill are still in the pipe. Without reading them, a flush that
        // was acknowledged late would be missed and acked would be too low.
        while (read(fds[0], &event, sizeof event) == sizeof event) {
            if (event.flushed) acked = event.value;
        }
        close(fds[0]);
        // Has to be checked before the store opens, because SQLite rolls a leftover journal back
        // and removes it when the database is read.
        if (fs::exists(dir_ / "settings.db-journal")) ++killsMidCommit;

        Log log;
        SettingsStore store(log, dir_);
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines()[0].text;
        const int got = store.getInt(keys[0]);
        // At most the commit after the last acknowledged one may have landed.
        ASSERT_GE(got, acked) << "round " << round;
        // The writer goes up by one and reports each success before going on. If acked is 11, the
        // file may hold 11, or 12 when the kill fell between the commit and its report.
        ASSERT_LE(got, acked + 1) << "round " << round;
        // All 300 keys must agree, which shows that the interrupted commit was applied completely
        // or not at all.
        for (const auto& key : keys) ASSERT_EQ(store.getInt(key), got) << "round " << round << " " << key;
        ASSERT_EQ(store.getFloat("asFloat"), static_cast<float>(got)) << "round " << round;
        stored = got;
    }
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    RecordProperty("flushedValue", stored);
    RecordProperty("killsMidCommit", killsMidCommit);
    std::printf("[ info     ] %d flushes kept, %d of 100 kills left a journal to roll back, %.2f s\n", stored,
                killsMidCommit, seconds);
    // If every kill came before the first commit, all the checks above would pass with 0, so at
    // least one value must have been kept.
    EXPECT_GT(stored, 0) << "no flush ever completed, so nothing was tested";
}

struct DataDirCase {
    const char* name;
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* expected;
};

// Only a path is computed here, so the fixture with the test folder is not needed.
class SettingsStoreDefaultDir : public ::testing::TestWithParam<DataDirCase> {};

TEST_P(SettingsStoreDefaultDir, FollowsXdgThenHome) {
    const DataDirCase& c = GetParam();
    // Must stay a named variable: the environment is restored when it goes out of scope, and
    // defaultDataDir has to run before that.
    const ScopedDataEnv env(c.xdg, c.home);
    EXPECT_EQ(platform::defaultDataDir(), fs::path(c.expected));
}

// An absolute XDG_DATA_HOME wins over HOME. Unset, empty and relative values all fall back to
// .local/share under HOME, and "tanker" is appended either way.
INSTANTIATE_TEST_SUITE_P(
    SettingsStore, SettingsStoreDefaultDir,
    ::testing::Values(DataDirCase{"XdgSet", "/data/xdg", "/home/p", "/data/xdg/tanker"},
                      DataDirCase{"XdgUnset", nullptr, "/home/p", "/home/p/.local/share/tanker"},
                      DataDirCase{"XdgEmpty", "", "/home/p", "/home/p/.local/share/tanker"},
                      DataDirCase{"XdgRelativeIsIgnored", "rel/dir", "/home/p",
                                  "/home/p/.local/share/tanker"}),
    [](const ::testing::TestParamInfo<DataDirCase>& info) { return info.param.name; });

}  // namespace
