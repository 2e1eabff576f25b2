// The report-lines and ICMS statement maintenance windows on the list's
// current bulletin: lines filled by the package, the checks before posting,
// each posted line written at once, refusals of the database, "Excluir",
// the closing rule, Enter in the grid, and the document dialog.

#include "maintenance_fixture.h"

#include "bulletin/BulletinPrintoutOfList.h"
#include "platform/format/Format.h"
#include "platform/report/Layout.h"
#include "platform/textprint/PageGrid.h"
#include "printing/BulletinReports.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/StoredLines.h"
#include "tests/support/ModalSteps.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

// Compared in full with the message box text, so the accent and the exclamation mark count.
const QString kNotNull = QString::fromUtf8("Valor não pode ser nulo!");

// Puts the grid's cursor on cell `index` of the current line and opens it
// for editing (F2), as a clerk does.
void openCell(ui::DBGrid* grid, int index) {
    // The focus comes first because F2 is sent to the grid. Only the column is chosen here; the
    // line is the query's current one, so callers position the query beforehand.
    grid->setFocus();
    grid->SetSelectedIndex(index);
    QTest::keyClick(grid, Qt::Key_F2);
}

TEST_F(MaintenanceTest, ReportLinesOfABulletinWithoutAnyComeFromThePackage) {
    // The fill by the package is seen only if the bulletin starts without lines, so this is a
    // precondition and not a result.
    ASSERT_EQ(rows("REL_BOLETIM_ABATE"), 0);
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    // Counted in the table after opening, then compared with the window's own record count, so a
    // line shown but not stored, or stored but not shown, fails the test.
    const double stored = rows("REL_BOLETIM_ABATE");
    EXPECT_GT(stored, 0);
    EXPECT_EQ(w->Q_RelBoletimAbate->RecordCount(), stored);
    EXPECT_TRUE(w->Label_Situacao->text().isEmpty());
    EXPECT_EQ(w->Q_RelBoletimAbate->FieldByName("PESO").DisplayFormat(), "##0.00");
    // The lines are the bulletin's own: its group on every line.
    EXPECT_EQ(rows("REL_BOLETIM_ABATE",
                   "DESCRICAO_ESPECIE_GRUPO = (SELECT DESCRICAO FROM "
                   "KORVA_PEC.GRUPO_ESPECIE G, KORVA_PEC.BOLETIM_ABATE B "
                   "WHERE G.ID_GRUPO_ESPECIE = B.ID_GRUPO_ESPECIE AND "
                   "B.ID_BOLETIM_ABATE = REL_BOLETIM_ABATE.ID_BOLETIM_ABATE)"),
              stored);
    // Opening again finds them: nothing is filled twice.
    ASSERT_TRUE(close(w));
    // A second fill would raise the count above the one taken after the first opening.
    open(F_RelBoletimAbate);
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), stored);
}

// Each round starts a new line, fills it, empties one column and tries to post. Only one column is
// missing at a time, so the message can be put down to that column.
TEST_F(MaintenanceTest, EveryReportColumnIsRequired) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    const double before = rows("REL_BOLETIM_ABATE");
    for (const char* column :
         {"LOCALIDADE_UF", "DESCRICAO_ESPECIE_GRUPO", "DESCRICAO_ESPECIE_GADO", "QUANTIDADE",
          "VALOR_UNITARIO", "VALOR_TOTAL", "PESO", "VALOR_CREDITO"}) {
        w->B_Inserir->Click();
        // The group description is not among the columns filled here. Insertion has already set it
        // from the bulletin, which is why clearing it is a case of its own.
        fillReportLine(q, 3);
        q.FieldByName(column).Clear();
        ui::MessageBoxScript script;
        // Post is called outside any event handler, so the Abort reaches the test. The message has
        // been shown by then, and the script has recorded it.
        EXPECT_THROW(q.Post(), db::Abort) << column;
        ASSERT_EQ(script.shown().size(), 1u) << column;
        EXPECT_EQ(script.shown()[0].text, kNotNull);
        EXPECT_EQ(script.shown()[0].type, ui::mtError);
        EXPECT_EQ(script.shown()[0].buttons, ui::mbOK);
        // The line stays as typed, in edit mode; nothing reached the table.
        EXPECT_EQ(q.State(), db::DataSetState::Insert) << column;
        // The quantity is null only in its own round. In the PESO round, for example, it must
        // still be the 3 typed before the refusal.
        EXPECT_EQ(q.FieldByName("QUANTIDADE").IsNull(), QString(column) == "QUANTIDADE");
        EXPECT_EQ(rows("REL_BOLETIM_ABATE"), before);
        // Drops the refused line, so the next round's insertion does not meet a line that still
        // fails its checks.
        q.Cancel();
    }
}

