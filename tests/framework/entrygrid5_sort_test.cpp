// Sorting a list by a click on a column title: the statement's sort part at
// the markers, parameters kept, a refused statement, and a grid-suite view
// that sorts both ways.

#include "entrygrid5_fixture.h"

#include "framework/TitleSort.h"
#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace basetest {
namespace {

using framework::kOrderByMarker;
using framework::kWhereMarker;

// Clicks the middle of a title with a real mouse event, so the header's own press handling runs.
// The section is a logical index and its position already accounts for scrolling; both belong to
// the header's viewport, which is why the event goes there. A section starting at 60 and 100 wide
// is hit at x = 110.
void clickTitle(QTableView* view, int section) {
    QHeaderView* h = view->horizontalHeader();
    const QPoint at(h->sectionViewportPosition(section) + h->sectionSize(section) / 2,
                    h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// Compares whole lines, so a marker quoted inside a longer condition line does not count.
int countLines(const QStringList& sql, const QString& line) {
    return int(std::count(sql.begin(), sql.end(), line));
}

// Matches by prefix, so a leftover sort line for another column or direction is counted too.
int countOrderByLines(const QStringList& sql) {
    return int(std::count_if(sql.begin(), sql.end(), [](const QString& l) {
        return l.startsWith(QLatin1String("ORDER BY"));
    }));
}

// Walks the query itself and leaves it on its first row, so the caller's current row is lost. An
// empty query gives an empty list.
QStringList column(db::Query& q, const char* field) {
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName(QString::fromLatin1(field)).AsString();
    q.First();
    return out;
}

TEST(TitleSortStatement, ReplacesOnlyTheSortPart) {
    const QStringList base{"SELECT * FROM (", "SELECT A FROM T", ")"};
    struct Case {
        const char* name;
        QStringList sql;
        QStringList expected;
    };
    // Each expected statement ends with the new sort line behind its marker, and the WHERE marker
    // is added where it was absent, even without a condition. In "sorted before" the old ORDER BY
    // "A" DESC goes and the new line takes its place: six lines in, six lines out.
    const Case cases[] = {
        {"plain statement", base,
         base + QStringList{kWhereMarker, kOrderByMarker, "ORDER BY \"B\""}},
        {"sorted before", base + QStringList{kWhereMarker, kOrderByMarker, "ORDER BY \"A\" DESC"},
         base + QStringList{kWhereMarker, kOrderByMarker, "ORDER BY \"B\""}},
        {"filtered", base + QStringList{kWhereMarker, "WHERE \"A\" = 1"},
         base + QStringList{kWhereMarker, "WHERE \"A\" = 1", kOrderByMarker, "ORDER BY \"B\""}},
        {"filtered and sorted",
         base + QStringList{kWhereMarker, "WHERE \"A\" = 1", kOrderByMarker, "ORDER BY \"A\""},
         base + QStringList{kWhereMarker, "WHERE \"A\" = 1", kOrderByMarker, "ORDER BY \"B\""}},
        // A filter value quoting a marker is no marker line.
        {"filtered by a value quoting a marker",
         base + QStringList{kWhereMarker, "WHERE ", "  \"A\" = '" + kOrderByMarker + "'"},
         base + QStringList{kWhereMarker, "WHERE ", "  \"A\" = '" + kOrderByMarker + "'",
                            kOrderByMarker, "ORDER BY \"B\""}},
        // The first line is never taken for the marker line.
        {"marker on line 0", QStringList{kOrderByMarker + " SELECT 1 FROM DUAL"},
         QStringList{kOrderByMarker + " SELECT 1 FROM DUAL", kWhereMarker, kOrderByMarker,
                     "ORDER BY \"B\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The full lists are compared, so a change to any line ahead of the sort part fails as
        // well.
        EXPECT_EQ(framework::withOrderBy(c.sql, framework::orderByLine("B")), c.expected);
    }
    // A quote inside a column name is doubled, which keeps the name one identifier: A"B becomes
    // "A""B". The direction follows only when one is given.
    EXPECT_EQ(framework::orderByLine("A\"B", "DESC"), QStringLiteral("ORDER BY \"A\"\"B\" DESC"));
}

TEST_F(BaseFormsFixture, TitleClickTwiceLeavesOneSortPart) {
    // The 2 is the value MINIMO must still hold after the clicks have reopened the query.
    auto w = create<TestListWindow>(nullptr, 2);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    // The unsorted order differs from the alphabetical one, otherwise the check after the clicks
    // would prove nothing.
    ASSERT_EQ(column(*w->MainTable, "DESCRICAO"), (QStringList{"BUBALINOS", "AVES", "CAPRINOS"}));
    ui::Cursor duringOpen = ui::crDefault;
    // Hooked up after Show, so it records the cursor of the openings caused by the clicks. Had no
    // opening happened, duringOpen would stay at crDefault and the check below would fail.
    w->MainTable->BeforeOpen = [&](db::Query&) { duringOpen = ui::ScreenCursor::Current(); };

    clickTitle(w->body.DBGrid1, 1);
    clickTitle(w->body.DBGrid1, 1);

    const QStringList sql = w->MainTable->SQL();
    EXPECT_EQ(countLines(sql, kWhereMarker), 1);
    EXPECT_EQ(countLines(sql, kOrderByMarker), 1);
    EXPECT_EQ(countOrderByLines(sql), 1);
    // The order of the three lines matters: a WHERE marker with no condition, then the sort part.
    // The second click on this grid adds no DESC.
    EXPECT_EQ(sql.mid(sql.size() - 3), (QStringList{kWhereMarker, kOrderByMarker,
                                                    QStringLiteral("ORDER BY \"DESCRICAO\"")}));
    ASSERT_TRUE(w->MainTable->Active());
    // A new statement text must not cost the parameter its value or its type.
    EXPECT_EQ(w->MainTable->ParamByName("MINIMO").Value().toDouble(), 2.0);
    EXPECT_EQ(w->MainTable->ParamByName("MINIMO").DataType(), db::ParamType::Float);
    EXPECT_EQ(column(*w->MainTable, "DESCRICAO"), (QStringList{"AVES", "BUBALINOS", "CAPRINOS"}));
    // The wait cursor holds while the statement opens and is gone once the click has been handled.
    EXPECT_EQ(duringOpen, ui::crSQLWait);
    EXPECT_EQ(ui::ScreenCursor::Current(), ui::crDefault);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(BaseFormsFixture, TitleClickKeepsTheFilterAndRefreshesTheButtons) {
    auto w = create<TestListWindow>(nullptr, 1);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    // As the filter leaves the statement: its condition behind the WHERE marker.
    w->MainTable->SetSQL(
        groupStatement() +
        QStringList{kWhereMarker, QStringLiteral("WHERE \"ID_GRUPO_ESPECIE\" > 9")});
    // Given after the statement text is replaced and before Open, which needs the value.
    w->MainTable->ParamByName("MINIMO").SetAsFloat(1);
    w->MainTable->Open();
    // No group has an id above 9, so the list is empty and there is nothing to edit.
    ASSERT_FALSE(w->B_Altera->Enabled());

    clickTitle(w->body.DBGrid1, 0);

    const QStringList sql = w->MainTable->SQL();
    // Only the lines behind the group statement are compared: the condition stays, its marker is
    // not repeated, and the sort part goes last.
    EXPECT_EQ(sql.mid(groupStatement().size()),
              (QStringList{kWhereMarker, QStringLiteral("WHERE \"ID_GRUPO_ESPECIE\" > 9"),
                           kOrderByMarker, QStringLiteral("ORDER BY \"ID_GRUPO_ESPECIE\"")}));
    EXPECT_TRUE(w->MainTable->IsEmpty());
    EXPECT_FALSE(w->B_Altera->Enabled());

    // Back to rows: the reopening by the title click enables them.
    w->MainTable->SetSQL(groupStatement());
    w->MainTable->ParamByName("MINIMO").SetAsFloat(1);
    w->MainTable->Open();
    // Switched off by hand, because the Open just before may have enabled it; only the click can
    // now turn it on.
    w->B_Altera->SetEnabled(false);
    clickTitle(w->body.DBGrid1, 1);
    EXPECT_TRUE(w->B_Altera->Enabled());
}

TEST_F(BaseFormsFixture, RefusedStatementLeavesTheQueryClosedAndRoutesTheError) {
    auto w = create<TestListWindow>(nullptr, 1);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    // The inner query names a column the table no longer has, so the
    // database refuses the sorted statement.
    exec(QStringLiteral("ALTER TABLE KORVA_PEC.GRUPO_ESPECIE RENAME COLUMN DESCRICAO TO NOME"));

    clickTitle(w->body.DBGrid1, 0);

    // The failed opening is not retried with the earlier statement.
    EXPECT_FALSE(w->MainTable->Active());
    // The cursor has to be restored on the failing path too.
    EXPECT_EQ(ui::ScreenCursor::Current(), ui::crDefault);
    // Stops the test here if nothing was reported, since first() needs an entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(QLatin1String("DESCRICAO"), Qt::CaseInsensitive))
        << errors.first().toStdString();
    // The refused statement stays in the query with its new sort line, and the parameter keeps its
    // value.
    EXPECT_EQ(w->MainTable->SQL().last(), QStringLiteral("ORDER BY \"ID_GRUPO_ESPECIE\""));
    EXPECT_EQ(w->MainTable->ParamByName("MINIMO").Value().toDouble(), 1.0);
}

TEST_F(BaseFormsFixture, ViewHeaderClickSortsBothWays) {
    auto w = create<TestListWindow>(nullptr, 1);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    ui::ViewGrid* view = w->body.View1;
    struct Step {
        int column;
        const char* line;
        ui::SortOrder order;
        const char* firstRow;
    };
    // The steps build on each other in one window. Column 1 goes ASC, DESC, ASC; column 0 then
    // starts at ASC again, although a direction shared by both columns would have turned to DESC
    // there.
    const Step steps[] = {
        {1, "ORDER BY \"DESCRICAO\" ASC", ui::SortOrder::Ascending, "AVES"},
        {1, "ORDER BY \"DESCRICAO\" DESC", ui::SortOrder::Descending, "CAPRINOS"},
        {1, "ORDER BY \"DESCRICAO\" ASC", ui::SortOrder::Ascending, "AVES"},
        {0, "ORDER BY \"ID_GRUPO_ESPECIE\" ASC", ui::SortOrder::Ascending, "BOVINOS"},
        {0, "ORDER BY \"ID_GRUPO_ESPECIE\" DESC", ui::SortOrder::Descending, "CAPRINOS"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.line);
        clickTitle(view->View(), s.column);
        const QStringList sql = w->MainTable->SQL();
        EXPECT_EQ(sql.last(), QString::fromLatin1(s.line));
        EXPECT_EQ(countLines(sql, kOrderByMarker), 1);
        EXPECT_EQ(countLines(sql, kWhereMarker), 1);
        EXPECT_EQ(view->ColumnSortOrder(s.column), s.order);
        // With columns 0 and 1, 1 - column is the other one, which must lose its sort mark.
        EXPECT_EQ(view->ColumnSortOrder(1 - s.column), ui::SortOrder::None);
        ASSERT_TRUE(w->MainTable->Active());
        // FieldByName reads the current row, so the query has to stand on the first one.
        w->MainTable->First();
        EXPECT_EQ(w->MainTable->FieldByName("DESCRICAO").AsString(),
                  QString::fromLatin1(s.firstRow));
    }
    EXPECT_EQ(w->MainTable->ParamByName("MINIMO").Value().toDouble(), 1.0);

    // Outside a header click no column is pressed: nothing changes.
    const QStringList before = w->MainTable->SQL();
    w->CliqueTituloCxGrid(view, 0);
    EXPECT_EQ(w->MainTable->SQL(), before);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
}  // namespace basetest
