// The three row-picking dialogs on a small table of animals: what the user
// gets back, the search and its cases, the order, ROWID, and search text
// that tries to change the statement.

#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/EmbeddedDataBase.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The order of the columns matters. The dialogs are given columns by number, counted from 1, so 1
// is ID, 2 NOME, 3 RACA and 4 PESO throughout the tests.
const QString kAnimals =
    QStringLiteral("SELECT ID, NOME, RACA, PESO FROM KORVA_PEC.PESQUISA_ANIMAL");

// Fixture with the table of animals and the helpers that drive a modal dialog from inside its own
// event loop. Each test starts with five fresh rows and creates its dialogs through dialog(),
// which leaves them to TearDown to free.
class LookupDialogTest : public testsupport::EmbeddedDataBaseTest {
protected:
    void SetUp() override {
        // A failed ASSERT inside the base's SetUp returns from that function alone. The macro
        // makes this one stop as well, instead of creating tables without a database.
        ASSERT_NO_FATAL_FAILURE(EmbeddedDataBaseTest::SetUp());
        exec(
            "CREATE TABLE KORVA_PEC.PESQUISA_ANIMAL (ID NUMBER, NOME VARCHAR2(40), RACA "
            "VARCHAR2(20), PESO NUMBER)");
        // The rows are picked for the edge cases: names in mixed, upper and lower case, a name
        // with a quote, and a null name in row 5. ANGUS and NELORE occur twice each, and within
        // both breeds the order by PESO is the reverse of the order by ID, so a sort shows.
        exec(
            "INSERT INTO KORVA_PEC.PESQUISA_ANIMAL VALUES (1, 'Boi Gordo', 'NELORE', 500), "
            "(2, 'BOI MAGRO', 'ANGUS', 420), (3, 'vaca leiteira', 'HOLANDES', 450), "
            "(4, 'O''BRIEN', 'NELORE', 350), (5, NULL, 'ANGUS', 400)");
    }
    void TearDown() override {
        // The dialogs go first, while the database their queries work on is still up.
        for (ui::Form* d : dialogs) d->Free();
        EmbeddedDataBaseTest::TearDown();
    }
    // Creates a dialog and records it for TearDown, so the test must not free it itself. It stays
    // valid after Open returns, which lets tests look at its query and open it again.
    template <class T>
    T* dialog() {
        T* d = ui::CreateForm<T>();
        dialogs.push_back(d);
        return d;
    }
    double animals() {
        return conn->scalar("SELECT COUNT(*) FROM KORVA_PEC.PESQUISA_ANIMAL").toDouble();
    }

    // Runs `open` (which shows `dlg` modally) with `drive` inside its loop.
    // A drive that leaves the dialog open fails the test and cancels it.
    static db::Value run(TCF_Pesquisa* dlg, const std::function<db::Value()>& open,
                         const std::function<void()>& drive) {
        // Queued before open(), because open() blocks until the dialog closes. The zero timer
        // fires once an event loop runs, and that is the dialog's own modal loop. With dlg as the
        // context object, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, dlg, [dlg, drive] {
            drive();
            // A failed ASSERT inside drive just returns from the lambda, with the dialog still
            // waiting for a button. Without this cancel, open() would never return and the whole
            // run would hang.
            if (dlg->InModal() && dlg->ModalResult() == ui::mrNone) {
                ADD_FAILURE() << "the dialog was left open";
                dlg->B_Cancela->Click();
            }
        });
        return open();
    }
    // A click on a column title, as the grid's header reports it.
    static void titleClick(TCF_Pesquisa* d, int section) {
        // The section counts from 0, unlike the column numbers given to Open: PESO is section 3
        // here and column 4 there.
        Q_EMIT d->DBGrid1->horizontalHeader()->sectionClicked(section);
    }
    // Reads one column over the whole result and then returns to the first row. Any position set
    // before the call is lost, so a test that wants another row must move to it afterwards.
    static QStringList column(db::Query& q, const char* name) {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) out << q.FieldByName(name).AsString();
        q.First();
        return out;
    }

    // The dialogs made by dialog(), in order of creation; TearDown frees them.
    std::vector<ui::Form*> dialogs;
};