TEST_F(MaintenanceTest, StatementChecksComeInTheirOrder) {
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    // The order of the rows is the order of the checks, and it is not the order of the grid:
    // ICMS_PAGO comes before ALIQUOTA_ICMS here. The messages are compared letter by letter,
    // including the capital in "espÉcie" and the space before some exclamation marks.
    const struct {
        const char* column;
        QVariant value;
        const char* message;
    } checks[] = {
        {"DATA_ICMS", QDateTime(today(), QTime(0, 0)), "Preencha a data !"},
        {"ESPECIE_ICMS", "GNRE", "Preencha a espÉcie do icms !"},
        {"SERIE_ICMS", "1", "Preencha a série icms !"},
        {"DOCUMENTO_ICMS", "123", "Preencha o documento icms !"},
        {"CIDADE_ICMS", "DOURADOS", "Preencha a cidade !"},
        {"UF", "MS", "Preencha a UF da cidade !"},
        {"BASE_CALCULO", 1000.0, "Preencha a base de cálculo da nota !"},
        {"ICMS_PAGO", 120.0, "Preencha o icms pago !"},
        {"ALIQUOTA_ICMS", 12.0, "Preencha a alíquota de icms !"},
        {"NUMERO_NFE", 77.0, "Preencha o número da nfe!"},
        {"SERIE", "1", "Preencha a série da nfe !"},
        {"VALOR_OPERACAO", 1000.0, "Preencha o valor da operação !"},
        {"ICMS_INCIDENTE", 120.0, "Preencha o icms incidente !"},
        {"CONTA_GRAFICA", 120.0, "Preencha a conta gráfica !"},
    };
    const double before = rows("REL_DEMONSTRATIVO_ICMS");
    w->B_Inserir->Click();
    // Column by column: the message is always the first column still null.
    for (const auto& c : checks) {
        ui::MessageBoxScript script;
        // With the line still empty the first Post asks for the date. Once DATA_ICMS is set, the
        // second Post asks for the species, and so on down the table.
        EXPECT_THROW(q.Post(), db::Abort) << c.column;
        ASSERT_EQ(script.shown().size(), 1u) << c.column;
        EXPECT_EQ(script.shown()[0].text, QString::fromUtf8(c.message));
        // The value is set after the refusal, so each round moves the first null column on by one.
        q.FieldByName(c.column).SetValue(c.value);
    }
    // All fourteen columns now have a value, so the same call that was refused in every round goes
    // through.
    q.Post();
    EXPECT_EQ(rows("REL_DEMONSTRATIVO_ICMS"), before + 1);
    // Nothing may be left waiting in the query: the line is in the table as soon as Post returns.
    EXPECT_FALSE(q.UpdatesPending());
}

TEST_F(MaintenanceTest, APostedLineIsWrittenAtOnce) {
    const double group =
        count("SELECT ID_GRUPO_ESPECIE FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :I",
              {{"I", bulletin()}});
    const QString groupName = suite.connection()
                                  .scalar(
                                      "SELECT DESCRICAO FROM KORVA_PEC.GRUPO_ESPECIE WHERE "
                                      "ID_GRUPO_ESPECIE = :G",
                                      {{"G", group}})
                                  .toString();
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    w->B_Inserir->Click();
    // The key is given at insertion, before the line is posted, so it can be kept here to find the
    // stored row later.
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    EXPECT_GT(key, 0);
    EXPECT_EQ(q.FieldByName("ID_BOLETIM_ABATE").AsFloat(), bulletin());
    // The group is taken from the bulletin and not typed. It is compared with the description read
    // straight from GRUPO_ESPECIE.
    EXPECT_EQ(q.FieldByName("DESCRICAO_ESPECIE_GRUPO").AsString(), groupName);
    fillReportLine(q, 7);
    q.Post();
    // Read with a separate statement and not through the window's query, which would show 7 even
    // if nothing had been written.
    EXPECT_EQ(stored("SELECT QUANTIDADE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     key)
                  .toDouble(),
              7);
    EXPECT_FALSE(q.UpdatesPending());

    // A correction goes the same way.
    q.Edit();
    // The new quantity differs from the 7 already stored, so a correction that was not written
    // would show.
    q.FieldByName("QUANTIDADE").SetAsFloat(8);
    q.Post();
    EXPECT_EQ(stored("SELECT QUANTIDADE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     key)
                  .toDouble(),
              8);
}

// Two clerks on one line: a correction writes only its own column, and a
// column another clerk changed since the line was read is not overwritten,
// nor one a written figure was computed from: the clerk is told and sees
// the other's value, and a retry goes through.
TEST_F(MaintenanceTest, ACorrectionNeverOverwritesAnotherClerksChange) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    ASSERT_FALSE(q.IsEmpty());
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    const auto other = [&](const char* sql) {
        suite.openAnother()->execute(QString::fromLatin1(sql), {{"K", key}});
    };
    const auto storedColumn = [&](const char* column) { return storedLine(column, key); };

    // Another column: both corrections stand.
    other("UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET PESO = 777 WHERE ID_REL_BOLETIM_ABATE = :K");
    q.Edit();
    q.FieldByName("QUANTIDADE").SetAsFloat(41);
    q.Post();
    EXPECT_EQ(storedColumn("QUANTIDADE"), 41);
    EXPECT_EQ(storedColumn("PESO"), 777);

    // A correction of the heads the database refuses: the clerk is told.
    const auto refusedHeads = [&](double heads) {
        ui::MessageBoxScript script;
        q.Edit();
        q.FieldByName("QUANTIDADE").SetAsFloat(heads);
        asHandler(w, [&] { q.Post(); });
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.startsWith("A linha foi alterada ou excluída por outro"))
            << script.shown()[0].text.toStdString();
    };

    // The same column: refused, reloaded, then written on the second try.
    other("UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET QUANTIDADE = 42 WHERE ID_REL_BOLETIM_ABATE = :K");
    refusedHeads(43);
    EXPECT_EQ(storedColumn("QUANTIDADE"), 42);
    ASSERT_TRUE(q.Locate("ID_REL_BOLETIM_ABATE", key));
    EXPECT_EQ(q.FieldByName("QUANTIDADE").AsFloat(), 42);
    EXPECT_FALSE(q.UpdatesPending());
    q.Edit();
    q.FieldByName("QUANTIDADE").SetAsFloat(43);
    q.Post();
    EXPECT_EQ(storedColumn("QUANTIDADE"), 43);
    EXPECT_EQ(storedColumn("PESO"), 777);

    // A column the corrected taxed value is computed from: refused, since
    // it would stand on a unit value the clerk never read; the retry
    // computes it from the other clerk's unit value.
    const double taxedValue = storedColumn("VALOR_TOTAL");
    other(
        "UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET VALOR_UNITARIO = 500 WHERE "
        "ID_REL_BOLETIM_ABATE = :K");
    refusedHeads(44);
    EXPECT_EQ(storedColumn("QUANTIDADE"), 43);
    EXPECT_EQ(storedColumn("VALOR_TOTAL"), taxedValue);
    ASSERT_TRUE(q.Locate("ID_REL_BOLETIM_ABATE", key));
    EXPECT_EQ(q.FieldByName("VALOR_UNITARIO").AsFloat(), 500);
    q.Edit();
    q.FieldByName("QUANTIDADE").SetAsFloat(44);
    q.Post();
    EXPECT_EQ(storedColumn("QUANTIDADE"), 44);
    EXPECT_EQ(storedColumn("VALOR_TOTAL"), 22000);
    EXPECT_EQ(storedColumn("VALOR_UNITARIO"), 500);
}

