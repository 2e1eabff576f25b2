// The bulletin list window on a demo database: listing, the "&Gerar" rule,
// generation, the grouping box and deletion with all of a bulletin's rows.

#include "bulletin_fixture.h"

#include "platform/ui/DBLookupComboBox.h"
#include "printing/FiscalModel.h"

#include <QApplication>

namespace {

// Counts company 1's bulletins of one day straight from the database, so the window's list is
// checked against a figure it had no part in. `kindRule` is pasted into the SQL as a whole
// condition, such as "1 = 1" for every kind, while the day is bound as midnight because DATA is
// compared for equality.
double bulletinsOf(BulletinWindowTest& t, const QDate& day, const char* kindRule) {
    return t.count(QString("SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 "
                           "AND DATA = :D AND %1")
                       .arg(kindRule),
                   {{"D", QDateTime(day, QTime(0, 0))}});
}

// Sets both dates before the search click, since typing a date does not refresh the list. The list
// also follows `RadioGroup1`, so a test that wants another kind sets it before calling this.
void listPeriod(TF_BoletimAbate* w, const QDate& first, const QDate& last) {
    w->DorvikDateTimeEdit1->SetDate(first);
    w->DorvikDateTimeEdit2->SetDate(last);
    w->B_Localiza->Click();
}

TEST_F(BulletinWindowTest, OpensOnTheServersDayTheCurrentCompanyAndOwnSlaughter) {
    show();
    EXPECT_EQ(window->DorvikDateTimeEdit1->Date(), yesterday());
    EXPECT_EQ(window->DorvikDateTimeEdit2->Date(), yesterday());
    EXPECT_EQ(window->DBLookupComboBox1->KeyValue().toDouble(), 1.0);
    EXPECT_EQ(window->RadioGroup1->ItemIndex(), 0);
    const double own = bulletinsOf(*this, yesterday(), "NVL(TIPO_ABATE,'P') = 'P'");
    // Without a row on that day the count below would also match for a list that found nothing.
    ASSERT_GT(own, 0);
    EXPECT_EQ(window->MainTable->RecordCount(), own);
    // The last five characters are the slash and a four-digit year: a number ending in "/2024"
    // gives "/2024".
    EXPECT_EQ(window->MainTable->FieldByName("NUMERO_ANO").AsString().right(5),
              "/" + QString::number(yesterday().year()));
    // The demo generated that day per species group: the box is locked on it.
    QApplication::processEvents();
    EXPECT_TRUE(window->ChkBxGerarPorGrupoEspecie->Checked());
    EXPECT_FALSE(window->ChkBxGerarPorGrupoEspecie->isEnabled());
}

TEST_F(BulletinWindowTest, KindOfSlaughterChoosesTheRows) {
    show();
    // Each item of the radio group is paired with the SQL condition it must stand for. NVL makes a
    // bulletin without a kind count as 'P', so item 0 lists it, item 1 leaves it out and item 2
    // takes everything.
    struct Case {
        int item;
        const char* rule;
    } cases[] = {{0, "NVL(TIPO_ABATE,'P') = 'P'"}, {1, "TIPO_ABATE = 'T'"}, {2, "1 = 1"}};
    // The oldest demo days hold bulletins without a kind: "Próprio" and "Todos" list them.
    const QDate oldest = today().addDays(-3);
    for (const Case& c : cases) {
        window->RadioGroup1->SetItemIndex(c.item);
        listPeriod(window, oldest, yesterday());
        // The count is summed day by day with both ends included, as the window's period includes
        // its first and last day.
        double expected = 0;
        for (QDate d = oldest; d <= yesterday(); d = d.addDays(1))
            expected += bulletinsOf(*this, d, c.rule);
        EXPECT_EQ(window->MainTable->RecordCount(), expected) << c.item;
    }
    // Shows that the null kind was really met above; with no such row, a plain TIPO_ABATE = 'P'
    // would give the same counts.
    EXPECT_GT(bulletinsOf(*this, oldest, "TIPO_ABATE IS NULL"), 0);
}

TEST_F(BulletinWindowTest, GerarOnlyForOneDayWithAnEmptyList) {
    show();
    EXPECT_FALSE(window->B_Novo->isEnabled());  // the day has its bulletins

    listPeriod(window, today(), today());
    EXPECT_TRUE(window->MainTable->IsEmpty());
    EXPECT_TRUE(window->B_Novo->isEnabled());

    listPeriod(window, today(), today().addDays(1));
    EXPECT_FALSE(window->B_Novo->isEnabled());  // a period of two days

    // Brings back an empty one-day list, the state the next steps start from. The dates then move
    // with no search, so the list still holds today's empty result while the button follows the
    // dates.
    listPeriod(window, today(), today());
    // Another single day typed in, list not refreshed: still allowed, and
    // generating then works on the new first date.
    window->DorvikDateTimeEdit1->SetDate(today().addDays(5));
    // Between the two calls the first date lies after the last one, so the button is checked only
    // once both agree.
    window->DorvikDateTimeEdit2->SetDate(today().addDays(5));
    EXPECT_TRUE(window->B_Novo->isEnabled());
    // Moving the end date alone makes it two days, and the button must go off at once, without a
    // search.
    window->DorvikDateTimeEdit2->SetDate(today().addDays(6));
    EXPECT_FALSE(window->B_Novo->isEnabled());
}

TEST_F(BulletinWindowTest, GeneratingWithTodosCreatesThirdPartyBulletins) {
    show();
    // The choice made here also decides what is generated: under item 2 the bulletins made are of
    // kind 'T', whereas the default item 0 makes kind 'P'.
    window->RadioGroup1->SetItemIndex(2);
    listPeriod(window, today(), today());
    ASSERT_TRUE(window->B_Novo->isEnabled());
    // The script has to exist before the click, because it is what takes the message box that
    // generation shows.
    ui::MessageBoxScript script;
    window->B_Novo->Click();
    const double thirdParty = bulletinsOf(*this, today(), "TIPO_ABATE = 'T'");
    EXPECT_GT(thirdParty, 0);
    // The clerk is told how many were made, and which.
    ASSERT_EQ(thirdParty, 1);
    // Here `count` fetches a value, not a count: the query selects NUMERO. It relies on the check
    // above that exactly one third-party bulletin exists, as does the singular wording expected
    // next.
    const QString made = printing::bulletinName(
        count("SELECT NUMERO FROM KORVA_PEC.BOLETIM_ABATE WHERE DATA = :D AND TIPO_ABATE = 'T'",
              {{"D", QDateTime(today(), QTime(0, 0))}}),
        today().year());
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("1 boletim gerado: %1.").arg(made)});
    EXPECT_EQ(bulletinsOf(*this, today(), "NVL(TIPO_ABATE,'P') = 'P'"), 0);
    EXPECT_EQ(window->MainTable->RecordCount(), thirdParty);  // listed at once
    EXPECT_FALSE(window->B_Novo->isEnabled());
}