// ---- TF_PesquisaGlobal5: searches ----

struct SearchCase {
    const char* name;
    const char* column;
    // Must match an entry of the operator list in ComboBox2 exactly, since it is selected by its
    // text.
    const char* operador;
    const char* text;
    // The enumerators index the array of radio buttons in the test below, so the two must keep the
    // same order.
    enum { Upper, Lower, Identical } mode;
    QStringList ids;  // the rows listed; one row is picked at once
};

// Joins the animal table with a SearchCase parameter. SetUp runs for each case, so no search sees
// what another one left behind.
class LookupSearchCaseTest : public LookupDialogTest,
                             public ::testing::WithParamInterface<SearchCase> {};

// Sets column, operator, case mode and text as a user would and starts the search from the menu.
// One hit makes the dialog close itself with that row's ID. With none or several it stays open,
// the rows are noted and the test cancels, so the result is null.
TEST_P(LookupSearchCaseTest, SingleHitPicksSeveralStayListed) {
    const SearchCase& c = GetParam();
    auto* d = dialog<TF_PesquisaGlobal5>();
    QStringList listed;
    const db::Value picked = run(
        d, [&] { return d->Open(kAnimals, 1, 1, 1, pgWordSearch, "ID"); },
        [&] {
            d->ComboBox1->setCurrentText(c.column);
            d->ComboBox2->setCurrentText(QString::fromUtf8(c.operador));
            QRadioButton* modes[] = {d->RadioMaiuscula, d->RadioMinuscula, d->RadioIdentico};
            modes[c.mode]->setChecked(true);
            d->Word_Search->setText(QString::fromUtf8(c.text));
            d->Localizar1->Click();
            if (d->ModalResult() == ui::mrOk) return;  // the single hit closed it
            listed = column(*d->Query, "ID");
            // column() has gone back to the first row, so the record number is 1, or 0 when
            // nothing was found.
            EXPECT_EQ(d->Query->RecNo(), listed.isEmpty() ? 0 : 1);
            d->B_Cancela->Click();
        });
    // A case with no expected rows takes the else branch too: the result is null and the list read
    // from the dialog must be empty.
    if (c.ids.size() == 1) {
        EXPECT_EQ(picked.toDouble(), c.ids.first().toDouble());
    } else {
        EXPECT_TRUE(db::isNull(picked));
        EXPECT_EQ(listed, c.ids);
    }
    EXPECT_FALSE(d->Query->Active());
}