TEST_F(MaintenanceTest, ARefusedLineStaysAsTypedAndTheTableAsItWas) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    w->B_Inserir->Click();
    fillReportLine(q, 5);
    // The key of the line not yet posted is taken so that a stored row can be given the same one
    // and make the insertion collide.
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    // Someone else took the key meanwhile: the database refuses the line.
    suite.connection().execute(
        "INSERT INTO KORVA_PEC.REL_BOLETIM_ABATE VALUES (:K, :I, 'DE', 'X', 'Y', 1, 1, 1, 1, 1)",
        {{"K", key}, {"I", bulletin()}});
    // Counted after the colliding row was inserted, so that row is included and the refused line
    // must add nothing.
    const double before = rows("REL_BOLETIM_ABATE");
    {
        ui::MessageBoxScript script;
        asHandler(w, [&] { q.Post(); });
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.contains("UNIQUE", Qt::CaseInsensitive))
            << script.shown()[0].text.toStdString();
    }
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), before);
    EXPECT_EQ(q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat(), key);
    EXPECT_EQ(q.FieldByName("QUANTIDADE").AsFloat(), 5);
    // The line must still count as a new one. Were it marked as written, a later attempt would not
    // insert it.
    EXPECT_EQ(q.RecordUpdateStatus(), db::UpdateStatus::Inserted);
    EXPECT_TRUE(q.UpdatesPending());

    // Closing tries again; the clerk may stay to correct it or leave it.
    {
        // The answers are used in order: OK for the database's message, then No to the question,
        // which keeps the window open with the line in it.
        ui::MessageBoxScript script{ui::mrOk, ui::mrNo};
        EXPECT_FALSE(close(w));
        ASSERT_EQ(script.shown().size(), 2u);  // the database's words, then the question
        EXPECT_EQ(script.shown()[1].type, ui::mtConfirmation);
    }
    {
        // The same two boxes come up again, as the line still collides. Yes this time gives the
        // line up and lets the window go.
        ui::MessageBoxScript script{ui::mrOk, ui::mrYes};
        EXPECT_TRUE(close(w));
    }
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), before);
    // Closing may also close the query, so pending updates are asked for only while it is active.
    EXPECT_FALSE(q.Active() && q.UpdatesPending());
}

TEST_F(MaintenanceTest, ExcluirDeletesAtOnceAndBringsBackWhatTheDatabaseKeeps) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    // Two lines are needed: one is deleted with the button and the next one is deleted behind the
    // window's back.
    ASSERT_GE(q.RecordCount(), 2);
    const double before = rows("REL_BOLETIM_ABATE");
    {
        ui::MessageBoxScript script;
        w->B_Deletar->Click();
        // An empty list of boxes proves both that no confirmation was asked and that no error was
        // reported.
        EXPECT_TRUE(script.shown().empty());  // no question
    }
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), before - 1);
    EXPECT_EQ(q.RecordCount(), before - 1);

    // Another clerk deleted the line behind the window's back: the deletion
    // says so and the window shows the lines as the database holds them.
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    // The window's query still shows this line, so the button's deletion will find no row to
    // delete.
    suite.connection().execute(
        "DELETE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE ID_REL_BOLETIM_ABATE = :K", {{"K", key}});
    {
        ui::MessageBoxScript script;
        w->B_Deletar->Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(
            script.shown()[0].text.startsWith("A linha foi alterada ou excluída por outro "
                                              "usuário"))
            << script.shown()[0].text.toStdString();
    }
    // One line went by the button and one by the direct statement, and the reloaded window must
    // agree with both.
    EXPECT_EQ(q.RecordCount(), before - 2);
    EXPECT_FALSE(q.UpdatesPending());
    EXPECT_FALSE(q.Locate("ID_REL_BOLETIM_ABATE", key));
}

