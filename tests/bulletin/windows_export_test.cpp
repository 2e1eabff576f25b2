// "E&xporta" of the bulletin windows: the list sorted by a title click, and
// the maintenance grids with the line being edited as typed, to .xlsx and
// .csv, without writing anything to the database.

#include "maintenance_fixture.h"

#include "framework/GridExport.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MenuItem.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Exports the grids of the bulletin windows by shortcut or menu entry, reads the written file back
// and compares it with the dataset behind the grid. An ExportPathScript supplies the path, so it
// has to exist before the export starts; the files go to a temporary directory that is removed
// with the fixture. One test leaves a line in edit state, to show that the export takes the typed
// value and stores nothing. The last two look at the menu entry itself, its captions by language
// and its state when there are no lines.
class BulletinExportTest : public MaintenanceTest {
protected:
    // A slash cannot stand in a file name, so a value such as 002/2025 becomes 002-2025, the form
    // expected in the suggested name.
    QString bulletinName() {
        return window->MainTable->FieldByName("NUMERO_ANO")
            .AsString()
            .trimmed()
            .replace(u'/', u'-');
    }
    QTemporaryDir out;
};

TEST_F(BulletinExportTest, TheBulletinListSortedByItsSpecies) {
    // Closed while the period and the species filter change, then opened again so that the query
    // runs with the new values.
    window->MainTable->Close();
    window->DorvikDateTimeEdit1->SetDate(today().addDays(-5));
    window->RadioGroup1->SetItemIndex(2);  // "Todos"
    window->MainTable->Open();
    // Columns count from 0, so this is the species, column C of the sheet.
    window->CliqueTitulo(window->DBGrid1->Column(2));
    db::Query& q = *window->MainTable;
    ASSERT_GT(q.RecordCount(), 2);

    const QString path = out.filePath(QStringLiteral("boletins.xlsx"));
    framework::ExportPathScript script{path};
    // The export is started from the keyboard on the focused grid, not by calling the menu entry.
    window->DBGrid1->setFocus();
    QTest::keyClick(window->DBGrid1, Qt::Key_E, Qt::ControlModifier);
    const xlsxtest::Sheet s = xlsxtest::readXlsx(path).at(0);
    EXPECT_EQ(s.name, QStringLiteral("Boletim Abate"));
    EXPECT_EQ(s.at("A1").value, QStringLiteral("Número"));
    EXPECT_EQ(s.at("B1").value, QStringLiteral("Data"));
    EXPECT_EQ(s.at("C1").value, QStringLiteral("Espécie"));
    // Row 1 holds the titles. The loop walks the dataset in its sorted order, so a sheet written
    // in another order fails on its first differing row.
    int row = 2;
    QStringList species;
    for (q.First(); !q.Eof(); q.Next(), ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(s.at(xlsxtest::cellRef(row, 1)).value,
                  q.FieldByName("NUMERO_ANO").AsString().trimmed());
        // The date must be a numeric cell holding a day serial, not text, so that a spreadsheet
        // can sort and calculate with it.
        const xlsxtest::Cell day = s.at(xlsxtest::cellRef(row, 2));
        EXPECT_TRUE(day.isNumber());
        EXPECT_DOUBLE_EQ(day.value.toDouble(),
                         xlsxtest::serialOf(q.FieldByName("DATA").AsDateTime().date()));
        species << s.at(xlsxtest::cellRef(row, 3)).value;
        EXPECT_EQ(species.last(), q.FieldByName("DESCRICAO_GRUPO_ESPECIE").AsString());
    }
    // The loop leaves row one past the last line, so a cell here would be a surplus row.
    EXPECT_FALSE(s.has(xlsxtest::cellRef(row, 1)));
    QStringList sorted = species;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(species, sorted);
    // removeDuplicates changes the list in place and returns how many it took out, so it has to
    // follow the comparison with the sorted copy.
    EXPECT_GT(species.removeDuplicates(), 0);  // several bulletins of one species
}

