// The list base's filter action: the stored criteria go into the dialog,
// come back only when the dialog applied them, and the dialog is released
// whatever happened; filter and title-click sorting combine.

#include "entrygrid5_fixture.h"
#include "tests/support/FilterDriving.h"

#include "framework/C_FiltroGlobal2.h"
#include "framework/TitleSort.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace basetest {
namespace {

using testsupport::Criteria;
using testsupport::filterWith;
using testsupport::rowsOf;
using testsupport::setRows;
using testsupport::whenDialogShows;

// Walks the whole query and leaves it at its end; the names come in the query's current order, so
// one comparison checks filter and sorting together.
QStringList descriptions(db::Query& q) {
    QStringList out;
    for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName("DESCRICAO").AsString();
    return out;
}

// A real mouse click on the header, so the grid's own title handling is part of what is tested.
// The section is the logical column number, 1 being Descrição in these windows.
void clickTitle(ui::DBGrid* grid, int section) {
    QHeaderView* h = grid->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(section) + 5, h->height() / 2));
}

TEST_F(BaseFormsFixture, FilterShowsTheStoredCriteriaAndKeepsThemWhenCancelled) {
    auto w = create<TestListWindow>(nullptr, 1);
    // Without this the window's override only logs the click and no dialog appears.
    w->runBaseFilter = true;
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    const Criteria stored{{"E", "DESCRICAO", "IGUAL", "BOVINOS", ""}};
    // Only the store is filled; the list itself has not been filtered by it.
    setRows(*w->Q_Criterio_Filtro2, stored);
    ui::MessageBoxScript script;

    Criteria seen;
    bool fieldWasSet = false;
    // A QPointer turns null when its object is destroyed, which is how the release is seen after
    // the click.
    QPointer<TF_FiltroGlobal2> dialog;
    // Registered before the click, since the dialog has come and gone by the time Click returns.
    // What must be seen while it is open is kept in the locals and checked afterwards.
    whenDialogShows([&](TF_FiltroGlobal2& d) {
        dialog = &d;
        // Compared here because the window's field is null again once the dialog has closed.
        fieldWasSet = w->F_FiltroGlobal2 == &d;
        seen = rowsOf(*d.Q_Criterio);
        // Edited and then cancelled: nothing of it comes back.
        setRows(*d.Q_Criterio, {{"E", "DESCRICAO", "IGUAL", "AVES", ""}});
        d.B_Cancela->Click();
    });
    w->B_Filtro->Click();

    EXPECT_TRUE(fieldWasSet);
    EXPECT_EQ(seen, stored);
    EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), stored);
    EXPECT_EQ(w->F_FiltroGlobal2, nullptr);
    EXPECT_TRUE(dialog.isNull()) << "the dialog is released";
    // All four groups are still listed although the stored criterion fits only BOVINOS: cancelling
    // does not apply the stored criteria either.
    EXPECT_EQ(w->MainTable->RecordCount(), 4);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();

    // The next "&Filtro" shows the same criteria again.
    seen.clear();
    // The record was emptied first, so the first dialog's rows cannot pass for the second's.
    whenDialogShows([&](TF_FiltroGlobal2& d) {
        seen = rowsOf(*d.Q_Criterio);
        d.B_Cancela->Click();
    });
    w->B_Filtro->Click();
    EXPECT_EQ(seen, stored);
}

