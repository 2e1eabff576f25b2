// A list sorts and filters as the server does: nulls after the values going
// up and before them going down, upper case before lower case, and the
// filter's "Iniciado" and "Contendo" telling upper from lower case.

#include "entrygrid5_fixture.h"
#include "tests/support/FilterDriving.h"

#include "platform/ui/MessageDlg.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

namespace basetest {
namespace {

// A null gets a text of its own, so its place in the order can be checked and it cannot be
// mistaken for an empty description.
QStringList descriptions(db::Query& q) {
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        out << (q.FieldByName("DESCRICAO").IsNull() ? QStringLiteral("<nulo>")
                                                    : q.FieldByName("DESCRICAO").AsString());
    return out;
}

TEST_F(BaseFormsFixture, ListSortsAndFiltersAsTheServer) {
    // The columns are named as in the groups table, so the window's grids and criteria work
    // unchanged; the description allows nulls here.
    exec(
        QStringLiteral("CREATE TABLE KORVA_PEC.T_LISTA (ID_GRUPO_ESPECIE NUMBER NOT NULL "
                       "PRIMARY KEY, DESCRICAO VARCHAR2(30))"));
    const char* rows[][2] = {
        {"1", "bovinos"}, {"2", "Bubalinos"}, {"3", nullptr}, {"4", "BOVINOS"}, {"5", "aves"}};
    // The values are bound, and an empty QVariant binds as null, which is how row 3 gets no
    // description.
    for (const auto& r : rows)
        conn->execute(
            QStringLiteral("INSERT INTO KORVA_PEC.T_LISTA VALUES (:ID, :D)"),
            {{QStringLiteral("ID"), QString::fromLatin1(r[0]).toDouble()},
             {QStringLiteral("D"), r[1] ? QVariant(QString::fromLatin1(r[1])) : QVariant()}});

    auto w = create<TestListWindow>(nullptr, 1);
    w->runBaseFilter = true;
    QStringList statement = groupStatement();
    // Only the table's name changes, so the statement keeps the line structure that the base
    // extends.
    statement.replaceInStrings(QStringLiteral("KORVA_PEC.GRUPO_ESPECIE"),
                               QStringLiteral("KORVA_PEC.T_LISTA"));
    w->MainTable->Close();
    w->MainTable->SetSQL(statement);
    // Given again because the new statement brings its own parameters.
    w->MainTable->ParamByName("MINIMO").SetAsFloat(1);
    w->MainTable->Open();
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    ui::MessageBoxScript script;

    QHeaderView* header = w->body.View1->View()->horizontalHeader();
    // Clicks the middle of Descrição in the view's header, which the window routes to the query's
    // sorting.
    auto clickDescription = [&] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                                 header->height() / 2));
    };
    // Capitals have lower character codes than small letters, so both B names precede aves.
    // Between BOVINOS and Bubalinos the second letter decides, again with the capital first; the
    // null ends the list.
    clickDescription();
    EXPECT_EQ(descriptions(*w->MainTable),
              (QStringList{"BOVINOS", "Bubalinos", "aves", "bovinos", "<nulo>"}));
    // The exact reverse, the null included, which moves to the front.
    clickDescription();
    EXPECT_EQ(descriptions(*w->MainTable),
              (QStringList{"<nulo>", "bovinos", "aves", "Bubalinos", "BOVINOS"}));

    struct FilterCase {
        const char* op;
        const char* value;
        QStringList expected;  // in the descending order the title click left
    };
    // The first letter's case parts bovinos from the other two. Bubalinos stands before BOVINOS
    // because the descending order still holds. The row without a description fits none of the
    // four.
    const FilterCase filters[] = {
        {"INICIADO", "b", {"bovinos"}},
        {"INICIADO", "B", {"Bubalinos", "BOVINOS"}},
        {"CONTENDO", "OVI", {"BOVINOS"}},
        {"CONTENDO", "ovi", {"bovinos"}},
    };
    for (const FilterCase& f : filters) {
        SCOPED_TRACE(std::string(f.op) + " " + f.value);
        // Each round replaces the criteria of the one before; if they added up, asking for B after
        // b would find nothing.
        testsupport::filterWith(*w->B_Filtro, {{"E", "DESCRICAO", f.op, f.value, ""}});
        EXPECT_EQ(descriptions(*w->MainTable), f.expected);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
}

}  // namespace
}  // namespace basetest