// In UpperContains, "boi" becomes BOI and is found in both "Boi Gordo" and "BOI MAGRO", rows 1 and
// 2, while the identical "boi gordo" finds nothing. The empty text leaves out row 5, because LIKE
// never matches a null name. The hostile texts are looked for as plain text and match no row. The
// lambda at the end turns each case name into a test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupSearchCaseTest,
    ::testing::Values(
        SearchCase{"UpperContains", "NOME", "Contendo", "boi", SearchCase::Upper, {"1", "2"}},
        SearchCase{"UpperStarts", "NOME", "Iniciado", "vaca", SearchCase::Upper, {"3"}},
        SearchCase{"LowerEnds", "NOME", "Finalizado", "MAGRO", SearchCase::Lower, {"2"}},
        SearchCase{"IdenticalEqual", "NOME", "=", "Boi Gordo", SearchCase::Identical, {"1"}},
        SearchCase{"IdenticalEqualOtherCase", "NOME", "=", "boi gordo", SearchCase::Identical, {}},
        SearchCase{"NumberAsText", "ID", ">=", "3", SearchCase::Identical, {"3", "4", "5"}},
        SearchCase{"EmptyTextContainsNonNull",
                   "NOME",
                   "Contendo",
                   "",
                   SearchCase::Upper,
                   {"1", "2", "3", "4"}},
        SearchCase{"QuoteFoundLiterally", "NOME", "=", "o'brien", SearchCase::Upper, {"4"}},
        SearchCase{"HostileOr", "NOME", "=", "x' OR '1'='1", SearchCase::Upper, {}},
        SearchCase{"HostileComment", "RACA", "Contendo", "%') OR 1=1 --", SearchCase::Upper, {}},
        SearchCase{"NothingFound", "RACA", "=", "GIR", SearchCase::Upper, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Opens with column 2 and operator 4, which are NOME and "=". The search text travels as the value
// of a parameter, so it must not show up in the statement, and the table must still have its five
// rows.
TEST_F(LookupDialogTest, HostileTextLeavesTheStatementAndTheTableAlone) {
    auto* d = dialog<TF_PesquisaGlobal5>();
    QStringList sql;
    run(
        d, [&] { return d->Open(kAnimals, 1, 2, 4, pgWordSearch, QString()); },
        [&] {
            d->Word_Search->setText("'); DELETE FROM KORVA_PEC.PESQUISA_ANIMAL; --");
            d->B_Localiza->Click();
            sql = d->Query->SQL();
            EXPECT_TRUE(d->Query->IsEmpty());
            d->B_Cancela->Click();
        });
    // The first three lines wrap the caller's SELECT as a subquery, so the condition can name its
    // columns whatever that SELECT contains. The two comment lines mark where condition and order
    // go; nothing follows the second one because no order was asked for.
    EXPECT_EQ(sql,
              (QStringList{"SELECT * FROM (", kAnimals, ")", "/* Clausula WHERE */",
                           "WHERE Upper(\"NOME\") = :PESQUISA_VALOR ", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(animals(), 5);
}

// Alternates searches and title clicks to show that each rebuilds the statement without dropping
// the other's part.
TEST_F(LookupDialogTest, SearchAndTitleClickKeepEachOther) {
    auto* d = dialog<TF_PesquisaGlobal5>();
    run(
        d, [&] { return d->Open(kAnimals, 1, 3, 4, pgWordSearch, QString()); },
        [&] {
            d->Word_Search->setText("angus");  // RACA = 'ANGUS'
            d->B_Localiza->Click();
            EXPECT_EQ(column(*d->Query, "ID"), (QStringList{"2", "5"}));
            // ANGUS has row 2 with 420 and row 5 with 400, so sorting by PESO turns 2, 5 into 5,
            // 2.
            titleClick(d, 3);  // PESO
            EXPECT_EQ(column(*d->Query, "ID"), (QStringList{"5", "2"}));
            // The order by PESO outlives the new search: row 4 with 350 comes before row 1 with
            // 500.
            d->Word_Search->setText("nelore");
            d->B_Localiza->Click();
            EXPECT_EQ(column(*d->Query, "ID"), (QStringList{"4", "1"}));
            titleClick(d, 0);
            d->B_Cancela->Click();
        });
    // mid(3) skips the three lines that wrap the SELECT. What remains holds the last search and
    // the last title clicked, so ID has replaced PESO and was not added to it.
    EXPECT_EQ(d->Query->SQL().mid(3),
              (QStringList{"/* Clausula WHERE */", "WHERE Upper(\"RACA\") = :PESQUISA_VALOR ",
                           "/* Clausula ORDER BY */", "ORDER BY \"ID\""}));
}

TEST_F(LookupDialogTest, EnterRunsTheSearchInTheBoxAndPicksInTheGrid) {
    auto* d = dialog<TF_PesquisaGlobal5>();
    const db::Value picked = run(
        d, [&] { return d->Open(kAnimals, 2, 3, 4, pgWordSearch, "ID"); },
        [&] {
            // Focus and key events need an active window. If this fails, the lambda returns here
            // and run() cancels the dialog.
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            EXPECT_EQ(QApplication::focusWidget(), d->Word_Search);
            QTest::keyClicks(d->Word_Search, "nelore");
            QTest::keyClick(d->Word_Search, Qt::Key_Return);
            // Two rows: the dialog stays, on the first one, the focus in the box.
            EXPECT_EQ(d->ModalResult(), ui::mrNone);
            EXPECT_EQ(d->Query->RecordCount(), 2);
            EXPECT_EQ(QApplication::focusWidget(), d->Word_Search);
            // Return has two meanings, depending on the focus: in the box it searches, in the grid
            // it picks the current row. The search left rows 1 and 4, so Next moves to row 4, and
            // result column 2 gives its name.
            d->DBGrid1->setFocus();
            d->Query->Next();
            QTest::keyClick(d->DBGrid1, Qt::Key_Return);
        });
    EXPECT_EQ(picked.toString(), "O'BRIEN");
}

// Uses one dialog for both styles, so the second opening also shows that what the single style hid
// and disabled comes back.
TEST_F(LookupDialogTest, SearchButtonFollowsTheBoxAndSingleStyleHasNoSearch) {
    auto* d = dialog<TF_PesquisaGlobal5>();
    run(
        d, [&] { return d->Open(kAnimals, 1, 1, 1, pgSingle, QString()); },
        [&] {
            EXPECT_FALSE(d->Panel1->isVisible());
            EXPECT_FALSE(d->B_Localiza->isVisible());
            EXPECT_FALSE(d->Pesquisar1->Enabled());
            EXPECT_EQ(d->Query->RecordCount(), 5);
            d->B_OK->Click();
        });
    run(
        d, [&] { return d->Open(kAnimals, 1, 1, 1, pgWordSearch, QString()); },
        [&] {
            EXPECT_TRUE(d->Panel1->isVisible());
            EXPECT_TRUE(d->Pesquisar1->Enabled());
            // The button follows the text as it changes, with no search or focus change in
            // between.
            d->Word_Search->clear();
            EXPECT_FALSE(d->B_Localiza->isEnabled());
            d->Word_Search->setText("x");
            EXPECT_TRUE(d->B_Localiza->isEnabled());
            d->B_Cancela->Click();
        });
}

TEST_F(LookupDialogTest, RowidHiddenInVariantFiveShownInVariantTwo) {
    const QString sql = "SELECT ROWID, NOME, ID FROM KORVA_PEC.PESQUISA_ANIMAL";
    auto* five = dialog<TF_PesquisaGlobal5>();
    run(
        five, [&] { return five->Open(sql, 3, 2, 1, pgWordSearch, "ID"); },
        [&] {
            // The grid's column numbers still include the hidden ROWID, so NOME is section 1,
            // while the list of search columns leaves it out and has two entries.
            EXPECT_TRUE(five->DBGrid1->isColumnHidden(0));
            EXPECT_FALSE(five->DBGrid1->isColumnHidden(1));
            EXPECT_EQ(five->ComboBox1->count(), 2);
            EXPECT_EQ(five->ComboBox1->findText("ROWID"), -1);
            // DefaultField counted ROWID in: item 2 is NOME.
            EXPECT_EQ(five->ComboBox1->currentText(), "NOME");
            // Sorting reopens the query with a new statement, after which ROWID must be hidden
            // again.
            titleClick(five, 1);
            EXPECT_TRUE(five->DBGrid1->isColumnHidden(0));
            five->B_Cancela->Click();
        });
    auto* two = dialog<TF_PesquisaGlobal2>();
    // Column 1 means ROWID here, because this variant neither hides it nor drops it from the list.
    run(
        two, [&] { return two->Open(sql, 3, 1, 1, pgWordSearch); },
        [&] {
            EXPECT_FALSE(two->DBGrid1->isColumnHidden(0));
            EXPECT_EQ(two->ComboBox1->count(), 3);
            EXPECT_EQ(two->ComboBox1->currentText(), "ROWID");
            two->B_Cancela->Click();
        });
}

// ---- TF_PesquisaGlobal2 ----

TEST_F(LookupDialogTest, VariantTwoNeverPicksByItselfAndRemembersItsChoices) {
    auto* d = dialog<TF_PesquisaGlobal2>();
    EXPECT_EQ(d->ComboBox2->itemText(0), "Contendo");
    const db::Value picked = run(
        d, [&] { return d->Open(kAnimals, 2, 2, 1, pgWordSearch); },
        [&] {
            // In lower case mode LEITE is compared as "leite", which "vaca leiteira" contains.
            // That is a single hit, on which the variant five dialog would have closed itself.
            d->RadioMinuscula->setChecked(true);
            d->Word_Search->setText("LEITE");
            d->Localizar1->Click();
            EXPECT_EQ(d->ModalResult(), ui::mrNone);  // one row, still open
            EXPECT_EQ(d->Query->RecordCount(), 1);
            d->B_OK->Click();
        });
    EXPECT_EQ(picked.toString(), "vaca leiteira");
    // The next use offers the same text and mode; the column and operator are the defaults again.
    run(
        d, [&] { return d->Open(kAnimals, 2, 3, 2, pgWordSearch); },
        [&] {
            EXPECT_EQ(d->Word_Search->text(), "LEITE");
            EXPECT_TRUE(d->RadioMinuscula->isChecked());
            EXPECT_EQ(d->ComboBox1->currentText(), "RACA");
            EXPECT_EQ(d->ComboBox2->currentText(), "Iniciado");
            EXPECT_EQ(d->Query->RecordCount(), 5);  // a fresh statement
            d->B_Cancela->Click();
        });
}

TEST_F(LookupDialogTest, SearchWithoutAColumnKeepsTheRowsAndSaysWhy) {
    auto* d = dialog<TF_PesquisaGlobal2>();
    // Has to exist before the dialog runs: it records the message boxes shown, and the test reads
    // them from shown() at the end.
    ui::MessageBoxScript script;
    const db::Value picked = run(
        d, [&] { return d->Open(kAnimals, 1, 1, 4, pgWordSearch); },
        [&] {
            // Index -1 clears the selection. The search must then stop at the message and leave
            // the open query as it was, which the five rows and the pick of the last one show.
            d->ComboBox1->setCurrentIndex(-1);  // no column chosen
            d->B_Pesquisa->Click();
            EXPECT_EQ(d->Query->RecordCount(), 5);
            d->Query->Last();
            d->B_OK->Click();
        });
    EXPECT_EQ(picked.toDouble(), 5);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "Escolha uma coluna da consulta para pesquisar.");
}

// ---- TF_PesquisaGlobal ----

TEST_F(LookupDialogTest, OlderDialogSearchesItsParameterAndKeepsResults) {
    auto* d = dialog<TF_PesquisaGlobal>();
    // This dialog takes no statement in Open(), so the caller fills Query and the options first.
    // The statement carries its own :WordSearch parameter, which the dialog gives a value from the
    // search box. The query is closed before its SQL changes, as it may still be open from an
    // earlier use.
    const auto prepare = [&] {
        d->Query->Close();
        d->Query->SetSQL(kAnimals + " WHERE UPPER(NOME) LIKE :WordSearch");
        d->ResultField = 2;
        d->WordSearch = true;
    };
    prepare();
    const db::Value picked = run(
        d, [&] { return d->Open(); },
        [&] {
            EXPECT_TRUE(d->Panel1->isVisible());
            EXPECT_EQ(d->Query->RecordCount(), 4);  // empty text: every non-null name
            d->RadioIniciado->setChecked(true);
            d->Word_Search->setText(" boi ");
            d->Pesquisar2->Click();
            // The text is trimmed, put in upper case and, for "Iniciado", given a trailing %, so "
            // boi " becomes BOI%. The statement matches this by applying UPPER to NOME.
            EXPECT_EQ(d->Query->ParamByName("WordSearch").Value().toString(), "BOI%");
            EXPECT_EQ(column(*d->Query, "ID"), (QStringList{"1", "2"}));
            // column() has returned to the first row, so the move to row 2 must come after it.
            d->Query->Last();
            d->B_OK->Click();
        });
    EXPECT_EQ(picked.toString(), "BOI MAGRO");
    // GetResults counts columns from 1 and gives the other values of the picked row once the
    // dialog has closed.
    EXPECT_EQ(d->GetResults(1).toDouble(), 2);
    EXPECT_EQ(d->GetResults(3).toString(), "ANGUS");

    prepare();
    const db::Value cancelled = run(
        d, [&] { return d->Open(); },
        [&] {
            EXPECT_TRUE(d->Word_Search->text().isEmpty());  // emptied at every show
            d->Cancela1->Click();
        });
    EXPECT_TRUE(db::isNull(cancelled));
    // Cancelling returns null but leaves the values of the previous pick in place, so a caller
    // must look at the result of Open() before using GetResults. Column 5 throws because the
    // statement has four columns.
    EXPECT_EQ(d->GetResults(2).toString(), "BOI MAGRO");
    EXPECT_THROW(d->GetResults(5), db::Error);
}

// The first part clicks the same title three times, the second uses a statement the dialog cannot
// sort.
TEST_F(LookupDialogTest, OlderDialogTitleClickAlternatesAndSurvivesABadStatement) {
    auto* d = dialog<TF_PesquisaGlobal>();
    d->Query->SetSQL(kAnimals + " WHERE RACA LIKE :WordSearch");
    d->WordSearch = true;
    run(
        d, [&] { return d->Open(); },
        [&] {
            // Ascending, descending, ascending again. All five rows appear because the empty text
            // gives the pattern %% and RACA is filled in every row.
            const QStringList expected[] = {
                {"1", "2", "3", "4", "5"}, {"5", "4", "3", "2", "1"}, {"1", "2", "3", "4", "5"}};
            for (const QStringList& ids : expected) {
                titleClick(d, 0);
                EXPECT_EQ(column(*d->Query, "ID"), ids);
            }
            // Sorting changes the statement, and the parameter's value must survive that, or the
            // reopened query would list other rows.
            EXPECT_EQ(d->Query->ParamByName("WordSearch").Value().toString(), "%%");
            d->B_Cancela->Click();
        });

    // "where" inside a name: the cut statement does not open.
    const QString odd = "SELECT ID AS NOWHERE_ID, NOME FROM KORVA_PEC.PESQUISA_ANIMAL";
    d->Query->Close();
    d->Query->SetSQL(odd);
    // Set back because the same dialog was just used with a search; this statement has no
    // :WordSearch parameter to fill.
    d->WordSearch = false;
    ui::MessageBoxScript script;
    run(
        d, [&] { return d->Open(); },
        [&] {
            EXPECT_FALSE(d->Panel1->isVisible());
            EXPECT_FALSE(d->Pesquisar1->Enabled());
            // The sorted statement fails to open, so the dialog reports the error and goes back to
            // the one it had: the query is active again with all five rows, and its SQL is the
            // caller's line unchanged.
            titleClick(d, 1);
            EXPECT_TRUE(d->Query->Active());
            EXPECT_EQ(d->Query->RecordCount(), 5);
            d->B_Cancela->Click();
        });
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, "Erro no filtro!");
    EXPECT_EQ(script.shown()[0].type, ui::mtError);
    EXPECT_EQ(d->Query->SQL(), QStringList{odd});
}

TEST_F(LookupDialogTest, CancelReturnsNullInEveryVariant) {
    auto* five = dialog<TF_PesquisaGlobal5>();
    auto* two = dialog<TF_PesquisaGlobal2>();
    auto* one = dialog<TF_PesquisaGlobal>();
    one->Query->SetSQL(kAnimals);
    // The three Open methods take different arguments, so each call is wrapped in a function
    // without any, and the loop can treat the dialogs through their common base.
    const std::pair<TCF_Pesquisa*, std::function<db::Value()>> cases[] = {
        {five, [&] { return five->Open(kAnimals, 1, 1, 1, pgWordSearch, "ID"); }},
        {two, [&] { return two->Open(kAnimals, 1, 1, 1, pgSingle); }},
        {one, [&] { return one->Open(); }},
    };
    for (const auto& [dlg, open] : cases) {
        EXPECT_TRUE(db::isNull(run(dlg, open, [dlg] { dlg->Cancela1->Click(); })));
        // The query must be closed after a cancel too, not just after a pick.
        EXPECT_FALSE(dlg->Query->Active());
    }
}

}  // namespace
