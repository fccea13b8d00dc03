/*
 * Puts a layer over SQLite's default VFS that can make chosen file operations fail, so that code
 * using SQLite can be tested against disk errors. Constructing a FailingVfs makes it the default;
 * from then on vfsOpen wraps each real file and SQLite reaches it through kMethods. Opens for
 * writing, writes, truncates, syncs and deletes first ask take(), which records the call and
 * answers with either success or the chosen error; the rest goes straight to the real VFS. The
 * callbacks find the instance through one global pointer, so only one may exist, and it must
 * outlive the connections opened through it.
 */
#include "failing_vfs.h"

#include <cstring>
#include <stdexcept>

namespace platform::testing {

namespace {

// Set by the constructor and cleared by the destructor; the callbacks use it without a check.
FailingVfs* active = nullptr;

// Our file: SQLite allocates szOsFile bytes; the real VFS's file lives right after this header.
struct WrappedFile {
    // Must stay the first member: SQLite holds a pointer to it, and wrapped() casts that pointer
    // back to the whole struct.
    sqlite3_file base;
    // Not copied. SQLite keeps the name given to xOpen valid until the file is closed, and it may
    // be null for a temporary file.
    const char* name;
    // One past this header is where the real VFS's file begins; the constructor reserves the room
    // through szOsFile.
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

WrappedFile* wrapped(sqlite3_file* f) {
    return reinterpret_cast<WrappedFile*>(f);
}

// A real file without methods was not opened, so there is nothing to close. Closing is not
// recorded as a step.
int fileClose(sqlite3_file* f) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
// Reads are not recorded, so call indexes count only the steps that take() sees.
int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xRead(real, out, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // Asked before the real call, so a refused write leaves the file as it was, with no part of
    // the data written.
    if (const int rc = active->take(FailingVfs::Step::Write, wrapped(f)->name); rc != SQLITE_OK) return rc;
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xWrite(real, data, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (const int rc = active->take(FailingVfs::Step::Truncate, wrapped(f)->name); rc != SQLITE_OK) return rc;
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xTruncate(real, size);
}
int fileSync(sqlite3_file* f, int flags) {
    // A refused sync skips the real one; what was written before stays with the real file.
    if (const int rc = active->take(FailingVfs::Step::Sync, wrapped(f)->name); rc != SQLITE_OK) return rc;
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xSync(real, flags);
}
// Size, locks and the other queries pass through unrecorded, so they do not shift the index at
// which a failure is set.
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xFileSize(real, size);
}
int fileLock(sqlite3_file* f, int level) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xLock(real, level);
}
int fileUnlock(sqlite3_file* f, int level) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xUnlock(real, level);
}
int fileCheckLock(sqlite3_file* f, int* out) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xCheckReservedLock(real, out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xFileControl(real, op, arg);
}
int fileSectorSize(sqlite3_file* f) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xSectorSize(real);
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xDeviceCharacteristics(real);
}
// The shared memory calls serve SQLite's write-ahead log. They go on unrecorded, so changes made
// there cannot be failed.
int fileShmMap(sqlite3_file* f, int page, int pageSize, int extend, void volatile** out) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xShmMap(real, page, pageSize, extend, out);
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    sqlite3_file* real = wrapped(f)->real();
    real->pMethods->xShmBarrier(real);
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xShmUnmap(real, deleteFlag);
}
// Memory-mapped access; a page fetched from the real file must go back to that same file through
// fileUnfetch.
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xFetch(real, offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    sqlite3_file* real = wrapped(f)->real();
    return real->pMethods->xUnfetch(real, offset, page);
}

