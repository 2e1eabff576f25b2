// "E&xporta" of the list base: the grid as shown (columns in screen order,
// hidden ones left out, the query's filter and sort, a view's own sort) to
// .xlsx and .csv, typed and formatted; the entry's enabling; a file that
// cannot be written.

#include "entrygrid5_fixture.h"

#include "framework/GridExport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/ViewGrid.h"
#include "tests/support/XlsxReader.h"

#include <QFile>
#include <QHeaderView>
#include <QTest>

namespace basetest {
namespace {

using xlsxtest::serialOf;

// A list of bulletins up to a number: number, day, balance (money mask) and
// a free text, in that order on the grid.
class BulletinListWindow : public TF_EntryGrid5 {
public:
    BulletinListWindow() {
        SetCaption(QStringLiteral("Boletins: conferência"));
        resize(640, 480);
        // The outer select and its closing parenthesis are lines of their own, so the base can add
        // its filter and its ORDER BY after the inner statement without touching it.
        MainTable->SetSQL({"SELECT * FROM (",
                           "SELECT ID_BOLETIM_ABATE, NUMERO, DATA, SALDO_PROXIMO_BOLETIM, "
                           "DESCRICAO_SAIDA1 FROM KORVA_PEC.BOLETIM_ABATE WHERE NUMERO <= :MAXIMO",
                           ")"});
        // The default lets all four bulletins of SetUp through; the tests put a lower bound in
        // before the window shows.
        MainTable->ParamByName("MAXIMO").SetAsFloat(99);
        DBGrid1 = new ui::DBGrid(this);
        // The order of these calls fixes the section numbers the tests use: 0 Número, 1 Data, 2
        // Saldo, 3 Saída. The widths 90 and 150 return in the check of the sheet's column widths.
        DBGrid1->AddColumn(QStringLiteral("NUMERO"), QStringLiteral("Número"), 50);
        DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 80);
        DBGrid1->AddColumn(QStringLiteral("SALDO_PROXIMO_BOLETIM"), QStringLiteral("Saldo"), 90);
        DBGrid1->AddColumn(QStringLiteral("DESCRICAO_SAIDA1"), QStringLiteral("Saída"), 150);
        DBGrid1->SetDataSource(DS_MainTable);
        DBGrid1->SetReadOnly(true);
        DBGrid1->setGeometry(0, 50, 600, 400);
        DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { CliqueTitulo(c); };
    }
    // The mask is set on the field after the base has run, and again after each opening, so a list
    // reopened by sorting or filtering keeps it. Both exports depend on it: the .xlsx takes it as
    // the number format, the .csv for its two decimals.
    void MainTableAfterOpen(db::Query& DataSet) override {
        TF_EntryGrid5::MainTableAfterOpen(DataSet);
        DataSet.FieldByName("SALDO_PROXIMO_BOLETIM").SetDisplayFormat(QStringLiteral("###,##0.00"));
    }
    ui::DBGrid* DBGrid1 = nullptr;
};

class ListExport : public BaseFormsFixture {
protected:
    void SetUp() override {
        BaseFormsFixture::SetUp();
        struct Row {
            int id;
            const char* day;
            // Goes into the INSERT as bare SQL, which is why NULL can stand here beside the
            // numbers.
            const char* saldo;
            // Carries its own SQL quotes, for the same reason.
            const char* text;
        };
        // Numbers against the days' order, so that sorting by the day shows.
        const Row rows[] = {{1, "16/12/2026", "0.125", "'@SUM(A1)'"},
                            {2, "14/12/2026", "1234567.5", "'=1+1'"},
                            {3, "15/12/2026", "-3", "'+55 11; ramal'"},
                            {4, "13/12/2026", "NULL", "'-fora do filtro'"}};
        // The first arg fills both places of %1, so a bulletin's identifier equals its number. The
        // last three values go in with a single call, which does not search the inserted texts for
        // further place markers.
        for (const Row& r : rows)
            exec(QStringLiteral("INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, "
                                "CODIGO_EMPRESA, DATA, NUMERO, ANO, ID_GRUPO_ESPECIE, TIPO_ABATE, "
                                "SALDO_PROXIMO_BOLETIM, DESCRICAO_SAIDA1) VALUES (%1, 1, "
                                "TO_DATE('%2', 'DD/MM/YYYY'), %1, 2026, 1, 'P', %3, %4)")
                     .arg(r.id)
                     .arg(QString::fromLatin1(r.day), QString::fromLatin1(r.saldo),
                          QString::fromLatin1(r.text)));
    }