TEST_F(MaintenanceTest, WithoutABulletinNothingCanBeAddedOrDeleted) {
    window->DorvikDateTimeEdit1->SetDate(today());  // nothing generated today
    window->DorvikDateTimeEdit2->SetDate(today());
    // Opening the maintenance window takes its bulletin from the list, so the list has to be
    // searched empty first.
    window->B_Localiza->Click();
    ASSERT_TRUE(window->MainTable->IsEmpty());
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    EXPECT_TRUE(w->Q_RelBoletimAbate->IsEmpty());
    EXPECT_EQ(w->Label_Situacao->text(), "Nenhum boletim selecionado na lista.");
    EXPECT_FALSE(w->B_Inserir->isEnabled());
    ui::MessageBoxScript script;
    w->B_Deletar->Click();
    // Entering the grid puts a line into edit mode when there is one. With no bulletin it must not
    // start a line by itself.
    w->DBGrid1Enter(w->DBGrid1);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_TRUE(w->Q_RelBoletimAbate->IsEmpty());
    EXPECT_TRUE(close(w));
}

TEST_F(MaintenanceTest, ClosingWritesTheLineBeingEditedOrKeepsTheWindow) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    // The handler is called directly, which puts the current line into edit mode without depending
    // on the real keyboard focus.
    w->DBGrid1Enter(w->DBGrid1);
    ASSERT_EQ(q.State(), db::DataSetState::Edit);
    q.FieldByName("PESO").Clear();
    {
        ui::MessageBoxScript script;
        // Closing posts the line being edited. The emptied PESO stops the post, and the stopped
        // post stops the closing.
        EXPECT_FALSE(close(w));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, kNotNull);
    }
    q.FieldByName("PESO").SetAsFloat(1234.5);
    EXPECT_TRUE(close(w));
    EXPECT_EQ(stored("SELECT PESO FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     key)
                  .toDouble(),
              1234.5);

    // A new line the clerk never touched goes with the window.
    w = open(F_RelBoletimAbate);
    // From here on q still refers to the query of the window closed above, so the steps below use
    // w and the table.
    const double lines = rows("REL_BOLETIM_ABATE");
    // Insertion alone sets the keys and the group, and these do not count as typing. The line
    // would fail its checks, yet no message may appear on closing.
    w->B_Inserir->Click();
    {
        ui::MessageBoxScript script;
        EXPECT_TRUE(close(w));
        EXPECT_TRUE(script.shown().empty());
    }
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), lines);
}

// A new line typed and never posted is not lost on closing: it goes through
// the line's checks and is written, or the window stays with the check's
// message and the line as typed.
TEST_F(MaintenanceTest, ClosingPostsATypedNewLineThroughTheChecks) {
    // The contrast with an untouched line is the typed content: here the line has to be posted on
    // closing, and the missing PESO must hold the window open.
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    const double lines = rows("REL_BOLETIM_ABATE");
    w->B_Inserir->Click();
    fillReportLine(q, 4);
    // Cleared after the fill, which sets PESO to 1800 for 4 heads.
    q.FieldByName("PESO").Clear();
    {
        ui::MessageBoxScript script;
        EXPECT_FALSE(close(w));
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, kNotNull);
    }
    EXPECT_EQ(q.State(), db::DataSetState::Insert);
    EXPECT_EQ(q.FieldByName("QUANTIDADE").AsFloat(), 4);
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), lines);

    q.FieldByName("PESO").SetAsFloat(1800);
    // Read before closing, since the query is not to be relied on once the window has gone.
    const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    EXPECT_TRUE(close(w));
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), lines + 1);
    EXPECT_EQ(stored("SELECT PESO FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     key)
                  .toDouble(),
              1800);
}

TEST_F(MaintenanceTest, EnterInTheGridMovesOnAsTab) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    ASSERT_GE(w->Q_RelBoletimAbate->RecordCount(), 2);
    ASSERT_TRUE(testsupport::activateWindow(w));
    w->DBGrid1->setFocus();
    w->DBGrid1->SetSelectedIndex(5);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w->DBGrid1->SelectedIndex(), 6);
    EXPECT_EQ(w->Q_RelBoletimAbate->RecNo(), 1);
    QTest::keyClick(w->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(w->DBGrid1->SelectedIndex(), 0);
    EXPECT_EQ(w->Q_RelBoletimAbate->RecNo(), 2);
}