// Per species group, a day makes one bulletin a group: the message names
// each, in the list's order.
TEST_F(BulletinWindowTest, GeneratingNamesTheBulletinsMade) {
    show();
    listPeriod(window, today(), today());
    ASSERT_TRUE(window->ChkBxGerarPorGrupoEspecie->isEnabled());
    // Ticked after the search, since it is the empty list that unlocks the box.
    window->ChkBxGerarPorGrupoEspecie->SetChecked(true);
    ui::MessageBoxScript script;
    window->B_Novo->Click();
    QStringList names;
    // Walks the list as generation left it, with no new search, so it must already show the new
    // bulletins in the order the message uses.
    for (window->MainTable->First(); !window->MainTable->Eof(); window->MainTable->Next())
        names << window->MainTable->FieldByName("NUMERO_ANO").AsString().trimmed();
    // The plural text with "e" before the last name needs at least two bulletins.
    ASSERT_GE(names.size(), 2);
    // `takeLast` also shortens the list, hence the + 1 in the total. With A, B and C, `names`
    // keeps A and B, and the text becomes "3 boletins gerados: A, B e C."
    const QString last = names.takeLast();
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("%1 boletins gerados: %2 e %3.")
                                              .arg(names.size() + 1)
                                              .arg(names.join(", "), last)});
}