    // The window shown with its list as a clerk left it: filtered to the
    // first three bulletins, sorted by day, "Saída" dragged to the front and
    // "Número" hidden.
    FormPtr<BulletinListWindow> arrangedWindow() {
        auto w = create<BulletinListWindow>();
        w->MainTable->ParamByName("MAXIMO").SetAsFloat(3);
        w->Show();
        // An inactive window would not get the focus that the key press below needs. It is EXPECT
        // and not ASSERT because ASSERT returns without a value, which a function returning a
        // window cannot do.
        EXPECT_TRUE(testsupport::activateWindow(w.get()));
        w->CliqueTitulo(w->DBGrid1->Column(1));
        EXPECT_EQ(w->DBGrid1->SortedBy(), 1);  // the sort arrow on the clicked title
        QHeaderView* h = w->DBGrid1->horizontalHeader();
        // moveSection counts in screen positions, so the logical section 3 is translated first.
        // The screen order becomes 3, 0, 1, 2, and with section 0 hidden the export must read
        // Saída, Data, Saldo.
        h->moveSection(h->visualIndex(3), 0);
        // Hiding goes by the logical column, so 0 is still Número after the move.
        w->DBGrid1->setColumnHidden(0, true);
        w->DBGrid1->setFocus();
        return w;
    }

    void pressCtrlE(QWidget* focused) { QTest::keyClick(focused, Qt::Key_E, Qt::ControlModifier); }

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(ListExport, XlsxHoldsTheGridAsShownWithTypesAndFormats) {
    auto w = arrangedWindow();
    // The script answers the question for a path and must exist before the key press that raises
    // it.
    framework::ExportPathScript script{file("lista.xlsx")};
    pressCtrlE(w->DBGrid1);
    // The suggested name is the window's caption with the colon turned into a hyphen, since
    // neither Windows file names nor sheet names may hold a colon.
    EXPECT_EQ(script.suggested(), QStringList{QStringLiteral("Boletins- conferência")});

    const auto sheets = xlsxtest::readXlsx(file("lista.xlsx"));
    ASSERT_EQ(sheets.size(), 1u);
    const xlsxtest::Sheet& s = sheets[0];
    EXPECT_EQ(s.name, QStringLiteral("Boletins- conferência"));
    EXPECT_EQ(s.at("A1").value, QStringLiteral("Saída"));
    EXPECT_EQ(s.at("B1").value, QStringLiteral("Data"));
    EXPECT_EQ(s.at("C1").value, QStringLiteral("Saldo"));
    // The hidden Número leaves no empty column behind: three titles and nothing after them.
    EXPECT_FALSE(s.has("D1"));
    for (const char* title : {"A1", "B1", "C1"}) EXPECT_TRUE(s.at(title).bold) << title;
    // With A2 as the first scrolling cell, the title row alone stays in place.
    EXPECT_EQ(s.frozenTopLeft, QStringLiteral("A2"));
    // Sheet widths count characters and grid widths count pixels. At about 7 pixels a character,
    // Saída's 150 pixels give 21.4 and Saldo's 90 give 12.9, each with a tolerance of one
    // character.
    EXPECT_NEAR(s.widths.at(1), 150 / 7.0, 1.0);
    EXPECT_NEAR(s.widths.at(3), 90 / 7.0, 1.0);

    // By day; the fourth bulletin is outside the filter.
    const QDate days[] = {QDate(2026, 12, 14), QDate(2026, 12, 15), QDate(2026, 12, 16)};
    const char* texts[] = {"=1+1", "+55 11; ramal", "@SUM(A1)"};
    const double saldos[] = {1234567.5, -3, 0.13};  // 0.125 shows as 0,13
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Rows and columns count from 1 and row 1 holds the titles, so r = 0 reads A2, B2 and C2.
        const xlsxtest::Cell text = s.at(xlsxtest::cellRef(r + 2, 1));
        EXPECT_TRUE(text.isText());
        // A text that begins with an equals sign must stay text. The cell type does that here, so
        // the value has no leading apostrophe, unlike in the .csv.
        EXPECT_FALSE(text.formula);
        EXPECT_EQ(text.value, QString::fromUtf8(texts[r]));
        const xlsxtest::Cell day = s.at(xlsxtest::cellRef(r + 2, 2));
        EXPECT_TRUE(day.isNumber());
        // A date is stored as the spreadsheet's day number, and only the format checked next makes
        // it read as a date.
        EXPECT_DOUBLE_EQ(day.value.toDouble(), serialOf(days[r]));
        EXPECT_EQ(day.numberFormat, QStringLiteral("dd/mm/yyyy"));
        const xlsxtest::Cell saldo = s.at(xlsxtest::cellRef(r + 2, 3));
        EXPECT_TRUE(saldo.isNumber());
        // The stored number itself is rounded to the mask's two decimals, not just its display:
        // 0.125 must arrive as 0.13.
        EXPECT_DOUBLE_EQ(saldo.value.toDouble(), saldos[r]);
        EXPECT_EQ(saldo.numberFormat, QStringLiteral("###,##0.00"));
    }
    // Row 5 would be the fourth bulletin, which MAXIMO = 3 keeps out.
    EXPECT_FALSE(s.has("A5"));
}

TEST_F(ListExport, CsvHoldsTheGridAsShown) {
    auto w = arrangedWindow();
    framework::ExportPathScript script{file("lista.csv")};
    pressCtrlE(w->DBGrid1);
    // Opened without text mode, so the line ends are compared as they were written.
    QFile f(file("lista.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes start with the UTF-8 mark; fields are parted by semicolons and lines end in CR LF.
    // Texts beginning with =, + or @ get an apostrophe so that a spreadsheet does not calculate
    // them, and the one holding a semicolon is quoted as well. The number -3,00 gets no apostrophe
    // although it begins with a sign. Decimals take a comma, and the mask's thousands separators
    // are left out.
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF"
                                      "Saída;Data;Saldo\r\n"
                                      "'=1+1;14/12/2026;1234567,50\r\n"
                                      "\"'+55 11; ramal\";15/12/2026;-3,00\r\n"
                                      "'@SUM(A1);16/12/2026;0,13\r\n"));
}

TEST_F(ListExport, AViewSortedByItselfIsWrittenInItsOrder) {
    auto w = create<TestListWindow>(nullptr);
    w->cxGridTV = w->body.View1;
    // The window's constructor routes header clicks to the query's sorting. Without that handler
    // the query keeps its order and only the view is sorted, which is the case wanted here.
    w->body.View1->OnHeaderClick = nullptr;  // the view sorts its own rows
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    QHeaderView* h = w->body.View1->View()->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(h->sectionViewportPosition(1) + 5, h->height() / 2));
    ASSERT_EQ(w->body.View1->ColumnSortOrder(1), ui::SortOrder::Ascending);