// A clerk on a pick-list cell (Localidade, Espécie Gado) pressing Down or Up
// goes to the next line: the value of the line left is the one stored.
TEST_F(MaintenanceTest, ArrowKeysOnAPickListCellMoveBetweenLinesAndChangeNothing) {
    const struct {
        const char* column;
        int index;  // in the grid
        int startRow;
        Qt::Key key;
        int rowAfter;
    } cases[] = {
        {"DESCRICAO_ESPECIE_GADO", 1, 1, Qt::Key_Down, 2},
        {"DESCRICAO_ESPECIE_GADO", 1, 2, Qt::Key_Up, 1},
        {"LOCALIDADE_UF", 0, 1, Qt::Key_Down, 2},
    };
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    ASSERT_GE(q.RecordCount(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(testsupport::activateWindow(w));
        q.SetRecNo(c.startRow);
        const double key = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
        const QString sql = QString(
                                "SELECT %1 FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                                "ID_REL_BOLETIM_ABATE = :K")
                                .arg(c.column);
        const QVariant before = stored(sql, key);
        openCell(w->DBGrid1, c.index);  // the cell's drop-down opens, its list closed
        ASSERT_TRUE(qobject_cast<QComboBox*>(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), c.key);
        EXPECT_EQ(q.RecNo(), c.rowAfter);
        EXPECT_EQ(stored(sql, key), before);
        EXPECT_FALSE(q.UpdatesPending());
    }
    EXPECT_TRUE(close(w));
}

TEST_F(MaintenanceTest, PickListsOfferTheOriginsAndTheSpecies) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    // Column 0 offers exactly these two values, in this order.
    EXPECT_EQ(w->DBGrid1->ColumnDef(0).PickList, (QStringList{"DE", "FE"}));
    EXPECT_EQ(double(w->DBGrid1->ColumnDef(1).PickList.size()),
              count("SELECT COUNT(*) FROM KORVA_PEC.ESPECIE_GADO"));
    EXPECT_EQ(w->DBGrid1->ColumnDef(1).Title, QString::fromUtf8("Espécie Gado"));
}

// ---- the ICMS statement and its document dialog ----

// A text cell emptied by the clerk is a missing value for the line's own
// checks: leaving the line shows the window's message, the cursor stays on
// the line and the database keeps the line as it was.
TEST_F(MaintenanceTest, AnEmptiedTextCellMeetsTheWindowsCheck) {
    const struct {
        int index;  // in the grid
        const char* column;
        const char* message;
    } cases[] = {
        {1, "ESPECIE_ICMS", "Preencha a espÉcie do icms !"},
        {3, "DOCUMENTO_ICMS", "Preencha o documento icms !"},
        {4, "CIDADE_ICMS", "Preencha a cidade !"},
    };
    addStatementLine("123");
    addStatementLine("456");
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    ASSERT_GE(q.RecordCount(), 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(testsupport::activateWindow(w));
        q.SetRecNo(1);
        const double key = q.FieldByName("ID_REL_DEMONSTRATIVO_ICMS").AsFloat();
        const QString sql = QString(
                                "SELECT %1 FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                                "ID_REL_DEMONSTRATIVO_ICMS = :K")
                                .arg(c.column);
        const QVariant before = stored(sql, key);
        openCell(w->DBGrid1, c.index);
        auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(cell);
        cell->selectAll();
        QTest::keyClick(cell, Qt::Key_Delete);
        ui::MessageBoxScript script;
        QTest::keyClick(cell, Qt::Key_Down);
        EXPECT_EQ(script.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(q.RecNo(), 1);
        EXPECT_EQ(w->DBGrid1->currentIndex().row(), 0);
        EXPECT_TRUE(q.FieldByName(c.column).IsNull());
        EXPECT_EQ(stored(sql, key), before);
        q.Cancel();
    }
    EXPECT_TRUE(close(w));
}

// A cell value its field refuses (letters in a number, a day that does not
// exist): the refusal is told once, the cell stays open with the typed text
// and the cursor on it, and closing the window waits for the correction.
TEST_F(MaintenanceTest, ARefusedCellValueStaysToBeCorrected) {
    // Each wrong text is paired with one the same field accepts: letters against a number, and 31
    // February against a day that exists.
    const struct {
        int index;  // in the grid
        const char* column;
        const char* typed;
        const char* corrected;
    } cases[] = {
        {6, "BASE_CALCULO", "abc", "1500"},
        {0, "DATA_ICMS", "31/02/2026", "28/02/2026"},
    };
    addStatementLine("123");
    addStatementLine("456");
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(testsupport::activateWindow(w));
        q.SetRecNo(1);
        const QString before = q.FieldByName(c.column).AsString();
        openCell(w->DBGrid1, c.index);
        // The editor is taken from the grid's current cell and not from the focus, so the later
        // focus checks compare against an independent pointer.
        auto* cell = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(w->DBGrid1->currentIndex()));
        ASSERT_TRUE(cell);
        cell->selectAll();
        QTest::keyClicks(cell, c.typed);
        // All three keys are tried on the same open cell without typing again, so the text must
        // survive each refusal to be refused once more by the next key.
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return, Qt::Key_Down}) {
            ui::MessageBoxScript script;
            QTest::keyClick(cell, key);
            EXPECT_EQ(script.shown().size(), 1u) << key;
            EXPECT_EQ(QApplication::focusWidget(), cell) << key;
            EXPECT_EQ(cell->text(), c.typed) << key;
            EXPECT_EQ(w->DBGrid1->SelectedIndex(), c.index) << key;
            EXPECT_EQ(q.RecNo(), 1) << key;
            // The field keeps its former value: the refused text lives only in the cell.
            EXPECT_EQ(q.FieldByName(c.column).AsString(), before) << key;
        }
        {
            ui::MessageBoxScript script;
            // Closing has to commit the open cell first, so it meets the same refusal, told once,
            // and the window stays.
            EXPECT_FALSE(close(w));
            EXPECT_EQ(script.shown().size(), 1u);
        }
        cell->setText(c.corrected);
        // Setting the text changes only the cell; this call is what hands it to the field.
        EXPECT_TRUE(w->DBGrid1->CommitEditor());
        EXPECT_NE(q.FieldByName(c.column).AsString(), before);
        q.Cancel();
    }
    EXPECT_TRUE(close(w));
}