TEST_F(BulletinWindowTest, GeneratingFollowsTheGroupingBox) {
    show();
    listPeriod(window, today(), today());
    ASSERT_TRUE(window->ChkBxGerarPorGrupoEspecie->isEnabled());  // empty list unlocks it
    window->ChkBxGerarPorGrupoEspecie->SetChecked(false);
    ui::MessageBoxScript script;
    window->B_Novo->Click();
    EXPECT_EQ(window->MainTable->RecordCount(), 1);  // all groups together
    EXPECT_EQ(script.texts(),
              QStringList{QStringLiteral("1 boletim gerado: %1.")
                              .arg(printing::bulletinName(
                                  window->MainTable->FieldByName("NUMERO").AsFloat(),
                                  window->MainTable->FieldByName("ANO").AsFloat()))});
    // The box's state is recorded in the bulletin itself, 0 for unticked; that value later decides
    // how the box looks when the bulletin is current.
    EXPECT_EQ(window->MainTable->FieldByName("AGRUPADO_GRUPO_ESPECIE").AsFloat(), 0);
    EXPECT_EQ(window->MainTable->FieldByName("TIPO_ABATE").AsString(), "P");
}

TEST_F(BulletinWindowTest, GroupingBoxFollowsTheCurrentBulletin) {
    const QDateTime day(yesterday(), QTime(0, 0));
    // Picks one own-slaughter bulletin by its lowest id, so every case below changes and returns
    // to the same row.
    const double first = suite.connection()
                             .scalar(
                                 "SELECT MIN(ID_BOLETIM_ABATE) FROM KORVA_PEC.BOLETIM_ABATE "
                                 "WHERE CODIGO_EMPRESA = 1 AND DATA = :D AND TIPO_ABATE = 'P'",
                                 {{"D", day}})
                             .toDouble();
    suite.connection().execute(
        "UPDATE KORVA_PEC.BOLETIM_ABATE SET AGRUPADO_GRUPO_ESPECIE = 0 WHERE ID_BOLETIM_ABATE = :I",
        {{"I", first}});
    show();
    window->RadioGroup1->SetItemIndex(2);  // own and third-party: more than one row
    window->B_Localiza->Click();
    ASSERT_GE(window->MainTable->RecordCount(), 2);
    // A recorded flag sets the box and locks it: 0 clears a ticked box, 1 ticks a cleared one. A
    // null flag leaves the tick as it was and unlocks the box, hence its two cases. 7 counts as
    // recorded too, so the box is locked, and it stays unticked.
    struct Case {
        QVariant flag;  // null: not recorded
        bool checkedBefore;
        bool checkedAfter;
        bool enabledAfter;
    } cases[] = {{0.0, true, false, false},
                 {1.0, false, true, false},
                 {QVariant(), true, true, true},
                 {QVariant(), false, false, true},
                 {7.0, false, false, false}};
    for (const Case& c : cases) {
        suite.connection().execute(
            "UPDATE KORVA_PEC.BOLETIM_ABATE SET AGRUPADO_GRUPO_ESPECIE = :F WHERE ID_BOLETIM_ABATE "
            "= :I",
            {{"F", c.flag}, {"I", first}});
        // The flag was changed directly in the database, so the list has to be read again before
        // it can show it.
        window->B_Localiza->Click();
        window->MainTable->Last();  // every move applies the rule: set the box after it
        window->ChkBxGerarPorGrupoEspecie->SetChecked(c.checkedBefore);
        // Disabled by hand so that the null cases pass only if the move to the bulletin really
        // enables the box again.
        window->ChkBxGerarPorGrupoEspecie->SetEnabled(false);
        ASSERT_TRUE(window->MainTable->Locate("ID_BOLETIM_ABATE", first));
        EXPECT_EQ(window->ChkBxGerarPorGrupoEspecie->Checked(), c.checkedAfter)
            << c.flag.toString().toStdString();
        EXPECT_EQ(window->ChkBxGerarPorGrupoEspecie->isEnabled(), c.enabledAfter)
            << c.flag.toString().toStdString();
    }
}

