#pragma once
// Saved settings: integer and float values by key. Writes stay in memory until
// flush(), which puts every change since the last flush into <dir>/settings.db in
// one transaction. The file holds one table,
//   settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// with kind 'int' (value INTEGER) or 'float' (value REAL, or the text 'nan',
// 'inf' or '-inf'), so `sqlite3 settings.db 'select * from settings'` reads it.
//
// What a flush promises: when flush() returns true its changes are on the disk,
// the removal of the rollback journal from the folder included (journal_mode
// DELETE, synchronous EXTRA), so they survive the process being killed and the
// machine losing power. A flush that is interrupted or fails at any point leaves
// the file holding either everything before it or everything after it, and the
// next open rolls a half-done commit back.
//
// A failed write (disk full, read-only folder, file-size limit) keeps every change
// in memory, is said once in the log and as a SaveNotice, and is tried again at the
// next flush. A store on a file ignores SIGXFSZ for the whole process, so that a
// file-size limit fails the write instead of ending the game.
//
// No database connection is held between calls, so a forked process may open
// its own store on the same folder.

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/log.h"
#include "platform/save_notice.h"

namespace platform {

class SettingsStore {
public:
    using Value = std::variant<int, float>;
    using ValueMap = std::map<std::string, Value>;
    using NoticeListener = std::function<void(const SaveNotice&)>;

    // In-memory only (tests of game components): nothing is read or written on disk.
    explicit SettingsStore(Log& log);
    // Backed by <dir>/settings.db; the folder is created if missing. Reads the file at once,
    // checking all of it (integrity and the table's exact shape) and changing nothing in it.
    // A file that cannot be read is renamed aside (one error line, a KeptAside notice) and the
    // store starts empty. When the folder cannot be created, or the file cannot be opened for a
    // reason that says nothing about its content (locked, permissions, I/O), one error line and a
    // NotSaved notice say so, the file is left untouched and the store behaves as in-memory
    // except that flush() returns false.
    SettingsStore(Log& log, std::filesystem::path dir);
    // Does not flush: a clean quit flushes explicitly through the engine.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // A key of the other kind reads as the default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    // Writing a key of the other kind replaces it and its kind.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();
    // Every key with its value, as the getters see them.
    const ValueMap& values() const { return values_; }

    // Writes every change since the last flush in one transaction. Returns false when the file
    // cannot be written; the changes then stay pending for the next flush. The first failure in a
    // row logs one error line and raises a NotSaved notice; the success that ends the row raises
    // SavedAgain.
    bool flush();
    // True while changes that a file should hold have not reached it (never for an in-memory
    // store): a run that ends like this has lost them.
    bool hasUnsavedChanges() const;
    // Empty for an in-memory store; the intended file when writing was refused.
    const std::filesystem::path& filePath() const { return path_; }
    // True when flush() writes to a file.
    bool isPersistent() const { return backing_ == Backing::File; }

    // What the player has been told so far, oldest first.
    const std::vector<SaveNotice>& notices() const { return notices_; }
    // Called with every notice raised so far, at once, and then with each new one.
    void setNoticeListener(NoticeListener listener);

private:
    enum class Backing { Memory, File, Refused };

    void load();
    void refuse(const std::string& logLine, std::string reason, std::string noticeText);
    void markChanged(const std::string& key);
    void notify(SaveNotice::Kind kind, std::string text);

    Log& log_;
    std::filesystem::path path_;
    Backing backing_;
    std::string refusal_;  // why a Refused store does not write
    ValueMap values_;
    std::set<std::string> changed_;  // keys to write or delete at the next flush
    bool cleared_ = false;           // deleteAll() since the last flush
    bool failing_ = false;           // the last flush did not reach the file
    std::vector<SaveNotice> notices_;
    NoticeListener listener_;
};

// Where the file lives by default: $XDG_DATA_HOME/tanker, else $HOME/.local/share/tanker.
std::filesystem::path defaultDataDir();

}  // namespace platform
