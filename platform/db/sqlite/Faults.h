#pragma once
// A seam for tests and benchmarks of the embedded backend: makes one chosen
// step of the work fail as a real fault would (a statement, the commit, a
// write or a flush of the disk), and counts what reaches the disk. Nothing
// fails until a test arms a fault; an armed fault fires once.

namespace db::sqlite::faults {

enum class Disk {
    Full,     // the disk has no room left (SQLITE_FULL)
    IoError,  // the device refuses the write (SQLITE_IOERR)
};

// Puts a layer over SQLite's own file system (its default from then on):
// files opened later go through it. Safe to call again.
void installDiskLayer();

// What reached the disk through the layer, and what the backend ran, since
// the last resetCounts().
struct Counts {
    int writes = 0;
    int syncs = 0;       // flushes (fsync/fdatasync) of database, journal and log files
    int statements = 0;  // statements the backend ran (each a chance for failStatement)
    int commits = 0;     // commits the backend made (each a chance for failCommit)
};
Counts counts();
void resetCounts();

// The n-th statement executed from now (1 = the next) fails before it runs.
void failStatement(int n);
// The n-th commit from now (1 = the next) fails before anything of it is
// written; the transaction stays open, as after a commit the database
// refused.
void failCommit(int n = 1);
// The n-th write to a file from now fails as `kind`; needs the disk layer.
void failWrite(int n, Disk kind);
// The n-th flush from now fails with an I/O error; needs the disk layer.
void failSync(int n);
// Disarms whatever is armed.
void disarm();
// True when the armed fault fired (until the next arming or disarm()).
bool fired();

// Hooks of the backend: throw db::Error when an armed fault fires here.
void beforeStatement();
void beforeCommit();

}  // namespace db::sqlite::faults
