#pragma once
// A throw-away place for a suite database, used where a test would take a
// temporary folder. On a run against the server backend (the environment
// variable KORVA_TEST_SERVER holds the libpq keywords of the test run's
// private cluster) it is a new, empty database of that cluster instead,
// dropped again when the object goes; the same test then runs on both
// backends. path() is what db::createDatabase and db::openConnection take.

#include <QString>
#include <QTemporaryDir>

namespace testsupport {

class ScratchDatabase {
public:
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    bool isValid() const { return server_ ? !location_.isEmpty() : dir_.isValid(); }
    QString path() const { return server_ ? location_ : dir_.path(); }

    // True when this run tests the server backend.
    static bool onServer();

    // Runs text in the server's own language (a trigger, a function) on
    // this database, outside the session layer; on a server run only.
    void runOnServer(const QString& sql) const;
    // For how many columns of a table the server's planner has gathered
    // figures (ANALYZE); on a server run only.
    int plannerColumnFigures(const QString& schema, const QString& table) const;

private:
    bool server_ = false;
    QTemporaryDir dir_;
    QString name_;
    QString location_;
};

}  // namespace testsupport