// Rows of every kind that belong to the current bulletin.
double addDependentRows(TempSuiteDatabase& suite, double id) {
    db::Connection& c = suite.connection();
    // One row goes into each of three tables, with keys drawn from sequences, so calling this
    // twice for the same bulletin adds rows instead of clashing.
    c.execute(
        "INSERT INTO KORVA_PEC.REL_BOLETIM_ABATE (ID_REL_BOLETIM_ABATE, ID_BOLETIM_ABATE, "
        "LOCALIDADE_UF, DESCRICAO_ESPECIE_GRUPO, DESCRICAO_ESPECIE_GADO, QUANTIDADE, "
        "VALOR_UNITARIO, "
        "VALOR_TOTAL, PESO, VALOR_CREDITO) VALUES (KORVA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL, :I, "
        "'DE', "
        "'BOVINOS', 'BOI', 10, 100, 1000, 2600, 0)",
        {{"I", id}});
    c.execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO (ID_BOLETIM_ABATE_CERTIFICADO, "
        "ID_BOLETIM_ABATE, NUMERO_CERTIFICADO, UF, VALOR_CREDITO, TIPO) VALUES "
        "(KORVA_PEC.SQ_BOLETIM_ABATE_CERTIFICADO.NEXTVAL, :I, 'C-1', 'MS', 12.5, 1)",
        {{"I", id}});
    c.execute(
        "INSERT INTO KORVA_PEC.REL_DEMONSTRATIVO_ICMS (ID_REL_DEMONSTRATIVO_ICMS, "
        "ID_BOLETIM_ABATE, "
        "DATA_ICMS, ESPECIE_ICMS, SERIE_ICMS, DOCUMENTO_ICMS, CIDADE_ICMS, UF, BASE_CALCULO, "
        "ALIQUOTA_ICMS, ICMS_PAGO, NUMERO_NFE, SERIE, VALOR_OPERACAO, ICMS_INCIDENTE, "
        "CONTA_GRAFICA) "
        "VALUES (KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS.NEXTVAL, :I, SYSDATE, 'GNRE', '1', '123', "
        "'CAMPO GRANDE', 'MS', 1000, 12, 120, 55, '1', 1000, 120, 120)",
        {{"I", id}});
    // Handing the id back lets a caller read it from the current row and add the rows in one
    // expression.
    return id;
}

// Adds up the header and its rows in the three dependent tables: 1 + 3 = 4 after one
// `addDependentRows` on a bulletin that had none, and 0 once everything is gone. The table name
// goes in as text because a bound parameter cannot stand for one.
double rowsOf(BulletinWindowTest& t, double id) {
    double n = 0;
    for (const char* table : {"BOLETIM_ABATE", "REL_BOLETIM_ABATE", "BOLETIM_ABATE_CERTIFICADO",
                              "REL_DEMONSTRATIVO_ICMS"})
        n += t.count(
            QString("SELECT COUNT(*) FROM KORVA_PEC.%1 WHERE ID_BOLETIM_ABATE = :I").arg(table),
            {{"I", id}});
    return n;
}

TEST_F(BulletinWindowTest, DeleteAsksAndRemovesTheBulletinWithAllItsRows) {
    show();
    const double id =
        addDependentRows(suite, window->MainTable->FieldByName("ID_BOLETIM_ABATE").AsFloat());
    const int listed = window->MainTable->RecordCount();
    // Exactly 4 means the bulletin had no dependent rows before, so the later 0 accounts for all
    // of them.
    ASSERT_EQ(rowsOf(*this, id), 4);
    const QString asked = deleteQuestion();
    {
        // Each answer has its own block, so this script is gone before the next one takes over the
        // message boxes.
        ui::MessageBoxScript script{ui::mrNo};
        window->B_Exclui->Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, asked);
        EXPECT_EQ(script.shown()[0].caption, QString::fromUtf8("Atenção"));
        EXPECT_EQ(script.shown()[0].buttons, ui::mbYesNo);
    }
    EXPECT_EQ(rowsOf(*this, id), 4);
    {
        ui::MessageBoxScript script{ui::mrYes};
        window->B_Exclui->Click();
    }
    EXPECT_EQ(rowsOf(*this, id), 0);
    EXPECT_EQ(window->MainTable->RecordCount(), listed - 1);
}