TEST_F(BaseFormsFixture, AppliedFilterIsStoredAndCombinesWithSorting) {
    auto w = create<TestListWindow>(nullptr, 1);
    w->runBaseFilter = true;
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    ui::MessageBoxScript script;

    const Criteria aves{{"E", "DESCRICAO", "IGUAL", "AVES", ""}};
    filterWith(*w->B_Filtro, aves);
    // Stops here if the filter itself failed, as everything below builds on its result.
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ASSERT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), aves);
    EXPECT_EQ(descriptions(*w->MainTable), QStringList{"AVES"});

    // Sort after filter: the criteria stay.
    clickTitle(w->body.DBGrid1, 1);
    EXPECT_EQ(descriptions(*w->MainTable), QStringList{"AVES"});
    // The sort is the statement's last line, with the column name quoted.
    EXPECT_EQ(w->MainTable->SQL().last(), QStringLiteral("ORDER BY \"DESCRICAO\""));

    // Filter after sort: the order stays.
    const Criteria notAves{{"E", "DESCRICAO", "DIFERENTE", "AVES", ""}};
    filterWith(*w->B_Filtro, notAves);
    EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), notAves);
    // These rows could come in this order without any sorting, so the statement's last line is
    // checked as well.
    EXPECT_EQ(descriptions(*w->MainTable), (QStringList{"BOVINOS", "BUBALINOS", "CAPRINOS"}));
    const QStringList sql = w->MainTable->SQL();
    // One marker of each kind shows that the second filter replaced the first part of the
    // statement and did not add another.
    EXPECT_EQ(std::count(sql.begin(), sql.end(), framework::kWhereMarker), 1);
    EXPECT_EQ(std::count(sql.begin(), sql.end(), framework::kOrderByMarker), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"DESCRICAO\""));
    // Rewriting the statement must not lose the value that the window gave its own parameter.
    EXPECT_EQ(w->MainTable->ParamByName("MINIMO").Value().toDouble(), 1.0);
}

// A typed value that quotes a statement marker is a value like any other:
// later filters and title clicks cut the statement at the marker lines only.
struct MarkerCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    QString value;
};
// GoogleTest finds this by argument lookup and prints the short name instead of the bytes of the
// struct.
void PrintTo(const MarkerCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkerValue : public BaseFormsFixture, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerValue, LeavesTheListUsableForLaterFiltersAndSorting) {
    auto w = create<TestListWindow>(nullptr, 1);
    w->runBaseFilter = true;
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    ui::MessageBoxScript script;
    const Criteria marked{{"E", "DESCRICAO", "IGUAL", GetParam().value, ""}};
    filterWith(*w->B_Filtro, marked);
    EXPECT_EQ(rowsOf(*w->Q_Criterio_Filtro2), marked);
    EXPECT_TRUE(w->MainTable->Active());
    // No group has such a name, so an open query with no rows is the right answer to this filter.
    EXPECT_EQ(w->MainTable->RecordCount(), 0);

    clickTitle(w->body.DBGrid1, 1);
    // Sorting rewrites the statement while the marked value is in force. Cut in the wrong place,
    // it would not open again.
    ASSERT_TRUE(w->MainTable->Active());
    EXPECT_EQ(w->MainTable->RecordCount(), 0);

    // Empty criteria take the filter away and all four groups return, still in the order of the
    // earlier title click.
    filterWith(*w->B_Filtro, {});
    EXPECT_TRUE(rowsOf(*w->Q_Criterio_Filtro2).isEmpty());
    EXPECT_EQ(descriptions(*w->MainTable),
              (QStringList{"AVES", "BOVINOS", "BUBALINOS", "CAPRINOS"}));

    // A second click on the same grid title is expected to keep the order ascending, while a
    // second click on the view's header turns it round.
    clickTitle(w->body.DBGrid1, 1);
    ASSERT_TRUE(w->MainTable->Active());
    EXPECT_EQ(descriptions(*w->MainTable),
              (QStringList{"AVES", "BOVINOS", "BUBALINOS", "CAPRINOS"}));
    const QStringList sql = w->MainTable->SQL();
    EXPECT_EQ(std::count(sql.begin(), sql.end(), framework::kWhereMarker), 1);
    EXPECT_EQ(std::count(sql.begin(), sql.end(), framework::kOrderByMarker), 1);
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Two values equal a whole marker line; the third only contains one, which tells a search for the
// line from a search for the text.
INSTANTIATE_TEST_SUITE_P(Markers, MarkerValue,
                         ::testing::Values(MarkerCase{"WhereMarker", framework::kWhereMarker},
                                           MarkerCase{"OrderByMarker", framework::kOrderByMarker},
                                           MarkerCase{"TextAndWhereMarker",
                                                      "x " + framework::kWhereMarker}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace basetest
