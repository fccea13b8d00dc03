#include "platform/settings_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Rollback journal, every step synced, the folder too once the journal is gone: the commit
// is the journal's removal, and a removal that is not yet on the disk would let a power cut
// bring the journal back and roll the returned commit away. Between runs the save is one
// self-contained file (WAL would leave -wal/-shm beside it for a player to lose when copying
// it), and our few small writes gain nothing from WAL's concurrent readers.
constexpr const char* kWriteSetup = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;";
constexpr const char* kTableShape = "settings(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value NOT NULL)";
constexpr const char* kKeyIndex = "sqlite_autoindex_settings_1";
// Long enough to outlast another instance's commit, short enough not to stall a start.
constexpr int kBusyTimeoutMs = 1000;
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
struct StmtFinalizer {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

int openDb(const fs::path& path, int flags, Db& db) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    db.reset(raw);  // a failed open may still hand back a handle that must be closed
    if (rc == SQLITE_OK) sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    return rc;
}

int prepare(sqlite3* db, const char* sql, Stmt& stmt) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    stmt.reset(raw);
    return rc;
}

// Messages can quote names found in a damaged file; keep them to one printable line.
std::string printable(std::string text) {
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    }
    return text;
}

std::string sqlMessage(sqlite3* db, int rc) {
    return printable(db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, col)));
}

enum class LoadOutcome { Loaded, Missing, Unreadable, Inaccessible };

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Loaded;
    std::string reason;
    SettingsStore::ValueMap values;
};

LoadResult failure(LoadOutcome outcome, std::string reason) {
    return {outcome, std::move(reason), {}};
}

// Faults of the content mean the file is not a settings file we can read. Anything
// else (locks, permissions, I/O) says nothing about the file, which is then left alone.
LoadResult sqlFailure(sqlite3* db, int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_ERROR:
        case SQLITE_SCHEMA:
        case SQLITE_MISMATCH:
            return failure(LoadOutcome::Unreadable, sqlMessage(db, rc));
        default:
            return failure(LoadOutcome::Inaccessible, sqlMessage(db, rc));
    }
}

// Garbage is recognised before SQLite sees it: opening it would let SQLite delete
// journal or WAL companions it cannot make sense of, and we keep those too.
std::optional<LoadResult> checkHeader(const fs::path& path) {
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return failure(LoadOutcome::Inaccessible,
                       errno != 0 ? std::generic_category().message(errno) : "cannot be opened");
    }
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    // The magic, then the page size (2 bytes) and the file format's write and read versions.
    constexpr std::size_t kWriteVersion = 18;
    constexpr std::size_t kReadVersion = 19;
    char head[kReadVersion + 1] = {};
    in.read(head, sizeof head);
    const std::streamsize got = in.gcount();
    if (got == 0) return std::nullopt;  // an empty file is an empty database
    if (got < static_cast<std::streamsize>(sizeof head) || std::memcmp(head, kMagic, sizeof kMagic) != 0) {
        return failure(LoadOutcome::Unreadable, "not an SQLite database");
    }
    // Versions above 2 (rollback journal 1, WAL 2) make SQLite open the file read-only: every
    // flush would fail, run after run.
    for (const std::size_t at : {kWriteVersion, kReadVersion}) {
        const auto version = static_cast<unsigned char>(head[at]);
        if (version != 1 && version != 2) {
            return failure(LoadOutcome::Unreadable,
                           "its file format version " + std::to_string(version) + " cannot be written");
        }
    }
    return std::nullopt;
}

