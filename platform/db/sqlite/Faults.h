#pragma once
// A seam for tests and benchmarks of the embedded backend: makes one chosen
// step of the work fail as a real fault would (a statement, the commit, a
// write or a flush of the disk), and counts what reaches the disk. Nothing
// fails until a test arms a fault; an armed fault fires once.

#include "platform/db/DbExport.h"

namespace db::sqlite::faults {

enum class Disk {
    Full,     // the disk has no room left (SQLITE_FULL)
    IoError,  // the device refuses the write (SQLITE_IOERR)
};

// Puts a layer over SQLite's own file system (its default from then on):
// files opened later go through it. Safe to call again.
KORVA_DB_EXPORT void installDiskLayer();

// What reached the disk through the layer, and what the backend ran, since
// the last resetCounts().
struct Counts {
    int writes = 0;
    int syncs = 0;       // flushes (fsync/fdatasync) of database, journal and log files
    int statements = 0;  // statements the backend ran (each a chance for failStatement)
    int commits = 0;     // commits the backend made (each a chance for failCommit)
};
KORVA_DB_EXPORT Counts counts();
KORVA_DB_EXPORT void resetCounts();

// The n-th statement executed from now (1 = the next) fails before it runs.
KORVA_DB_EXPORT void failStatement(int n);
// The n-th commit from now (1 = the next) fails before anything of it is
// written; the transaction stays open, as after a commit the database
// refused.
KORVA_DB_EXPORT void failCommit(int n = 1);
// The n-th write to a file from now fails as `kind`; needs the disk layer.
KORVA_DB_EXPORT void failWrite(int n, Disk kind);
// The n-th flush from now fails with an I/O error; needs the disk layer.
KORVA_DB_EXPORT void failSync(int n);
// Disarms whatever is armed.
KORVA_DB_EXPORT void disarm();
// True when the armed fault fired (until the next arming or disarm()).
KORVA_DB_EXPORT bool fired();

// Hooks of the backend: throw db::Error when an armed fault fires here.
void beforeStatement();
void beforeCommit();

}  // namespace db::sqlite::faults