// A text cell takes no more than its column holds: "Série" of the invoice
// holds 3 characters, and ABCDE typed there is ABC.
TEST_F(MaintenanceTest, TextCellsTakeNoMoreThanTheirColumnHolds) {
    const struct {
        int index;  // in the grid
        const char* column;
        int size;
    } cases[] = {
        {1, "ESPECIE_ICMS", 10}, {2, "SERIE_ICMS", 10}, {4, "CIDADE_ICMS", 60}, {5, "UF", 2},
        {10, "SERIE", 3},
    };
    addStatementLine("123");
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_TRUE(testsupport::activateWindow(w));
        q.SetRecNo(1);
        openCell(w->DBGrid1, c.index);
        auto* cell = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(w->DBGrid1->currentIndex()));
        ASSERT_TRUE(cell);
        cell->selectAll();
        const QString typed = QString("ABCDEFGHIJ").repeated(7);
        QTest::keyClicks(cell, typed);
        EXPECT_EQ(cell->text(), typed.left(c.size));
        ui::MessageBoxScript script;
        EXPECT_TRUE(w->DBGrid1->CommitEditor());
        EXPECT_TRUE(script.shown().empty());
        EXPECT_EQ(q.FieldByName(c.column).AsString(), typed.left(c.size));
    }
    q.Cancel();
    EXPECT_TRUE(close(w));
}

TEST_F(MaintenanceTest, LongDocumentShowsItsStartAndKeepsItsWhole) {
    const QString document = QString("NF ").repeated(100);  // 300 characters
    const double key = addStatementLine(document);
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    ASSERT_TRUE(q.Locate("ID_REL_DEMONSTRATIVO_ICMS", key));
    // NUMERO_GRID carries the first 255 characters for the cell, here 85 of the 100 repeats, while
    // DOCUMENTO_ICMS holds all 300.
    EXPECT_EQ(q.FieldByName("NUMERO_GRID").AsString(), document.left(255));
    const auto storedDocument = [&] {
        return stored(
                   "SELECT DOCUMENTO_ICMS FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                   "ID_REL_DEMONSTRATIVO_ICMS = :K",
                   key)
            .toString();
    };

    // Another column changed, and the cell handed back as it was shown.
    q.Edit();
    q.FieldByName("CIDADE_ICMS").SetAsString("DOURADOS");
    // Handing back the shown start must count as no change. Taking it as new text would cut the
    // document from 300 to 255 characters.
    q.FieldByName("NUMERO_GRID").SetAsString(document.left(255));
    q.Post();
    EXPECT_EQ(storedDocument(), document);

    // Another number typed into the cell replaces the whole text.
    q.Edit();
    q.FieldByName("NUMERO_GRID").SetAsString("4711");
    // The replacement reaches DOCUMENTO_ICMS at once, before the line is posted.
    EXPECT_EQ(q.FieldByName("DOCUMENTO_ICMS").AsString(), "4711");
    q.Post();
    EXPECT_EQ(storedDocument(), "4711");
}

TEST_F(MaintenanceTest, DocumentDialogOkKeepsTheTextCancelaUndoesTheLine) {
    const double key = addStatementLine("123");
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    db::Query& q = *w->Q_RelDemonstICMS;
    ASSERT_TRUE(q.Locate("ID_REL_DEMONSTRATIVO_ICMS", key));
    // The clerk is in the grid, on the line.
    ASSERT_TRUE(testsupport::activateWindow(w));
    w->DBGrid1->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->DBGrid1->hasFocus(); }));
    const auto openDialog = [&](const std::function<void(TF_DocumentoICMS*)>& drive) {
        QTimer::singleShot(0, [drive] {
            ASSERT_TRUE(F_DocumentoICMS);
            drive(F_DocumentoICMS);
        });
        w->DBGrid1->SetSelectedIndex(3);
        w->DBGrid1DblClick(w->DBGrid1);
        EXPECT_EQ(F_DocumentoICMS, nullptr);  // released when closed
    };
    const QString longer = QString("NF 1001, NF 1002\n").repeated(20);

    q.Edit();
    q.FieldByName("CIDADE_ICMS").SetAsString("DOURADOS");
    openDialog([&](TF_DocumentoICMS* d) {
        EXPECT_EQ(d->Caption(), QString::fromUtf8("Número"));
        EXPECT_EQ(d->DBMemo1->Text(), "123");
        d->DBMemo1->setFocus();
        d->DBMemo1->SetText("999");
        d->SpeedButton1->Click();  // Cancela
    });
    EXPECT_EQ(q.State(), db::DataSetState::Browse);
    EXPECT_EQ(q.FieldByName("DOCUMENTO_ICMS").AsString(), "123");
    EXPECT_EQ(q.FieldByName("CIDADE_ICMS").AsString(), "CAMPO GRANDE");

    q.Edit();
    openDialog([&](TF_DocumentoICMS* d) {
        d->DBMemo1->setFocus();
        d->DBMemo1->SetText(longer);
        d->SpeedButton2->Click();  // OK
    });
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_EQ(q.FieldByName("DOCUMENTO_ICMS").AsString(), longer);
    EXPECT_EQ(q.FieldByName("NUMERO_GRID").AsString(), longer.left(255));
    EXPECT_EQ(stored("SELECT DOCUMENTO_ICMS FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                     "ID_REL_DEMONSTRATIVO_ICMS = :K",
                     key)
                  .toString(),
              "123");  // written when the line is posted
    q.Post();
    EXPECT_EQ(stored("SELECT DOCUMENTO_ICMS FROM KORVA_PEC.REL_DEMONSTRATIVO_ICMS WHERE "
                     "ID_REL_DEMONSTRATIVO_ICMS = :K",
                     key)
                  .toString(),
              longer);
}