std::optional<int> decodeInt(sqlite3_stmt* stmt, int col) {
    if (sqlite3_column_type(stmt, col) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 v = sqlite3_column_int64(stmt, col);
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// Whole numbers are accepted for a float so that a value typed into sqlite3 by hand
// (`value=500`) still reads.
std::optional<float> decodeFloat(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_FLOAT: {
            const double v = sqlite3_column_double(stmt, col);
            if (std::isnan(v) || (std::isfinite(v) && std::fabs(v) > FLT_MAX)) return std::nullopt;
            return static_cast<float>(v);
        }
        case SQLITE_INTEGER:
            return static_cast<float>(sqlite3_column_int64(stmt, col));
        case SQLITE_TEXT: {
            const std::string text = columnText(stmt, col);
            if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
            if (text == "inf") return std::numeric_limits<float>::infinity();
            if (text == "-inf") return -std::numeric_limits<float>::infinity();
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

// Lower case, one space between words and none around brackets and commas: the statement as
// written by hand or by any version of the game compares equal.
std::string normalizedSql(const std::string& sql) {
    std::string out;
    bool space = false;
    for (const char c : sql) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        const bool tight = c == '(' || c == ')' || c == ',';
        if (space && !tight && !out.empty() && out.back() != '(' && out.back() != ',') out.push_back(' ');
        space = false;
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

struct ColumnShape {
    const char* name;
    const char* type;  // declared type, compared without regard to case
    int notNull;
    int primaryKey;
};

// Exactly the table the game makes and its key index, nothing else: a column that keeps floats
// as text, a trigger, a view or a unique index of someone else's would make writes that return
// true and read back wrong, or writes that fail for ever.
std::optional<std::string> checkShape(sqlite3* db, bool& fresh) {
    Stmt stmt;
    int rc = prepare(db, "SELECT type, name, tbl_name, sql FROM sqlite_master", stmt);
    if (rc != SQLITE_OK) return sqlMessage(db, rc);
    bool anyObject = false;
    std::optional<std::string> tableSql;
    bool hasKeyIndex = false;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        anyObject = true;
        const std::string type = columnText(stmt.get(), 0);
        const std::string name = columnText(stmt.get(), 1);
        if (type == "table" && name == "settings") {
            tableSql = columnText(stmt.get(), 3);
        } else if (type == "index" && name == kKeyIndex && columnText(stmt.get(), 2) == "settings") {
            hasKeyIndex = true;
        } else if (!(type == "table" && name.rfind("sqlite_", 0) == 0)) {
            // Tables named sqlite_... are SQLite's own (statistics); anything else is not ours.
            return "it holds a " + printable(type) + " the game does not make";
        }
    }
    if (rc != SQLITE_DONE) return sqlMessage(db, rc);
    fresh = !anyObject;
    if (fresh) return std::nullopt;
    if (!tableSql) return "no settings table";

    static const ColumnShape kColumns[] = {
        {"key", "TEXT", 0, 1}, {"kind", "TEXT", 1, 0}, {"value", "", 1, 0}};
    rc = prepare(db,
                 "SELECT name, upper(type), \"notnull\", pk, dflt_value IS NULL, hidden "
                 "FROM pragma_table_xinfo('settings') ORDER BY cid",
                 stmt);
    if (rc != SQLITE_OK) return sqlMessage(db, rc);
    std::size_t count = 0;
    bool good = true;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        if (count < std::size(kColumns)) {
            const ColumnShape& want = kColumns[count];
            good = good && columnText(stmt.get(), 0) == want.name && columnText(stmt.get(), 1) == want.type &&
                   sqlite3_column_int(stmt.get(), 2) == want.notNull &&
                   sqlite3_column_int(stmt.get(), 3) == want.primaryKey &&
                   sqlite3_column_int(stmt.get(), 4) == 1 && sqlite3_column_int(stmt.get(), 5) == 0;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) return sqlMessage(db, rc);
    if (!good || count != std::size(kColumns)) {
        return "the settings table does not have the columns key TEXT PRIMARY KEY, kind TEXT NOT NULL, value "
               "NOT NULL";
    }
    if (!hasKeyIndex) return "the settings table has no index of its keys";
    if (normalizedSql(*tableSql) != normalizedSql(std::string("CREATE TABLE ") + kTableShape)) {
        return "the settings table has constraints the game does not make";
    }
    return std::nullopt;
}

LoadResult readFile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return failure(LoadOutcome::Missing, {});
    if (ec) return failure(LoadOutcome::Inaccessible, ec.message());
    if (status.type() != fs::file_type::regular)
        return failure(LoadOutcome::Unreadable, "not a regular file");
    if (auto bad = checkHeader(path)) return std::move(*bad);

    // Read-write so that a journal left by a killed writer is rolled back.
    Db db;
    int rc = openDb(path, SQLITE_OPEN_READWRITE, db);
    if (rc != SQLITE_OK) return sqlFailure(db.get(), rc);

    Stmt stmt;
    // The whole check, indexes against their tables included: the file is small, and a key index
    // that lost a row passes the quick check while every later write through it goes astray.
    rc = prepare(db.get(), "PRAGMA integrity_check", stmt);
    if (rc != SQLITE_OK) return sqlFailure(db.get(), rc);
    rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return sqlFailure(db.get(), rc);
    const std::string verdict = columnText(stmt.get(), 0);
    if (verdict != "ok")
        return failure(LoadOutcome::Unreadable, "the database is damaged: " + printable(verdict));
    stmt.reset();

    bool fresh = false;
    if (auto bad = checkShape(db.get(), fresh)) return failure(LoadOutcome::Unreadable, std::move(*bad));
    LoadResult result;
    if (fresh) return result;

    rc = prepare(db.get(), "SELECT key, kind, value FROM settings", stmt);
    if (rc != SQLITE_OK) return sqlFailure(db.get(), rc);
    // Rows are named by number: their keys may hold anything.
    for (int row = 1; (rc = sqlite3_step(stmt.get())) == SQLITE_ROW; ++row) {
        const std::string where = "row " + std::to_string(row) + ": ";
        if (sqlite3_column_type(stmt.get(), 0) != SQLITE_TEXT) {
            return failure(LoadOutcome::Unreadable, where + "the key is not text");
        }
        const std::string kind =
            sqlite3_column_type(stmt.get(), 1) == SQLITE_TEXT ? columnText(stmt.get(), 1) : std::string();
        SettingsStore::Value value;
        if (kind == "int") {
            const auto v = decodeInt(stmt.get(), 2);
            if (!v) return failure(LoadOutcome::Unreadable, where + "the value is not a 32-bit integer");
            value = *v;
        } else if (kind == "float") {
            const auto v = decodeFloat(stmt.get(), 2);
            if (!v) return failure(LoadOutcome::Unreadable, where + "the value is not a 32-bit float");
            value = *v;
        } else {
            return failure(LoadOutcome::Unreadable, where + "the kind is neither 'int' nor 'float'");
        }
        result.values.insert_or_assign(columnText(stmt.get(), 0), value);
    }
    if (rc != SQLITE_DONE) return sqlFailure(db.get(), rc);
    return result;
}

// Renames without ever replacing an existing file; false with errno set otherwise.
bool renameNoReplace(const fs::path& from, const fs::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // The file system cannot refuse a replace for us; check first instead.
    std::error_code ec;
    if (fs::exists(fs::symlink_status(to, ec))) {
        errno = EEXIST;
        return false;
    }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32] = {};
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Moves the file and its companions to a new name beside it. Returns the new name,
// or nothing with `error` set. `note` tells of companions that could not follow.
std::optional<fs::path> moveAside(const fs::path& path, std::string& error, std::string& note) {
    const std::string base = path.string() + ".unreadable-" + timeStamp();
    for (int n = 0; n < 1000; ++n) {
        const fs::path target = n == 0 ? base : base + "-" + std::to_string(n);
        if (!renameNoReplace(path, target)) {
            if (errno == EEXIST) continue;
            error = std::generic_category().message(errno);
            return std::nullopt;
        }
        for (const char* suffix : kCompanions) {
            const fs::path from = path.string() + suffix;
            std::error_code ec;
            if (!fs::exists(fs::symlink_status(from, ec))) continue;
            if (!renameNoReplace(from, target.string() + suffix)) {
                note +=
                    "; could not move " + from.string() + " (" + std::generic_category().message(errno) + ")";
            }
        }
        return target;
    }
    error = "no free name for it";
    return std::nullopt;
}

void bindValue(sqlite3_stmt* stmt, const SettingsStore::Value& value, int& rc) {
    if (const int* i = std::get_if<int>(&value)) {
        rc = rc != SQLITE_OK ? rc : sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        rc = rc != SQLITE_OK ? rc : sqlite3_bind_int(stmt, 3, *i);
        return;
    }
    // SQLite stores a NaN as NULL, so non-finite floats are written as text. NaN comes
    // back as a quiet NaN; its sign and payload are not kept.
    const float f = std::get<float>(value);
    rc = rc != SQLITE_OK ? rc : sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
    if (std::isnan(f)) {
        rc = rc != SQLITE_OK ? rc : sqlite3_bind_text(stmt, 3, "nan", -1, SQLITE_STATIC);
    } else if (std::isinf(f)) {
        rc = rc != SQLITE_OK ? rc : sqlite3_bind_text(stmt, 3, f > 0 ? "inf" : "-inf", -1, SQLITE_STATIC);
    } else {
        // Every float is exactly a double, so this reads back bit for bit.
        rc = rc != SQLITE_OK ? rc : sqlite3_bind_double(stmt, 3, static_cast<double>(f));
    }
}

int bindKey(sqlite3_stmt* stmt, const std::string& key) {
    return sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

// Steps a bound statement once; on failure `message` says why.
int runOnce(sqlite3* db, sqlite3_stmt* stmt, int rc, std::string& message) {
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) message = sqlMessage(db, rc);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

// Empty on success, else why the file could not be written.
std::string writeChanges(const fs::path& path, const SettingsStore::ValueMap& values,
                         const std::set<std::string>& changed, bool cleared) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);  // the folder may have been removed meanwhile
    Db db;
    int rc = openDb(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, db);
    if (rc != SQLITE_OK) return sqlMessage(db.get(), rc);
    sqlite3* d = db.get();
    rc = sqlite3_exec(d, kWriteSetup, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(d, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return sqlMessage(d, rc);

    rc = sqlite3_exec(d, (std::string("CREATE TABLE IF NOT EXISTS ") + kTableShape).c_str(), nullptr, nullptr,
                      nullptr);
    if (rc == SQLITE_OK && cleared) rc = sqlite3_exec(d, "DELETE FROM settings", nullptr, nullptr, nullptr);
    std::string message;
    Stmt upsert;
    Stmt remove;
    if (rc == SQLITE_OK) {
        rc = prepare(d, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", upsert);
    }
    if (rc == SQLITE_OK) rc = prepare(d, "DELETE FROM settings WHERE key = ?1", remove);
    for (auto key = changed.begin(); rc == SQLITE_OK && key != changed.end(); ++key) {
        const auto found = values.find(*key);
        if (found == values.end()) {
            rc = runOnce(d, remove.get(), bindKey(remove.get(), *key), message);
        } else {
            int bound = bindKey(upsert.get(), *key);
            bindValue(upsert.get(), found->second, bound);
            rc = runOnce(d, upsert.get(), bound, message);
        }
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(d, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) return {};
    if (message.empty()) message = sqlMessage(d, rc);
    upsert.reset();
    remove.reset();
    sqlite3_exec(d, "ROLLBACK", nullptr, nullptr, nullptr);
    return message.empty() ? "unknown error" : message;
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log), backing_(Backing::Memory) {}

SettingsStore::SettingsStore(Log& log, std::filesystem::path dir) : log_(log), backing_(Backing::File) {
    // Past a file-size limit the kernel would end the game at the write; ignored, the write fails
    // and the progress stays in memory like any other failed write.
    std::signal(SIGXFSZ, SIG_IGN);
    if (dir.empty()) {
        refuse("settings: no folder given for settings.db; settings will not be saved this run",
               "no folder given", "Progress will not be saved this run: there is no folder to save it in.");
        return;
    }
    path_ = dir / "settings.db";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        refuse("settings: cannot create folder " + dir.string() + " (" + ec.message() +
                   "); settings will not be saved this run",
               "its folder cannot be created (" + ec.message() + ")",
               "Progress will not be saved this run: the folder " + dir.string() + " cannot be made (" +
                   ec.message() + ").");
        return;
    }
    load();
}

SettingsStore::~SettingsStore() = default;

void SettingsStore::load() {
    LoadResult read = readFile(path_);
    const std::string file = path_.string();
    switch (read.outcome) {
        case LoadOutcome::Loaded:
            values_ = std::move(read.values);
            return;
        case LoadOutcome::Missing:
            return;
        case LoadOutcome::Inaccessible:
            refuse("settings: cannot open " + file + " (" + read.reason +
                       "); it is left as it is and settings will not be saved this run",
                   "it could not be opened (" + read.reason + ")",
                   "Saved progress could not be opened (" + read.reason +
                       "); it is left as it is and this run's progress will not be saved.");
            return;
        case LoadOutcome::Unreadable: {
            std::string error;
            std::string note;
            if (const auto aside = moveAside(path_, error, note)) {
                log_.errorAlreadyTold("settings: cannot read " + file + " (" + read.reason +
                                      "); kept it aside as " + aside->string() +
                                      " and started with defaults" + note);
                notify(SaveNotice::Kind::KeptAside,
                       "Saved progress could not be read and was kept aside as " + aside->string() + ".");
            } else {
                refuse("settings: cannot read " + file + " (" + read.reason + ") nor move it aside (" +
                           error + "); started with defaults and settings will not be saved this run",
                       "an unreadable file is in the way",
                       "Saved progress could not be read nor kept aside (" + error +
                           "); this run's progress will not be saved.");
            }
            return;
        }
    }
}

void SettingsStore::refuse(const std::string& logLine, std::string reason, std::string noticeText) {
    log_.errorAlreadyTold(logLine);
    backing_ = Backing::Refused;
    refusal_ = std::move(reason);
    failing_ = true;
    notify(SaveNotice::Kind::NotSaved, std::move(noticeText));
}

void SettingsStore::notify(SaveNotice::Kind kind, std::string text) {
    notices_.push_back(SaveNotice{kind, std::move(text)});
    if (listener_) listener_(notices_.back());
}

void SettingsStore::setNoticeListener(NoticeListener listener) {
    listener_ = std::move(listener);
    if (!listener_) return;
    for (const SaveNotice& notice : notices_) listener_(notice);
}

void SettingsStore::markChanged(const std::string& key) {
    if (backing_ != Backing::Memory) changed_.insert(key);
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const int* value = std::get_if<int>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const float* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_.insert_or_assign(key, Value(value));
    markChanged(key);
}

void SettingsStore::setFloat(const std::string& key, float value) {
    values_.insert_or_assign(key, Value(value));
    markChanged(key);
}

bool SettingsStore::hasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void SettingsStore::deleteKey(const std::string& key) {
    values_.erase(key);
    markChanged(key);
}

void SettingsStore::deleteAll() {
    values_.clear();
    changed_.clear();
    cleared_ = backing_ != Backing::Memory;
}

bool SettingsStore::flush() {
    switch (backing_) {
        case Backing::Memory:
            return true;
        case Backing::Refused:
            // Said once: at the refusal, and in the log at the first flush it costs.
            if (!refusal_.empty()) {
                log_.errorAlreadyTold("settings: not saved to " + path_.string() + ": " + refusal_);
                refusal_.clear();
            }
            return false;
        case Backing::File:
            break;
    }
    if (changed_.empty() && !cleared_) return true;
    const std::string error = writeChanges(path_, values_, changed_, cleared_);
    if (!error.empty()) {
        if (!failing_) {
            failing_ = true;
            log_.errorAlreadyTold("settings: cannot write " + path_.string() + " (" + error +
                                  "); changes kept in memory and tried again at the next save");
            notify(SaveNotice::Kind::NotSaved, "Progress could not be saved (" + error +
                                                   "); it is kept for now and saving will be tried again.");
        }
        return false;
    }
    changed_.clear();
    cleared_ = false;
    if (failing_) {
        failing_ = false;
        log_.info("settings: saved to " + path_.string() + " again");
        notify(SaveNotice::Kind::SavedAgain, "Progress is saved again.");
    }
    return true;
}

bool SettingsStore::hasUnsavedChanges() const {
    return backing_ != Backing::Memory && (!changed_.empty() || cleared_);
}

std::filesystem::path defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the XDG base-directory rules say.
    if (xdg != nullptr && *xdg != '\0' && fs::path(xdg).is_absolute()) return fs::path(xdg) / "tanker";
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0') return fs::path(home) / ".local" / "share" / "tanker";
    passwd entry{};
    passwd* found = nullptr;
    char buffer[4096];
    if (getpwuid_r(getuid(), &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && *found->pw_dir != '\0') {
        return fs::path(found->pw_dir) / ".local" / "share" / "tanker";
    }
    return {};
}

}  // namespace platform
