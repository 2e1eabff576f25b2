/*
 * Makes one chosen step fail, and counts the steps, on two routes. The backend calls
 * beforeStatement and beforeCommit, which throw, while a SQLite file system wrapped round the
 * default one returns error codes from its write and flush methods. Both routes meet in turnOf,
 * which counts down to the armed fault and clears it as it fires. The state is process-wide and
 * atomic, so connections share one fault and one set of counters. Disk faults and disk counts need
 * installDiskLayer to run before the files are opened.
 */
#include "platform/db/sqlite/Faults.h"

#include "platform/db/Types.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <sqlite3.h>

namespace db::sqlite::faults {

namespace {

// One slot holds the armed kind, so arming a second fault replaces the first instead of waiting
// beside it.
enum class Armed { Nothing, Statement, Commit, Write, Sync };

std::atomic<Armed> armed{Armed::Nothing};
std::atomic<int> countdown{0};
std::atomic<Disk> diskKind{Disk::Full};
std::atomic<bool> hasFired{false};
std::atomic<int> writes{0};
std::atomic<int> syncs{0};
std::atomic<int> statements{0};
std::atomic<int> commits{0};

// The kind is stored last: a thread that sees the fault newly armed also finds its countdown set
// and the old result cleared.
void arm(Armed what, int n) {
    hasFired = false;
    countdown = n;
    armed = what;
}

// True when the armed fault is `what` and this is its turn.
bool turnOf(Armed what) {
    // Steps of another kind leave the countdown alone, so a write fault counts writes only,
    // however many statements run in between.
    if (armed.load() != what) return false;
    // With n = 3 the count goes to 2 and 1, which pass, then to 0, which fires. An n of 1 or less
    // fires at the first matching step.
    if (--countdown > 0) return false;
    // Cleared as it fires, so a retry or the rollback that follows meets a working disk again.
    armed = Armed::Nothing;
    hasFired = true;
    return true;
}

// ---- the disk layer: SQLite's default file system with a hand on writes
// and flushes ----

sqlite3_vfs* base = nullptr;
// SQLite keeps the pointer given at registration, so this must live as long as the process.
sqlite3_vfs layer;

// SQLite allocates szOsFile bytes per open file and treats them as a sqlite3_file. The head must
// therefore stay the first member; the real file system's own file object follows directly behind
// this struct.
struct LayerFile {
    sqlite3_file head;  // pMethods: the layer's methods
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<LayerFile*>(f)->real();
}

int xClose(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    // A real file whose open left no methods has nothing to close.
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xRead(r, p, n, off);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
    // Counted before the fault is tried, so a write made to fail is in the count too.
    ++writes;
    // Returning here skips the real write altogether: the file keeps its old content, with no
    // partial write.
    if (turnOf(Armed::Write))
        return diskKind.load() == Disk::Full ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    sqlite3_file* r = realOf(f);
    return r->pMethods->xWrite(r, p, n, off);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xTruncate(r, size);
}
int xSync(sqlite3_file* f, int flags) {
    ++syncs;
    // The flush is not passed on either; what was written before it stays with the real file
    // system.
    if (turnOf(Armed::Sync)) return SQLITE_IOERR_FSYNC;
    sqlite3_file* r = realOf(f);
    return r->pMethods->xSync(r, flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* size) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xFileSize(r, size);
}
int xLock(sqlite3_file* f, int lock) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xLock(r, lock);
}
int xUnlock(sqlite3_file* f, int lock) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xUnlock(r, lock);
}
int xCheckReservedLock(sqlite3_file* f, int* out) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xCheckReservedLock(r, out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xFileControl(r, op, arg);
}
int xSectorSize(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xSectorSize(r);
}
int xDeviceCharacteristics(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xDeviceCharacteristics(r);
}
int xShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** p) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xShmMap(r, page, size, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xShmLock(r, offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    sqlite3_file* r = realOf(f);
    r->pMethods->xShmBarrier(r);
}
int xShmUnmap(sqlite3_file* f, int deleteFlag) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xShmUnmap(r, deleteFlag);
}
int xFetch(sqlite3_file* f, sqlite3_int64 off, int n, void** p) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xFetch(r, off, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 off, void* p) {
    sqlite3_file* r = realOf(f);
    return r->pMethods->xUnfetch(r, off, p);
}

// The methods of the layer's files, one set per version of the real ones
// (a file without shared memory must not seem to have it).
const sqlite3_io_methods methods[3] = {
    {1, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
     xFileControl, xSectorSize, xDeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr,
     nullptr},
    {2, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
     nullptr, nullptr},
    {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock, xCheckReservedLock,
     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock, xShmBarrier, xShmUnmap,
     xFetch, xUnfetch},
};