TEST_F(MaintenanceTest, ButtonsOfTheListOpenTheWindowsModally) {
    const struct {
        ui::SpeedButton* button;
        const char* caption;
    } cases[] = {{window->SpeedButton1, "Manutenção Boletim Abate"},
                 {window->SpeedButton2, "Manutenção Demonstrativo de Crédito do ICMS"}};
    for (const auto& c : cases) {
        QString caption;
        // The steps close the window themselves; otherwise whileModal would report it as left
        // open.
        whileModal(c.button, [&](ui::Form* w) {
            caption = w->Caption();
            w->Close();
        });
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
    // The buttons' windows must clear their global pointers on closing, as a later opening or a
    // test would otherwise reach a window that is gone.
    EXPECT_EQ(F_RelBoletimAbate, nullptr);
    EXPECT_EQ(F_RelDemonstICMS, nullptr);
}

// Numbers shown through their display masks, as the module has them shown
// once it is loaded.
struct ModuleNumberMasks {
    ModuleNumberMasks() {
        db::Field::SetDisplayFormatter(
            [](const QString& mask, double value) { return format::formatFloat(mask, value); });
    }
    ~ModuleNumberMasks() { db::Field::SetDisplayFormatter({}); }
};

// The grid shows every figure of a line with the window's mask "##0.00":
// no thousands separator, two decimals, heads included.
TEST_F(MaintenanceTest, TheGridShowsTheFiguresOfALineInTheWindowsMask) {
    const ModuleNumberMasks masks;
    addReportLine();
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    ASSERT_EQ(w->Q_RelBoletimAbate->RecordCount(), 1);
    const struct {
        int index;  // in the grid
        const char* text;
    } cells[] = {{2, "12,00"}, {3, "474,93"}, {4, "5699,20"}, {5, "5400,50"}, {6, "683,90"}};
    for (const auto& c : cells)
        EXPECT_EQ(w->DBGrid1->Model()->index(0, c.index).data(Qt::DisplayRole).toString(),
                  QString::fromLatin1(c.text))
            << printing::reportLineColumns().at(c.index).field;
}

// After another clerk's change is refused and the lines are read again,
// every line, not only the current one, keeps the window's mask.
TEST_F(MaintenanceTest, TheLinesReadAgainAfterARefusedCorrectionKeepTheMask) {
    const ModuleNumberMasks masks;
    const double first = addReportLine();
    addReportLine();
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    ASSERT_EQ(q.RecordCount(), 2);
    ASSERT_TRUE(q.Locate("ID_REL_BOLETIM_ABATE", first));
    suite.openAnother()->execute(
        "UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET QUANTIDADE = 20 WHERE ID_REL_BOLETIM_ABATE = :K",
        {{"K", first}});
    {
        ui::MessageBoxScript script;
        q.Edit();
        q.FieldByName("QUANTIDADE").SetAsFloat(13);
        asHandler(w, [&] { q.Post(); });
        ASSERT_EQ(script.shown().size(), 1u);
    }
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const QString heads = w->DBGrid1->Model()->index(row, 2).data(Qt::DisplayRole).toString();
        EXPECT_TRUE(heads == "20,00" || heads == "12,00") << heads.toStdString();
        EXPECT_EQ(w->DBGrid1->Model()->index(row, 4).data(Qt::DisplayRole).toString(), "5699,20");
    }
}

// The taxed value is the line's heads at its unit value: a correction of
// either carries it along, computed from the stored unit value rather than
// the one the grid shows (11 x 474,93 would be 5224,23); a taxed value the
// clerk typed stands, and so does one whose sources were left alone. The
// credit is never recomputed.
TEST_F(MaintenanceTest, ACorrectionCarriesTheTaxedValueUnlessTheClerkTypedIt) {
    const struct {
        const char* name;
        double quantity, unitValue;
        QVariant typedTotal;  // null: left alone
        double weight;
        double stored;  // VALOR_TOTAL written
    } cases[] = {
        {"heads", 11, 5699.2 / 12, {}, 5400.5, 5224.27},
        {"heads again", 12, 5699.2 / 12, {}, 5400.5, 5699.2},
        {"unit value", 12, 480, {}, 5400.5, 5760},
        {"heads and unit value", 10, 480.555, {}, 5400.5, 4805.55},
        {"heads with a typed taxed value", 11, 5699.2 / 12, 5000.0, 5400.5, 5000},
        {"weight only", 12, 5699.2 / 12, {}, 4000, 5699.2},
    };
    const double key = addReportLine();
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    const auto storedColumn = [&](const char* column) { return storedLine(column, key); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        addReportLine(key);
        q.Reload();
        ASSERT_TRUE(q.Locate("ID_REL_BOLETIM_ABATE", key));
        q.Edit();
        q.FieldByName("QUANTIDADE").SetAsFloat(c.quantity);
        q.FieldByName("VALOR_UNITARIO").SetAsFloat(c.unitValue);
        if (!c.typedTotal.isNull()) q.FieldByName("VALOR_TOTAL").SetValue(c.typedTotal);
        q.FieldByName("PESO").SetAsFloat(c.weight);
        q.Post();
        EXPECT_FALSE(q.UpdatesPending());
        EXPECT_DOUBLE_EQ(storedColumn("VALOR_TOTAL"), c.stored);
        EXPECT_DOUBLE_EQ(q.FieldByName("VALOR_TOTAL").AsFloat(), c.stored);
        EXPECT_DOUBLE_EQ(storedColumn("QUANTIDADE"), c.quantity);
        EXPECT_DOUBLE_EQ(storedColumn("PESO"), c.weight);
        EXPECT_DOUBLE_EQ(storedColumn("VALOR_CREDITO"), 683.9);
    }
    // A new line is the clerk's as typed, even with the taxed value the
    // last corrected line had.
    w->B_Inserir->Click();
    const double added = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    fillReportLine(q, 3);
    q.FieldByName("VALOR_TOTAL").SetAsFloat(5699.2);
    q.Post();
    EXPECT_DOUBLE_EQ(storedLine("VALOR_TOTAL", added), 5699.2);
}

