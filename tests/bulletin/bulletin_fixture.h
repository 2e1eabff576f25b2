#pragma once
// The bulletin list window shown on a demo database of a few days, with the
// server's clock set back one day so that the window opens on a day that
// already has its bulletins (the demo generates every day but the last).

#include "bulletin/U_BoletimAbate.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Drags the right edge of column `column`'s title by dx pixels.
inline void dragTitleEdge(ui::DBGrid* grid, int column, int dx) {
    QHeaderView* header = grid->horizontalHeader();
    QWidget* titles = header->viewport();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from(edge, header->height() / 2);
    QTest::mousePress(titles, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(titles, from + QPoint(dx / 2, 0));
    QTest::mouseMove(titles, from + QPoint(dx, 0));
    QTest::mouseRelease(titles, Qt::LeftButton, Qt::NoModifier, from + QPoint(dx, 0));
}

class BulletinWindowTest : public ::testing::Test {
public:
    // The list's delete question, naming the bulletin the list stands on.
    QString deleteQuestion() {
        db::Query& q = *window->MainTable;
        return QStringLiteral("Deseja excluir o registro? \nBoletim %1/%2, de %3.")
            .arg(int(q.FieldByName("NUMERO").AsFloat()), 3, 10, QLatin1Char('0'))
            .arg(int(q.FieldByName("ANO").AsFloat()))
            .arg(q.FieldByName("DATA").AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    }

    double count(const QString& sql, const QVariantMap& params = {}) {
        return suite.connection().scalar(sql, params).toDouble();
    }

protected:
    static TempSuiteDatabase::Options demoOptions(const QString& user) {
        TempSuiteDatabase::Options o;
        o.user = user;
        o.demo.days = 6;  // the three oldest days hold bulletins without a kind
        o.demo.generateBulletins = true;
        o.demo.until = QDate::currentDate();
        return o;
    }
    explicit BulletinWindowTest(const QString& user = suitedb::kDemoClerk)
        : suite(demoOptions(user)) {
        database.SetDatabaseName(kDataBaseName);
        database.Attach(&suite.connection());
        suite.setClockOffsetDays(-1);
    }
    ~BulletinWindowTest() override {
        if (window) window->Free();
        database.Detach();
    }

    TF_BoletimAbate* show() {
        if (window) window->Free();  // a test that shows the list again
        window = ui::CreateForm<TF_BoletimAbate>();
        window->Show();
        return window;
    }
    static QDate yesterday() { return QDate::currentDate().addDays(-1); }
    static QDate today() { return QDate::currentDate(); }

    TempSuiteDatabase suite;
    db::Database database;
    TF_BoletimAbate* window = nullptr;
};
