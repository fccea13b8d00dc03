#pragma once
// An SQLite VFS over the system's own that counts the steps SQLite takes to
// change files (open for writing, write, truncate, sync, delete) and can fail
// any of them: a full disk, a read-only folder or a failing device, each at
// the exact step a test picks. It is SQLite's default while it lives.

#include <sqlite3.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::testing {

class FailingVfs {
public:
    enum class Step { Open, Write, Truncate, Sync, Delete };
    struct Call {
        Step step;
        std::string file;  // the file's name as SQLite gave it
        bool syncsFolder;  // for Delete: whether the removal is to be synced to the folder
    };

    FailingVfs();
    ~FailingVfs();
    FailingVfs(const FailingVfs&) = delete;
    FailingVfs& operator=(const FailingVfs&) = delete;

    // The step numbered `first` (counted from 0 since the last reset) fails with `error`, and so
    // does every later one when `onward` (a disk that stays full).
    void failFrom(int first, int error, bool onward);
    void stopFailing() { failFrom_.reset(); }
    // Starts counting again and forgets the calls seen.
    void reset();
    int steps() const { return static_cast<int>(calls_.size()); }
    int failures() const { return failures_; }
    const std::vector<Call>& calls() const { return calls_; }

    // For the wrapper's functions: records a step and says which error, if any, it gets.
    int take(Step step, const char* file, bool syncsFolder = false);
    sqlite3_vfs* real() const { return real_; }

private:
    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    std::optional<int> failFrom_;
    int error_ = SQLITE_IOERR;
    bool onward_ = false;
    int failures_ = 0;
    std::vector<Call> calls_;
};

}  // namespace platform::testing
