#pragma once
// korva-print run in-process on a small demo database: three days up to
// 10/03/2024, with the bulletins of the 8th and the 9th generated.

#include "apps/korva-print/PrintCommand.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

class KorvaPrintFixture : public ::testing::Test {
protected:
    KorvaPrintFixture() : suite(TempSuiteDatabase::withBulletins()) {}

    // The command on this database (`--db` given); its output in out/err.
    int run(const QStringList& args) {
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        return korvaprint::run(QStringList{"--db", suite.path()} + args, o, e);
    }
    double scalar(const QString& sql) { return suite.connection().scalar(sql).toDouble(); }

    TempSuiteDatabase suite;
    QTemporaryDir dir;
    QString out, err;
};
