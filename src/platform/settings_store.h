#pragma once
// Saved settings: integer and float values by key. Writes stay in memory until
// flush(), which puts every change since the last flush into <dir>/settings.db in
// one transaction. The file holds one table,
//   settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)
// with kind 'int' (value INTEGER) or 'float' (value REAL, or the text 'nan',
// 'inf' or '-inf'), so `sqlite3 settings.db 'select * from settings'` reads it.
//
// No database connection is held between calls, so a forked process may open
// its own store on the same folder.

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "platform/log.h"

namespace platform {

class SettingsStore {
public:
    using Value = std::variant<int, float>;
    using ValueMap = std::map<std::string, Value>;

    // In-memory only (tests of game components): nothing is read or written on disk.
    explicit SettingsStore(Log& log);
    // Backed by <dir>/settings.db; the folder is created if missing. Reads the file at once.
    // A file that cannot be read is renamed aside (one error line) and the store starts empty.
    // When the folder cannot be created, or the file cannot be opened for a reason that says
    // nothing about its content (locked, permissions, I/O), one error line is logged, the file is
    // left untouched and the store behaves as in-memory except that flush() returns false.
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

    // Writes every change since the last flush in one transaction. Returns false, logging one
    // error line, when the file cannot be written; the changes then stay pending.
    bool flush();
    // Empty for an in-memory store; the intended file when writing was refused.
    const std::filesystem::path& filePath() const { return path_; }
    // True when flush() writes to a file.
    bool isPersistent() const { return backing_ == Backing::File; }

private:
    enum class Backing { Memory, File, Refused };

    void load();
    void refuse(const std::string& logLine, std::string reason);
    void markChanged(const std::string& key);

    Log& log_;
    std::filesystem::path path_;
    Backing backing_;
    std::string refusal_;  // why a Refused store does not write
    ValueMap values_;
    std::set<std::string> changed_;  // keys to write or delete at the next flush
    bool cleared_ = false;           // deleteAll() since the last flush
};

// Where the file lives by default: $XDG_DATA_HOME/tanker, else $HOME/.local/share/tanker.
std::filesystem::path defaultDataDir();

}  // namespace platform