// Another table still refers to the bulletin, so the header cannot go: the
// database refuses it when the header is deleted, or (a deferred reference)
// only at the commit, after the list's change was applied.
TEST_F(BulletinWindowTest, AFailingHeaderDeleteLeavesEveryRowInPlace) {
    for (const char* when : {"", " DEFERRABLE INITIALLY DEFERRED"}) {
        SCOPED_TRACE(*when ? "at the commit" : "at the delete");
        show();
        window->B_Localiza->Click();
        const double id =
            addDependentRows(suite, window->MainTable->FieldByName("ID_BOLETIM_ABATE").AsFloat());
        // The reference has no ON DELETE action, so the one row inserted below is enough to block
        // the header's delete.
        suite.connection().execute(
            QStringLiteral("CREATE TABLE KORVA_PEC.VINCULO_TESTE (ID_BOLETIM_ABATE NUMBER "
                           "REFERENCES BOLETIM_ABATE (ID_BOLETIM_ABATE)%1)")
                .arg(QLatin1String(when)));
        suite.connection().execute("INSERT INTO KORVA_PEC.VINCULO_TESTE VALUES (:I)", {{"I", id}});
        const int listed = window->MainTable->RecordCount();
        // Measured, not assumed to be 4: the refused delete leaves the added rows behind, so a
        // second pass on the same bulletin starts from 1 + 6 = 7.
        const int rows = rowsOf(*this, id);

        ui::MessageBoxScript script{ui::mrYes};
        window->B_Exclui->Click();
        ASSERT_EQ(script.shown().size(), 2u);  // the question, then the database's error
        EXPECT_TRUE(script.shown()[1].text.contains("FOREIGN KEY", Qt::CaseInsensitive))
            << script.shown()[1].text.toStdString();
        // The full sum must match, so the dependent rows have to survive along with the header.
        EXPECT_EQ(rowsOf(*this, id), rows);
        EXPECT_EQ(window->MainTable->RecordCount(), listed);
        EXPECT_FALSE(window->MainTable->UpdatesPending());
        EXPECT_FALSE(suite.connection().backend().inTransaction());

        // Nothing of the refused delete waits to be written by a later apply.
        window->MainTable->ApplyUpdates();
        EXPECT_EQ(rowsOf(*this, id), rows);
        // Frees the bulletin again and lets the next pass create the table under the same name.
        suite.connection().execute("DROP TABLE KORVA_PEC.VINCULO_TESTE");
    }
}

TEST_F(BulletinWindowTest, DeletingTheLastBulletinDisablesTheRowButtons) {
    show();
    window->RadioGroup1->SetItemIndex(1);
    window->B_Localiza->Click();
    ui::MessageBoxScript script;
    while (!window->MainTable->IsEmpty()) {
        // One answer is queued for each click, as every deletion asks again. The loop ends only
        // because each confirmed delete takes a row off the list.
        script.Answer(ui::mrYes);
        window->B_Exclui->Click();
    }
    EXPECT_FALSE(window->B_Altera->isEnabled());
    EXPECT_FALSE(window->B_Exclui->isEnabled());
    EXPECT_FALSE(window->B_Print->isEnabled());
    EXPECT_TRUE(window->B_Filtro->isEnabled());
}

// Runs the same fixture under the viewer's login; a class of its own is needed because the fixture
// takes the user in its constructor.
class BulletinWindowViewerTest : public BulletinWindowTest {
protected:
    BulletinWindowViewerTest() : BulletinWindowTest(suitedb::kDemoViewer) {}
};