// The entries are matched by position, so they must follow the field order of sqlite3_io_methods.
// Version 3 tells SQLite that the shared memory and fetch entries are present, and they forward
// without checking, so the real file's methods must have them too.
const sqlite3_io_methods kMethods = {3,
                                     fileClose,
                                     fileRead,
                                     fileWrite,
                                     fileTruncate,
                                     fileSync,
                                     fileSize,
                                     fileLock,
                                     fileUnlock,
                                     fileCheckLock,
                                     fileControl,
                                     fileSectorSize,
                                     fileDeviceCharacteristics,
                                     fileShmMap,
                                     fileShmLock,
                                     fileShmBarrier,
                                     fileShmUnmap,
                                     fileFetch,
                                     fileUnfetch};

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    WrappedFile* file = wrapped(f);
    // Cleared before anything can fail: with null methods SQLite does not call xClose after a
    // refused open.
    file->base.pMethods = nullptr;
    file->name = name;
    // Lets the check after the real open tell whether the real VFS set its methods.
    file->real()->pMethods = nullptr;
    // Opening to write is the step a read-only folder refuses.
    if ((flags & (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) != 0) {
        // Read-only opens skip this, so they are neither recorded nor refused.
        if (const int rc = active->take(FailingVfs::Step::Open, name); rc != SQLITE_OK) return rc;
    }
    // The real VFS gets itself as the first argument, not the wrapper, because its functions may
    // read their own data from it.
    const int rc = active->real()->xOpen(active->real(), name, file->real(), flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed.
    file->base.pMethods = file->real()->pMethods != nullptr ? &kMethods : nullptr;
    return rc;
}
int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    // Also records whether SQLite wanted the folder synced after the delete.
    if (const int rc = active->take(FailingVfs::Step::Delete, name, syncDir != 0); rc != SQLITE_OK) return rc;
    return active->real()->xDelete(active->real(), name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return active->real()->xAccess(active->real(), name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return active->real()->xFullPathname(active->real(), name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return active->real()->xDlOpen(active->real(), name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out) {
    active->real()->xDlError(active->real(), size, out);
}
// A function that returns a function pointer, in the form that the xDlSym field requires.
void (*vfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return active->real()->xDlSym(active->real(), handle, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* handle) {
    active->real()->xDlClose(active->real(), handle);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return active->real()->xRandomness(active->real(), size, out);
}
int vfsSleep(sqlite3_vfs*, int micros) {
    return active->real()->xSleep(active->real(), micros);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return active->real()->xCurrentTime(active->real(), out);
}
int vfsGetLastError(sqlite3_vfs*, int size, char* out) {
    return active->real()->xGetLastError(active->real(), size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return active->real()->xCurrentTimeInt64(active->real(), out);
}

}  // namespace

FailingVfs::FailingVfs() {
    if (active != nullptr) throw std::logic_error("one FailingVfs at a time");
    // A null name finds the current default. This must come before registration, or it would find
    // this wrapper and forward to itself.
    real_ = sqlite3_vfs_find(nullptr);
    if (real_ == nullptr) throw std::runtime_error("SQLite has no default VFS");
    // Version 2 is what makes SQLite look at xCurrentTimeInt64.
    vfs_.iVersion = 2;
    // Room for both files in one block: on a 64-bit platform the header takes 16 bytes, so a real
    // file of 120 bytes would give 136.
    vfs_.szOsFile = static_cast<int>(sizeof(WrappedFile)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = "tanker-failing";
    vfs_.xOpen = vfsOpen;
    vfs_.xDelete = vfsDelete;
    vfs_.xAccess = vfsAccess;
    vfs_.xFullPathname = vfsFullPathname;
    vfs_.xDlOpen = vfsDlOpen;
    vfs_.xDlError = vfsDlError;
    vfs_.xDlSym = vfsDlSym;
    vfs_.xDlClose = vfsDlClose;
    vfs_.xRandomness = vfsRandomness;
    vfs_.xSleep = vfsSleep;
    vfs_.xCurrentTime = vfsCurrentTime;
    vfs_.xGetLastError = vfsGetLastError;
    vfs_.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // Set before registering, since the callbacks may be used from the moment this VFS is the
    // default.
    active = this;
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) {
        // The destructor does not run when a constructor throws, so the pointer must be cleared
        // here or later instances would be refused.
        active = nullptr;
        throw std::runtime_error("the failing VFS cannot be registered");
    }
}

FailingVfs::~FailingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a VFS that is already known only makes it the default again.
    sqlite3_vfs_register(real_, 1);
    active = nullptr;
}

// Indexes count recorded calls from 0 since the last reset(). With first 2, the third call fails;
// onward decides whether the later ones fail too.
void FailingVfs::failFrom(int first, int error, bool onward) {
    failFrom_ = first;
    error_ = error;
    onward_ = onward;
}

// Starts the index at 0 again but keeps the failure set by failFrom(), which then applies to the
// new count.
void FailingVfs::reset() {
    calls_.clear();
    failures_ = 0;
}

int FailingVfs::take(Step step, const char* file, bool syncsFolder) {
    // The size before the append is this call's own index; failed calls are recorded as well.
    const int index = static_cast<int>(calls_.size());
    calls_.push_back(Call{step, file != nullptr ? file : "", syncsFolder});
    // With first 2 and onward off, calls 0 and 1 pass, 2 fails and 3 passes again. With nothing
    // set, every call passes.
    if (!failFrom_ || index < *failFrom_ || (!onward_ && index != *failFrom_)) return SQLITE_OK;
    ++failures_;
    return error_;
}

}  // namespace platform::testing