// SQLite calls xClose after an open, even a failed one, whenever pMethods is set. The layer's
// pointer therefore starts null and is set only if the real open set its own, which keeps the two
// in step.
int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<LayerFile*>(f);
    file->head.pMethods = nullptr;
    sqlite3_file* r = file->real();
    const int rc = base->xOpen(base, name, r, flags, outFlags);
    // Tests the methods and not rc, because a failed open may still leave a real file that has to
    // be closed.
    if (r->pMethods) {
        // Version 2 picks methods[1], with shared memory but without xFetch; a version above 3 is
        // offered as 3, the newest set the layer forwards.
        const int version = std::clamp(r->pMethods->iVersion, 1, 3);
        file->head.pMethods = &methods[version - 1];
    }
    return rc;
}

// The rest of the file system is the base's own.
int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return base->xDelete(base, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return base->xAccess(base, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
}
void* xDlOpen(sqlite3_vfs*, const char* name) {
    return base->xDlOpen(base, name);
}
void xDlError(sqlite3_vfs*, int n, char* out) {
    base->xDlError(base, n, out);
}
void (*xDlSym(sqlite3_vfs*, void* h, const char* sym))(void) {
    return base->xDlSym(base, h, sym);
}
void xDlClose(sqlite3_vfs*, void* h) {
    base->xDlClose(base, h);
}
int xRandomness(sqlite3_vfs*, int n, char* out) {
    return base->xRandomness(base, n, out);
}
int xSleep(sqlite3_vfs*, int us) {
    return base->xSleep(base, us);
}
int xCurrentTime(sqlite3_vfs*, double* out) {
    return base->xCurrentTime(base, out);
}
int xGetLastError(sqlite3_vfs*, int n, char* out) {
    // A file system may leave this method out; 0 then stands for no error code.
    return base->xGetLastError ? base->xGetLastError(base, n, out) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return base->xCurrentTimeInt64(base, out);
}

}  // namespace

void installDiskLayer() {
    // A second run would find the layer itself as the default and make it its own base, so that
    // calls would forward to themselves without end.
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    layer = sqlite3_vfs{};
    // Version 2 adds xCurrentTimeInt64 and leaves out the system call methods of version 3, which
    // the layer does not fill.
    layer.iVersion = 2;
    // Room for both objects in one allocation: the layer's struct, then the real file at the
    // address real() computes.
    layer.szOsFile = int(sizeof(LayerFile)) + base->szOsFile;
    layer.mxPathname = base->mxPathname;
    layer.zName = "korva-faults";
    layer.xOpen = xOpen;
    layer.xDelete = xDelete;
    layer.xAccess = xAccess;
    layer.xFullPathname = xFullPathname;
    layer.xDlOpen = xDlOpen;
    layer.xDlError = xDlError;
    layer.xDlSym = xDlSym;
    layer.xDlClose = xDlClose;
    layer.xRandomness = xRandomness;
    layer.xSleep = xSleep;
    layer.xCurrentTime = xCurrentTime;
    layer.xGetLastError = xGetLastError;
    layer.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 1 makes it the default for connections that name no file system; connections already
    // open keep the one they have.
    sqlite3_vfs_register(&layer, 1);
}

Counts counts() {
    return {writes.load(), syncs.load(), statements.load(), commits.load()};
}

// Leaves an armed fault and its countdown as they are, since those do not depend on the counters.
void resetCounts() {
    writes = 0;
    syncs = 0;
    statements = 0;
    commits = 0;
}

void failStatement(int n) {
    arm(Armed::Statement, n);
}

void failCommit(int n) {
    arm(Armed::Commit, n);
}

void failWrite(int n, Disk kind) {
    // Set before arming, so the write that fires already finds its kind.
    diskKind = kind;
    arm(Armed::Write, n);
}

void failSync(int n) {
    arm(Armed::Sync, n);
}

// The countdown may keep a rest; turnOf looks at the kind first, so it has no effect.
void disarm() {
    armed = Armed::Nothing;
    hasFired = false;
}

bool fired() {
    return hasFired.load();
}

void beforeStatement() {
    // Counted before the throw, so the statement that fails is included though it never runs.
    ++statements;
    if (turnOf(Armed::Statement))
        throw Error(QStringLiteral("Falha simulada na execução da instrução"));
}

void beforeCommit() {
    ++commits;
    if (turnOf(Armed::Commit)) throw Error(QStringLiteral("Falha simulada na confirmação"));
}

}  // namespace db::sqlite::faults
