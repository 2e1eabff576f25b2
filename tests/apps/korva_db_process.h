#pragma once
// korva-db run as its own process, beside the test executable: the exit
// status and what it wrote to stdout and stderr.

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

struct KorvaDbOutcome {
    int status = -1;
    QString out, err;
};

inline KorvaDbOutcome runKorvaDb(const QStringList& args) {
    QProcess tool;
    tool.start(QDir(QCoreApplication::applicationDirPath()).filePath("korva-db"), args);
    tool.waitForFinished(300000);
    KorvaDbOutcome r;
    r.out = QString::fromUtf8(tool.readAllStandardOutput());
    r.err = QString::fromUtf8(tool.readAllStandardError());
    r.status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return r;
}
