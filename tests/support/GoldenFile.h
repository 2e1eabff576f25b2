#pragma once
// Golden files: expected text dumps checked in beside the tests.
//
//   expectGolden("report/golden/memo_breaks.txt", actual);
//
// compares `actual` with the file under the source tree and, when they
// differ, fails with a line diff ("-" expected, "+" actual). The actual text
// is always written to golden-out/ under the working directory for a look.
// After a deliberate change, refresh every golden file at once with
//
//   KORVA_UPDATE_GOLDEN=1 ctest -R <tests>     (or run the test binary)
//
// and review the change with `git diff`.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

inline QString sourcePath(const QString& relative) {
    const QString root = qEnvironmentVariable("KORVA_SOURCE_DIR");
    return QDir(root.isEmpty() ? QStringLiteral(".") : root).filePath(relative);
}

// The folder next to the test output where actual dumps and pictures go.
inline QString goldenOutputDir() {
    QDir().mkpath(QStringLiteral("golden-out"));
    return QDir(QStringLiteral("golden-out")).absolutePath();
}

// Line diff of two texts (longest common subsequence), changed lines only,
// with two lines of context around each change.
inline QString lineDiff(const QString& expected, const QString& actual) {
    const QStringList a = expected.split('\n'), b = actual.split('\n');
    const int n = int(a.size()), m = int(b.size());
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i)
        for (int j = m - 1; j >= 0; --j)
            lcs[i][j] =
                a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    struct Line {
        QChar tag;
        QString text;
    };
    std::vector<Line> lines;
    int i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j]) {
            lines.push_back({' ', a[i]});
            ++i, ++j;
        } else if (i < n && (j == m || lcs[i + 1][j] >= lcs[i][j + 1])) {
            lines.push_back({'-', a[i++]});
        } else {
            lines.push_back({'+', b[j++]});
        }
    }
    QString out;
    int lastShown = -1;
    for (int k = 0; k < int(lines.size()); ++k) {
        bool near = false;
        for (int d = -2; d <= 2; ++d) {
            const int x = k + d;
            if (x >= 0 && x < int(lines.size()) && lines[x].tag != ' ') near = true;
        }
        if (!near) continue;
        if (lastShown >= 0 && k > lastShown + 1) out += QStringLiteral("...\n");
        out += lines[k].tag + QStringLiteral(" ") + lines[k].text + '\n';
        lastShown = k;
    }
    return out;
}

inline void expectGolden(const QString& relativePath, const QString& actual) {
    const QString path = sourcePath(QStringLiteral("tests/") + relativePath);
    const QString name = QFileInfo(path).fileName();
    {
        QFile out(goldenOutputDir() + '/' + name);
        if (out.open(QIODevice::WriteOnly)) out.write(actual.toUtf8());
    }
    if (qEnvironmentVariable("KORVA_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(actual.toUtf8());
        return;
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly))
        << "no golden file " << path.toStdString()
        << "; create it with KORVA_UPDATE_GOLDEN=1 and review it";
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected != actual)
        ADD_FAILURE() << "page model differs from " << path.toStdString()
                      << " (refresh with KORVA_UPDATE_GOLDEN=1 after a deliberate change):\n"
                      << lineDiff(expected, actual).toStdString();
}

}  // namespace testsupport