    framework::ExportPathScript script{file("grupos.xlsx")};
    // Started from the menu entry itself, where the other tests use its shortcut.
    w->Exporta1->Click();
    const xlsxtest::Sheet s = xlsxtest::readXlsx(file("grupos.xlsx")).at(0);
    QStringList shown;
    // Reads down column B from the first row below the titles to the first missing cell, so a
    // surplus or a lost row also shows in the comparison.
    for (int r = 2; s.has(xlsxtest::cellRef(r, 2)); ++r) {
        shown << s.at(xlsxtest::cellRef(r, 2)).value;
        EXPECT_TRUE(s.at(xlsxtest::cellRef(r, 1)).isNumber());
    }
    db::Query& q = *w->MainTable;
    QStringList names;
    for (q.First(); !q.Eof(); q.Next()) names << q.FieldByName("DESCRICAO").AsString();
    // The expected order is made here because the query was not sorted. AVES has the identifier 3,
    // so a list in identifier order would fail the comparison.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(shown, names);
    EXPECT_EQ(s.at("A1").value, QStringLiteral("Código"));
    EXPECT_EQ(s.at("B1").value, QStringLiteral("Descrição"));
}

TEST_F(ListExport, TheEntryNeedsRows) {
    auto w = create<BulletinListWindow>();
    // The bulletins are numbered from 1, so this opens an empty list.
    w->MainTable->ParamByName("MAXIMO").SetAsFloat(0);
    w->Show();
    ASSERT_TRUE(testsupport::activateWindow(w.get()));
    EXPECT_FALSE(w->Exporta1->Enabled());
    framework::ExportPathScript script{file("vazia.xlsx")};
    w->DBGrid1->setFocus();
    pressCtrlE(w->DBGrid1);
    // No suggested name means that the path was not even asked for: the shortcut of a disabled
    // entry does nothing.
    EXPECT_TRUE(script.suggested().isEmpty());
    EXPECT_FALSE(QFile::exists(file("vazia.xlsx")));

    // Opening the query again with one row must enable the entry without the window being shown
    // anew.
    w->MainTable->Close();
    w->MainTable->ParamByName("MAXIMO").SetAsFloat(1);
    w->MainTable->Open();
    EXPECT_TRUE(w->Exporta1->Enabled());
    EXPECT_EQ(w->Exporta1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_E));
}

TEST_F(ListExport, AFileThatCannotBeWrittenIsOneMessage) {
    auto w = arrangedWindow();
    // The folder falta is never created, so the path is well formed but cannot be written.
    const QString target = file("falta/lista.xlsx");
    ui::MessageBoxScript boxes;
    {
        // Two answers, one for each key press below.
        framework::ExportPathScript script{target, QString()};
        pressCtrlE(w->DBGrid1);
        pressCtrlE(w->DBGrid1);  // cancelled: nothing at all
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].type, ui::mtError);
    EXPECT_EQ(
        boxes.shown()[0].text,
        QStringLiteral("Não foi possível gravar o arquivo %1: a pasta não existe.").arg(target));
    // The failure is told in the message box alone and does not also reach the application's
    // exception handler.
    EXPECT_TRUE(errors.isEmpty());
}

}  // namespace
}  // namespace basetest