TEST_F(BulletinWindowViewerTest, NoInsertRightNoGeneration) {
    show();
    EXPECT_FALSE(window->B_Exclui->isEnabled());  // no delete right, rows listed
    EXPECT_TRUE(window->B_Altera->isEnabled());
    // For a user with the insert right an empty single day enables the button, so here only the
    // missing right can keep it off.
    listPeriod(window, today(), today());
    EXPECT_TRUE(window->MainTable->IsEmpty());
    EXPECT_FALSE(window->B_Novo->isEnabled());
}

TEST_F(BulletinWindowTest, SortingByATitleKeepsTheChoices) {
    show();
    const int listed = window->MainTable->RecordCount();
    window->CliqueTitulo(window->DBGrid1->Column(0));
    EXPECT_EQ(window->MainTable->RecordCount(), listed);
    EXPECT_EQ(window->MainTable->SQL().last(), "ORDER BY \"NUMERO_ANO\"");
    // Starts as a null string, which compares no greater than any text, so the first row passes.
    // The comparison is by text, not by number.
    QString previous;
    for (window->MainTable->First(); !window->MainTable->Eof(); window->MainTable->Next()) {
        const QString n = window->MainTable->FieldByName("NUMERO_ANO").AsString();
        EXPECT_LE(previous, n);
        previous = n;
    }
}

}  // namespace

// Without a sort chosen, the list shows the bulletins by day and number, and
// a change another clerk makes to one of them does not move it.
TEST_F(BulletinWindowTest, TheListKeepsItsOrderWhenABulletinChanges) {
    show();
    window->RadioGroup1->SetItemIndex(2);
    window->DorvikDateTimeEdit1->SetDate(today().addDays(-6));
    window->DorvikDateTimeEdit2->SetDate(today());
    // Searches again on every call and returns the ids in the order shown, so calls before and
    // after the change can be compared directly.
    const auto listed = [&] {
        window->B_Localiza->Click();
        QList<double> ids;
        for (window->MainTable->First(); !window->MainTable->Eof(); window->MainTable->Next())
            ids << window->MainTable->FieldByName("ID_BOLETIM_ABATE").AsFloat();
        return ids;
    };
    const QList<double> before = listed();
    // Two bulletins are changed below, so a third is needed for them to move past.
    ASSERT_GT(before.size(), 2);
    QList<double> byDayAndNumber;
    for (const QVariantList& r : suite.connection().select(
             "SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND "
             "DATA BETWEEN :A AND :B ORDER BY DATA, NUMERO",
             {{"A", QDateTime(today().addDays(-6), QTime(0, 0))},
              {"B", QDateTime(today(), QTime(0, 0))}}))
        byDayAndNumber << r.at(0).toDouble();
    EXPECT_EQ(before, byDayAndNumber);
    // Written through a second connection, as another clerk would. The first two rows are chosen
    // because a list without a full sort could show them later once they are rewritten.
    for (double id : {before.first(), before.at(1)})
        suite.openAnother()->execute(
            "UPDATE KORVA_PEC.BOLETIM_ABATE SET OBSERVACAO = 'mudou', SALDO_PROXIMO_BOLETIM = 5 "
            "WHERE ID_BOLETIM_ABATE = :I",
            {{"I", id}});
    EXPECT_EQ(listed(), before);
}

// The kind of slaughter, the printout's form and the window's size the
// clerk left are there the next time the list opens.
TEST_F(BulletinWindowTest, TheChoicesAndTheSizeLeftComeBackNextTime) {
    show();
    EXPECT_EQ(window->RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(window->CheckBox1->Checked());
    // Both choices are moved away from the opening values checked above, so finding them again
    // cannot be mistaken for the defaults.
    window->RadioGroup1->SetItemIndex(2);
    window->CheckBox1->SetChecked(false);
    window->resize(1210, 820);
    window->Close();
    show();
    EXPECT_EQ(window->RadioGroup1->ItemIndex(), 2);
    EXPECT_FALSE(window->CheckBox1->Checked());
    EXPECT_EQ(window->size(), QSize(1210, 820));
    EXPECT_EQ(window->DorvikDateTimeEdit1->Date(), yesterday());  // the day's work starts today
}