TEST_F(BulletinExportTest, ReportLinesWithTheLineBeingEditedAsTyped) {
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    db::Query& q = *w->Q_RelBoletimAbate;
    ASSERT_GT(q.RecordCount(), 1);
    EXPECT_TRUE(w->Exporta1->Enabled());
    q.First();
    // Key and stored quantity are taken before the edit, as the reference for the check that the
    // export posted nothing.
    const double line = q.FieldByName("ID_REL_BOLETIM_ABATE").AsFloat();
    const QVariant storedQuantity = stored(
        "SELECT QUANTIDADE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE ID_REL_BOLETIM_ABATE = :K", line);
    // Never posted: 7.5 exists only in the dataset's edit buffer when the export runs.
    q.Edit();
    q.FieldByName("QUANTIDADE").SetAsFloat(7.5);

    const QString path = out.filePath(QStringLiteral("linhas.xlsx"));
    framework::ExportPathScript script{path};
    w->DBGrid1->setFocus();
    QTest::keyClick(w->DBGrid1, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(script.suggested(),
              QStringList{QStringLiteral("Manutenção Boletim Abate ") + bulletinName()});

    // Exporting writes nothing to the database: the line is still being edited.
    EXPECT_EQ(q.State(), db::DataSetState::Edit);
    EXPECT_EQ(stored("SELECT QUANTIDADE FROM KORVA_PEC.REL_BOLETIM_ABATE WHERE "
                     "ID_REL_BOLETIM_ABATE = :K",
                     line),
              storedQuantity);

    const xlsxtest::Sheet s = xlsxtest::readXlsx(path).at(0);
    EXPECT_EQ(s.name, QStringLiteral("Manutenção Boletim Abate"));
    const QStringList titles = {"Localidade",      "Espécie Gado", "Quantidade",   "Valor Unitário",
                                "Valor Tributado", "Peso",         "Valor Credito"};
    for (int c = 0; c < titles.size(); ++c)
        EXPECT_EQ(s.at(xlsxtest::cellRef(1, c + 1)).value, titles[c]);
    // Seven titles fill A to G, so H1 would be an extra column.
    EXPECT_FALSE(s.has("H1"));
    // Every line of the grid, in its order; numbers in the grid's format.
    q.Cancel();
    int r = 0;
    // The edit has been cancelled, so the loop reads stored values; it leaves out the quantity,
    // which differs on the edited line. Line r, counted from 0, stands on sheet row r + 2.
    for (q.First(); !q.Eof(); q.Next(), ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(s.at(xlsxtest::cellRef(r + 2, 1)).value,
                  q.FieldByName("LOCALIDADE_UF").AsString());
        const xlsxtest::Cell peso = s.at(xlsxtest::cellRef(r + 2, 6));
        EXPECT_TRUE(peso.isNumber());
        EXPECT_DOUBLE_EQ(peso.value.toDouble(), q.FieldByName("PESO").AsFloat());
        EXPECT_EQ(peso.numberFormat, QStringLiteral("##0.00"));
    }
    EXPECT_FALSE(s.has(xlsxtest::cellRef(r + 2, 1)));
    // Column C is the quantity and row 2 the first line, the one edited above.
    EXPECT_DOUBLE_EQ(s.at("C2").value.toDouble(), 7.5);  // as typed, not as stored
}

TEST_F(BulletinExportTest, StatementLinesToCsvWithDatesAndGuardedTexts) {
    // A text starting with "=" would be run as a formula by a spreadsheet; its inner quotes also
    // test the CSV quoting.
    addStatementLine(QStringLiteral("=HYPERLINK(\"http://x\")"));
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    ASSERT_EQ(w->Q_RelDemonstICMS->RecordCount(), 1);
    // The date as the dataset shows it, since the expected line must repeat it exactly.
    const QString day = w->Q_RelDemonstICMS->FieldByName("DATA_ICMS").AsString();
    const QString path = out.filePath(QStringLiteral("demonstrativo.csv"));
    framework::ExportPathScript script{path};
    w->Exporta1->Click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The UTF-8 byte order mark lets spreadsheets read the accented titles correctly; its three
    // bytes are skipped before decoding.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 3);  // titles, the line, the last line end
    EXPECT_EQ(lines[0],
              QStringLiteral("Dia/Mês;Espécie;Série;Número;Múnicipio;UF;Base de Cálculo;"
                             "Aliq. %;ICMS Pago;Número;Série;Valor Operação;ICMS Incidente;"
                             "Créd. Conta Gráfica"));
    // The guarded field gets an apostrophe before the "=", its inner quotes are doubled and the
    // whole is put in quotes. Fields are parted by semicolons, which leaves the comma free for
    // decimals, as in 1000,00.
    EXPECT_EQ(lines[1], day + QStringLiteral(";GNRE;1;\"'=HYPERLINK(\"\"http://x\"\")\";"
                                             "CAMPO GRANDE;MS;1000,00;12;120,00;55;1;1000,00;"
                                             "120,00;120,00"));
}

TEST_F(BulletinExportTest, TheEntryStandsAboveSairInTheThreeLanguages) {
    TF_RelDemonstICMS* w = open(F_RelDemonstICMS);
    QStringList entries;
    for (ui::MenuItem* m : w->PopupMenu3->Items()) entries << m->objectName();
    EXPECT_EQ(entries, (QStringList{"Exporta1", "Sair1"}));
    EXPECT_EQ(w->Exporta1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    ui::LangDispatcher languages;  // the data module's, where the module runs
    w->exportTexts->SetDispatcher(&languages);
    const char* captions[] = {"E&xporta", "E&xporta", "Exp&ort"};
    // Languages count from 1, hence the index language - 1. In the order 2, 3, 1 the caption
    // changes at 3 and must change back at 1; going from 1 to 2 would show no difference.
    for (int language : {2, 3, 1}) {
        languages.SetActiveLanguage(language);
        EXPECT_EQ(w->Exporta1->Caption(), QString::fromLatin1(captions[language - 1])) << language;
    }
}

TEST_F(BulletinExportTest, WithoutLinesThereIsNothingToExport) {
    window->MainTable->Close();
    // A single day in 1990 leaves the list empty, so the maintenance window opens without a
    // bulletin and its lines.
    window->DorvikDateTimeEdit1->SetDate(QDate(1990, 1, 1));
    window->DorvikDateTimeEdit2->SetDate(QDate(1990, 1, 1));
    window->MainTable->Open();
    TF_RelBoletimAbate* w = open(F_RelBoletimAbate);
    EXPECT_FALSE(w->Exporta1->Enabled());
}

}  // namespace
