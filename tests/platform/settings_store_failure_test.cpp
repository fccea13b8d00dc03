// The saved-settings store when the disk says no, and what it promises when
// the disk says yes: failed writes at every step keep the file and the
// changes, the player hears of it once, the next flush tries again; a commit
// that returns has synced its journal's removal; hand-made files of the right
// shape are read without being touched.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "failing_vfs.h"
#include "platform/log.h"
#include "platform/save_notice.h"
#include "platform/settings_store.h"
#include "settings_files.h"

namespace {

namespace fs = std::filesystem;
using platform::Log;
using platform::SaveNotice;
using platform::SettingsStore;
using platform::testing::FailingVfs;
using namespace settings_files;

// What the file holds before the flush under test, and what the flush changes.
void writeBaseline(const fs::path& dir) {
    // A log of its own keeps these lines out of the test's log. The store is closed on return,
    // before the test opens the file again.
    Log log;
    SettingsStore store(log, dir);
    store.setInt("unlockedLevels", 3);
    store.setFloat("currency", 437.5f);
    store.setInt("car1", 1);
    ASSERT_TRUE(store.flush());
}

// Two values change, one key goes and one is new, so a flush that landed in part can be told from
// a whole one.
void changeEverything(SettingsStore& store) {
    store.setInt("unlockedLevels", 4);
    store.setFloat("currency", 837.5f);
    store.deleteKey("car1");
    store.setInt("car2", 1);
}

// Neither stands for a mixture, the one result that a flush must not leave behind.
enum class Held { Before, After, Neither };

// All four keys must agree: level 4 with currency 437.5 is Neither. The floats are compared
// exactly, which works because 437.5 and 837.5 have exact binary forms.
Held whatIsHeld(const SettingsStore& store) {
    const bool before = store.getInt("unlockedLevels") == 3 && store.getFloat("currency") == 437.5f &&
                        store.getInt("car1") == 1 && !store.hasKey("car2");
    const bool after = store.getInt("unlockedLevels") == 4 && store.getFloat("currency") == 837.5f &&
                       !store.hasKey("car1") && store.getInt("car2") == 1;
    return before ? Held::Before : (after ? Held::After : Held::Neither);
}

// Keeps the order in which the notices were given, so a test can check the sequence too.
std::vector<SaveNotice::Kind> kinds(const SettingsStore& store) {
    std::vector<SaveNotice::Kind> out;
    for (const SaveNotice& n : store.notices()) out.push_back(n.kind);
    return out;
}

struct DiskFault {
    const char* name;
    int error;
    bool onward;  // the disk stays broken: the rollback fails too
};

// The first fault strikes once and lets SQLite's own rollback work; the others also break the
// rollback, leaving the clean-up to a later open.
const DiskFault kDiskFaults[] = {
    {"DeviceErrorOnce", SQLITE_IOERR, false},
    {"DiskFull", SQLITE_FULL, true},
    {"ReadOnlyFolder", SQLITE_CANTOPEN, true},
    {"DeviceGone", SQLITE_IOERR, true},
};

class SettingsStoreDiskFault : public SettingsStoreTest, public ::testing::WithParamInterface<DiskFault> {};

// Counts the disk steps of one good flush, then repeats that flush once per step with the fault
// starting there. Each round begins from a new baseline file.
TEST_P(SettingsStoreDiskFault, AtEveryStepOfAFlushKeepsTheFileWholeAndTheChangesForTheNextFlush) {
    const DiskFault& fault = GetParam();
    int steps = 0;
    {
        // How many steps one flush of these changes takes.
        writeBaseline(dir_);
        FailingVfs vfs;
        SettingsStore store(log_, dir_);
        changeEverything(store);
        // Leaves out the steps made so far, so that the count covers the flush alone.
        vfs.reset();
        ASSERT_TRUE(store.flush());
        steps = vfs.steps();
    }
    // With no steps counted the loop below would pass without testing anything.
    ASSERT_GT(steps, 3);
    int failed = 0;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("failing from step " + std::to_string(step) + " of " + std::to_string(steps));
        // Removes the folder as well; the store inside writeBaseline makes it again.
        fs::remove_all(dir_);
        writeBaseline(dir_);
        Log log;
        FailingVfs vfs;
        SettingsStore store(log, dir_);
        changeEverything(store);
        vfs.reset();
        vfs.failFrom(step, fault.error, fault.onward);
        const bool ok = store.flush();
        // The fault was not reached in this round, so there is nothing to judge.
        if (vfs.failures() == 0) continue;
        if (ok) {
            // SQLite may go on past a failure it can afford; a flush that says so must have landed.
            vfs.stopFailing();
            Log check;
            EXPECT_EQ(whatIsHeld(SettingsStore(check, dir_)), Held::After);
            continue;
        }
        ++failed;
        // A failed flush must leave the new values in memory and marked unsaved, with one log line
        // and one notice.
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(whatIsHeld(store), Held::After) << "the changes were lost from memory";
        EXPECT_EQ(log.errorCount(), 1u);
        EXPECT_EQ(kinds(store), std::vector<SaveNotice::Kind>{SaveNotice::Kind::NotSaved});
        // Still failing: said once, not at every flush.
        if (fault.onward) {
            // A second failed flush adds neither a log line nor a notice, so repeated attempts
            // don't flood the player.
            EXPECT_FALSE(store.flush());
            EXPECT_EQ(log.errorCount(), 1u);
            EXPECT_EQ(store.notices().size(), 1u);
        }
        vfs.stopFailing();
        {
            // What a start after this run would find (it rolls back a half-done commit).
            Log check;
            SettingsStore next(check, dir_);
            EXPECT_TRUE(check.lines().empty()) << check.lines()[0].text;
            // Before and After are both accepted, since an error may be reported when the commit
            // has already landed. Only a mixture is wrong.
            EXPECT_NE(whatIsHeld(next), Held::Neither) << "the file holds half a flush";
        }
        EXPECT_EQ(query(file(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
        // The same store saves on its next flush, without being opened again.
        ASSERT_TRUE(store.flush()) << "the retry did not save";
        EXPECT_FALSE(store.hasUnsavedChanges());
        // The player was told of the failure, so the recovery is told too, once.
        EXPECT_EQ(kinds(store),
                  (std::vector<SaveNotice::Kind>{SaveNotice::Kind::NotSaved, SaveNotice::Kind::SavedAgain}));
        Log check;
        EXPECT_EQ(whatIsHeld(SettingsStore(check, dir_)), Held::After);
    }
    // Each round may leave the loop early; this makes sure that at least one got as far as the
    // checks.
    EXPECT_GT(failed, 0) << "no step's failure reached the store";
}

// The names become part of the test names, where googletest takes only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(SettingsStore, SettingsStoreDiskFault, ::testing::ValuesIn(kDiskFaults),
                         [](const ::testing::TestParamInfo<DiskFault>& info) { return info.param.name; });

TEST_F(SettingsStoreTest, FailedFlushTellsThePlayerWhyInOneLine) {
    writeBaseline(dir_);
    FailingVfs vfs;
    SettingsStore store(log_, dir_);
    changeEverything(store);
    // Fails from the first step on. The words in brackets below are SQLite's own text for
    // SQLITE_FULL.
    vfs.failFrom(0, SQLITE_FULL, true);
    ASSERT_FALSE(store.flush());
    ASSERT_EQ(store.notices().size(), 1u);
    EXPECT_EQ(store.notices()[0].text,
              "Progress could not be saved (database or disk is full); it is kept for now and saving will "
              "be tried again.");
    EXPECT_EQ(store.notices()[0].text.find('\n'), std::string::npos);
}

TEST_F(SettingsStoreTest, ACommitThatReturnedHasSyncedTheRemovalOfItsJournal) {
    writeBaseline(dir_);
    FailingVfs vfs;
    SettingsStore store(log_, dir_);
    changeEverything(store);
    vfs.reset();
    ASSERT_TRUE(store.flush());
    // SQLite names its rollback journal after the database, with "-journal" added.
    const std::string journal = file().string() + "-journal";
    std::vector<FailingVfs::Call> deletes;
    bool journalSynced = false;
    bool fileSynced = false;
    for (const FailingVfs::Call& call : vfs.calls()) {
        if (call.step == FailingVfs::Step::Delete) deletes.push_back(call);
        // Only syncs before the first delete count; one that came after the journal was gone would
        // protect nothing.
        if (call.step == FailingVfs::Step::Sync && deletes.empty()) {
            journalSynced = journalSynced || call.file == journal;
            fileSynced = fileSynced || call.file == file().string();
        }
    }
    // The journal is on the disk before the file changes, the file before the journal goes, and
    // the journal's going is on the disk before the flush returns.
    EXPECT_TRUE(journalSynced);
    EXPECT_TRUE(fileSynced);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes[0].file, journal);
    // Until the folder is synced a power cut can bring the journal back, and the next open would
    // then roll back a commit already reported as done.
    EXPECT_TRUE(deletes[0].syncsFolder) << "the journal's removal may still be lost by a power cut";
    // Removing the journal is what completes the commit, so no further disk step may follow it
    // that could still fail.
    EXPECT_EQ(vfs.calls().back().step, FailingVfs::Step::Delete)
        << "the commit went on after its journal went";
}

TEST_F(SettingsStoreTest, AFileSizeLimitFailsTheWriteInsteadOfEndingTheGame) {
    writeBaseline(dir_);
    const auto before = readBytes(file());
    // The limit holds for a whole process and a lowered hard limit can't be raised again without
    // privileges, so it is set in a child.
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        // No room to grow the file or write its journal.
        const rlimit limit{64, 64};
        // Exit status 3 means that the limit could not be set, which keeps it apart from a failed
        // check, status 1.
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        Log log;
        SettingsStore store(log, dir_);
        // The keys alone come to more than 14,000 bytes, far beyond the 64 allowed.
        for (int k = 0; k < 400; ++k)
            store.setInt("a key long enough to need more pages " + std::to_string(k), k);
        const bool failed = !store.flush();
        const bool kept = store.getInt("a key long enough to need more pages 399") == 399;
        const bool told =
            store.notices().size() == 1 && store.notices()[0].kind == SaveNotice::Kind::NotSaved;
        // _exit skips the rest of the test run in the child, including the TearDown that would
        // remove the folder the parent still needs.
        _exit(failed && kept && told && store.hasUnsavedChanges() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // Writing past the limit raises SIGXFSZ, which ends a process by default; a child killed by a
    // signal means that the store did not guard against it.
    ASSERT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the flush did not fail, lost the changes or said nothing";
    Log check;
    // The parent has no limit, so it opens the file normally and must find the baseline untouched.
    SettingsStore after(check, dir_);
    EXPECT_TRUE(check.lines().empty());
    EXPECT_EQ(whatIsHeld(after), Held::Before);
    EXPECT_EQ(query(file(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsTheChangesAndTheFile) {
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop root; the DiskFault cases cover it";
    writeBaseline(dir_);
    const auto before = readBytes(file());
    // The file itself stays writable, but SQLite can't create its journal beside it, so the flush
    // fails.
    ASSERT_EQ(chmod(dir_.c_str(), 0555), 0);
    {
        SettingsStore store(log_, dir_);
        changeEverything(store);
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(store.hasUnsavedChanges());
        EXPECT_EQ(kinds(store), std::vector<SaveNotice::Kind>{SaveNotice::Kind::NotSaved});
        // Writable again while the same store is open: its next flush must succeed and save the
        // changes it kept.
        ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
        EXPECT_TRUE(store.flush());
    }
    chmod(dir_.c_str(), 0755);
    Log check;
    EXPECT_EQ(whatIsHeld(SettingsStore(check, dir_)), Held::After);
}

TEST_F(SettingsStoreTest, NoticesReachAListenerSetLaterAndEveryOneAfter) {
    // The unreadable file is set aside while the store is being constructed, before a listener can
    // be there.
    writeBytes(file(), "not a database at all");
    SettingsStore store(log_, dir_);
    std::vector<SaveNotice::Kind> heard;
    store.setNoticeListener([&heard](const SaveNotice& n) { heard.push_back(n.kind); });
    // The earlier notice is handed over during setNoticeListener, without waiting for a new one.
    EXPECT_EQ(heard, std::vector<SaveNotice::Kind>{SaveNotice::Kind::KeptAside});
    store.setInt("a", 1);
    FailingVfs vfs;
    // The fault begins after the store has been opened, so it is the flush that meets it.
    vfs.failFrom(0, SQLITE_FULL, true);
    EXPECT_FALSE(store.flush());
    vfs.stopFailing();
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(heard, (std::vector<SaveNotice::Kind>{SaveNotice::Kind::KeptAside, SaveNotice::Kind::NotSaved,
                                                    SaveNotice::Kind::SavedAgain}));
}

TEST_F(SettingsStoreTest, ARefusedStoreSaysSoOnceAndCountsItsChangesUnsaved) {
    writeBytes(dir_ / "plain-file", "x");
    // A folder can't be made beneath a regular file, so the store has no place to save. Unlike a
    // read-only folder, this stops root as well.
    SettingsStore store(log_, dir_ / "plain-file" / "sub");
    EXPECT_EQ(kinds(store), std::vector<SaveNotice::Kind>{SaveNotice::Kind::NotSaved});
    // Nothing has been set yet, so nothing is unsaved even though the store can't save.
    EXPECT_FALSE(store.hasUnsavedChanges());
    store.setInt("unlockedLevels", 2);
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_FALSE(store.flush());
    // The second failed flush adds no notice and no log line, as the counts below show.
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.notices().size(), 1u);
    EXPECT_EQ(log_.errorCount(), 2u);  // the refusal, and the first flush it cost
}

TEST_F(SettingsStoreTest, AnInMemoryStoreNeverHasUnsavedChanges) {
    // Without a folder the store keeps its values in memory by design. Its changes therefore don't
    // count as unsaved, unlike those of a refused store.
    SettingsStore store(log_);
    store.setInt("unlockedLevels", 2);
    store.deleteAll();
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_TRUE(store.notices().empty());
}

// Files of the right shape made by other hands; each holds currency 5.
struct SoundShape {
    const char* name;
    const char* sql;
};

// Spelling and spacing of the SQL must not matter, nor the extra table that ANALYZE adds. Values
// such as level 0 or car1 = 7 must cause neither a log line nor a rewrite when the file is read.
const SoundShape kSoundShapes[] = {
    {"AsTheGameWritesIt",
     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
     "INSERT INTO settings VALUES('currency', 'float', 5.0);"},
    {"LowerCaseAndSpaced",
     "create table settings ( key text primary key ,\n  kind text not null,\tvalue not null ) ;"
     "insert into settings values('currency', 'float', 5.0);"},
    {"WithSqliteStatistics",
     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
     "INSERT INTO settings VALUES('currency', 'float', 5.0); ANALYZE;"},
    {"OutOfRangeProgress",
     "CREATE TABLE settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL);"
     "INSERT INTO settings VALUES('currency', 'float', 5.0), ('unlockedLevels', 'int', 0),"
     "('car1', 'int', 7);"},
};

class SettingsStoreSoundShape : public SettingsStoreTest, public ::testing::WithParamInterface<SoundShape> {};

TEST_P(SettingsStoreSoundShape, IsReadWithoutBeingChangedAndTakesWrites) {
    runSql(file(), GetParam().sql);
    // Taken before the store opens the file, to be compared after reading and before the first
    // write.
    const std::string bytes = readBytes(file());
    {
        SettingsStore store(log_, dir_);
        EXPECT_TRUE(log_.lines().empty()) << log_.lines()[0].text;
        EXPECT_TRUE(store.notices().empty());
        EXPECT_EQ(store.getFloat("currency"), 5.0f);
        EXPECT_EQ(readBytes(file()), bytes) << "reading rewrote the file";
        // Reading leaves no journal behind and sets no file aside.
        EXPECT_EQ(namesIn(dir_), std::vector<std::string>{"settings.db"});
        store.setInt("privacy", 1);
        ASSERT_TRUE(store.flush());
    }
    SettingsStore again(log_, dir_);
    // Both stores write to the same log, so this covers the flush above as well as the second
    // start.
    EXPECT_TRUE(log_.lines().empty());
    EXPECT_EQ(again.getInt("privacy"), 1);
    // The value that was there before the write must still be there after it.
    EXPECT_EQ(again.getFloat("currency"), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(SettingsStore, SettingsStoreSoundShape, ::testing::ValuesIn(kSoundShapes),
                         [](const ::testing::TestParamInfo<SoundShape>& info) { return info.param.name; });

}  // namespace