// The clerk types a head count into the grid and closes the window: both
// printed forms of the bulletin then show the line's new heads and taxed
// value, through the bulletin's fiscal model.
TEST_F(MaintenanceTest, ACorrectedHeadCountReachesBothPrintedForms) {
    const ModuleNumberMasks masks;
    addReportLine();
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    ASSERT_TRUE(testsupport::activateWindow(w));
    openCell(w->DBGrid1, 2);
    auto* cell = qobject_cast<QLineEdit*>(w->DBGrid1->indexWidget(w->DBGrid1->currentIndex()));
    ASSERT_TRUE(cell);
    cell->selectAll();
    QTest::keyClicks(cell, "11");
    QTest::keyClick(cell, Qt::Key_Return);
    EXPECT_EQ(w->DBGrid1->SelectedIndex(), 3);
    // The taxed value follows when the line is posted, and the grid shows it.
    const auto taxedValueShown = [&] {
        return w->DBGrid1->Model()->index(0, 4).data(Qt::DisplayRole).toString();
    };
    EXPECT_EQ(taxedValueShown(), "5699,20");
    w->Q_RelBoletimAbate->Post();
    EXPECT_EQ(taxedValueShown(), "5224,27");
    ASSERT_TRUE(close(w));

    const printing::BulletinFiscalModel m =
        printing::loadBulletinModel(bulletin::currentBulletinKey(*window));
    ASSERT_EQ(m.ownState.size(), 1u);
    EXPECT_EQ(m.ownState[0].quantity, 11);
    EXPECT_DOUBLE_EQ(m.ownState[0].totalValue, 5224.27);
    EXPECT_DOUBLE_EQ(m.upperTotals().value, 5224.27);

    // The text form: the block's first line (heads ending in column 17, the
    // value in 39) and its total.
    const textprint::Document text = printing::textDocumentOf(m);
    ASSERT_FALSE(text.pages.empty());
    const textprint::PageGrid sheet(text.pages.front(), 80);
    EXPECT_TRUE(sheet.text(29).left(17).endsWith(" 11")) << sheet.text(29).toStdString();
    EXPECT_TRUE(sheet.text(29).left(39).endsWith(" 5.224,27")) << sheet.text(29).toStdString();
    EXPECT_TRUE(sheet.text(47).left(39).endsWith(" 5.224,27")) << sheet.text(47).toStdString();

    // The drawn form: the line's band and the block's total; the old value
    // nowhere.
    printing::BulletinReports reports;
    reports.prepare(m);
    const report::Document drawnForm = report::layout(reports.ppReport1);
    QStringList line, totals, all;
    for (const report::Page& p : drawnForm.pages)
        for (const report::Op& op : p.ops) {
            if (op.kind != report::OpKind::Text) continue;
            all << op.text;
            if (op.source.endsWith("_Linha") && !op.text.isEmpty()) line << op.text;
            if (op.source == "TOTAL_VALOR_TOTAL_DE") totals << op.text;
        }
    EXPECT_EQ(line, (QStringList{"BOI", "11", "474,93", "5.224,27", "5.400,50", "683,90"}));
    EXPECT_EQ(totals, QStringList{"5.224,27"});
    EXPECT_FALSE(all.contains("5.699,20"));
}

class MaintenanceViewerTest : public MaintenanceTest {
protected:
    // Only the user differs, so the whole fixture, including the list window it shows, runs under
    // the viewer's rights.
    MaintenanceViewerTest() : MaintenanceTest(suitedb::kDemoViewer) {}
};

TEST_F(MaintenanceViewerTest, WithoutRightsTheLinesAreOnlyRead) {
    // A viewer's window does not have the package fill lines, so the one line to look at is
    // inserted directly.
    suite.connection().execute(
        "INSERT INTO KORVA_PEC.REL_BOLETIM_ABATE VALUES (KORVA_PEC.SQ_REL_BOLETIM_ABATE.NEXTVAL, "
        ":I, 'DE', 'BOVINOS', 'BOI', 1, 1, 1, 1, 1)",
        {{"I", bulletin()}});
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    EXPECT_FALSE(w->B_Inserir->isEnabled());
    EXPECT_FALSE(w->B_Deletar->isEnabled());
    EXPECT_TRUE(w->DBGrid1->ReadOnly());
    // The same handler that puts a line into edit mode for a clerk must leave the query in Browse
    // here.
    asHandler(w, [&] { w->DBGrid1Enter(w->DBGrid1); });
    EXPECT_EQ(w->Q_RelBoletimAbate->State(), db::DataSetState::Browse);
    // The click is made although the button is disabled, and the count below shows that the line
    // is still there.
    w->B_Deletar->Click();
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), 1);

    // Nor does the window have the package fill the lines of another bulletin.
    suite.connection().execute("DELETE FROM KORVA_PEC.REL_BOLETIM_ABATE");
    ASSERT_TRUE(close(w));
    // The bulletin has no lines now, which for a clerk would start the fill. For a viewer the
    // table must stay empty and the label says so.
    w = open(F_RelBoletimAbate);
    EXPECT_EQ(rows("REL_BOLETIM_ABATE"), 0);
    EXPECT_EQ(w->Label_Situacao->text(), QString::fromUtf8("Boletim sem linhas."));
}

}  // namespace
