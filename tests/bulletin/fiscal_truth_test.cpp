// One fiscal truth per bulletin: for every bulletin of the demo days and for
// crafted rows on them, the text grid, the drawn page model, the detail
// editor and the ICMS statement in both forms show the figures of the
// bulletin's fiscal model: the movement A to E, every block total, the
// credit totals and the statement's total.

#include "detail_fixture.h"

#include "platform/format/Format.h"
#include "platform/report/Layout.h"
#include "platform/textprint/PageGrid.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/DBText.h"
#include "printing/BulletinReports.h"
#include "printing/BulletinTextPrintout.h"
#include "printing/IcmsStatementReport.h"
#include "printing/IcmsStatementText.h"
#include "printing/TextFormPrinter.h"

#include <cmath>

namespace {

using printing::BulletinFiscalModel;

// A printed figure as a number: "1.234,56", "(3,80)", "-006", "".
double numberIn(QString text) {
    text = text.trimmed();
    const bool brackets = text.startsWith(u'(');
    text.remove(u'(').remove(u')').remove(u'.');
    const double v = format::strToFloat(text);
    return brackets ? -v : v;
}

double rounded(double v, int decimals) {
    const double f = std::pow(10.0, decimals);
    return std::round(v * f) / f;
}

// The texts a page model printed for an item.
QStringList drawn(const report::Document& d, const QString& item) {
    QStringList out;
    for (const report::Page& p : d.pages)
        for (const report::Op& op : p.ops)
            if (op.source == item && op.kind == report::OpKind::Text) out << op.text;
    return out;
}

// The figure a text page shows with its last character in column `last`.
double textFigure(const textprint::Page& page, int columns, int line, int last) {
    const QString text = textprint::PageGrid(page, columns).text(line).left(last);
    return numberIn(text.mid(text.lastIndexOf(u' ') + 1));
}

class FiscalTruthTest : public DetailEditorTest {
protected:
    // Company 1's bulletins, by day and number.
    QList<double> bulletins() {
        QList<double> ids;
        for (const QVariantList& r :
             select("SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA "
                    "= 1 ORDER BY DATA, NUMERO"))
            ids << r.at(0).toDouble();
        return ids;
    }
    static BulletinFiscalModel model(double id) {
        return printing::loadBulletinModel(printing::bulletinKey(id, 1));
    }

    // The text form and the drawn form of the bulletin agree with its model.
    void expectBothFormsShow(const BulletinFiscalModel& m) {
        SCOPED_TRACE(m.name().toStdString());
        const textprint::Document text = printing::textDocumentOf(m);
        ASSERT_GE(text.pages.size(), 2u);
        printing::BulletinReports reports;
        reports.prepare(m);
        const report::Document graphical = report::layout(reports.ppReport1);

        // Block totals: the text form's sheet (one sheet here) and the SOMAS rows.
        const textprint::Page& sheet = text.pages.front();
        const struct {
            printing::BlockTotals totals;
            int line;
            const char* side;
            bool any;
        } blocks[] = {
            {m.upperTotals(), 47, "_DE", !m.ownState.empty() || !m.creditUsed.empty()},
            {m.lowerTotals(), 70, "_FE", !m.otherStates.empty() || !m.graphicAccount.empty()},
        };
        for (const auto& b : blocks) {
            EXPECT_EQ(textFigure(sheet, 80, b.line, 17), b.totals.heads);
            EXPECT_EQ(textFigure(sheet, 80, b.line, 39), rounded(b.totals.value, 2));
            EXPECT_EQ(textFigure(sheet, 80, b.line, 51), rounded(b.totals.weight, 1));
            EXPECT_EQ(textFigure(sheet, 80, b.line, 74), rounded(b.totals.credit, 2));
            if (!b.any) continue;
            const QString side = QString::fromLatin1(b.side);
            EXPECT_EQ(numberIn(drawn(graphical, "TOTAL_QUANTIDADE" + side).value(0)),
                      b.totals.heads);
            EXPECT_EQ(numberIn(drawn(graphical, "TOTAL_VALOR_TOTAL" + side).value(0)),
                      rounded(b.totals.value, 2));
            EXPECT_EQ(numberIn(drawn(graphical, "TOTAL_PESO" + side).value(0)),
                      rounded(b.totals.weight, 2));
            EXPECT_EQ(numberIn(drawn(graphical, "TOTAL_VALOR_CREDITO" + side).value(0)),
                      rounded(b.totals.credit, 2));
        }

        // The movement: the text form's last page and ppReport1's page 2.
        const textprint::Page& movement = text.pages.back();
        const printing::CattleMovement& mv = m.movement;
        const struct {
            double value;
            int line, last;
            const char* item;
        } figures[] = {
            {mv.entriesHere, 7, 60, "ppVariable2"},  {mv.entriesOther, 9, 60, "ppVariable3"},
            {mv.B(), 12, 60, "ppVariable4"},         {mv.C(), 14, 72, "ppVariable5"},
            {mv.slaughtered, 16, 61, "ppVariable6"}, {mv.exitsAlive, 18, 61, "ppVariable7"},
            {mv.D(), 25, 61, "ppVariable8"},         {mv.E(), 27, 71, "ppVariable9"}};
        for (const auto& f : figures) {
            EXPECT_EQ(textFigure(movement, 80, f.line, f.last), f.value) << f.item;
            EXPECT_EQ(numberIn(drawn(graphical, QString::fromLatin1(f.item)).value(0)), f.value)
                << f.item;
        }
        EXPECT_EQ(numberIn(drawn(graphical, "ppVariable1").value(0)), mv.A);
        if (!m.previous.balance.isNull()) {
            EXPECT_EQ(textFigure(movement, 80, 5, 71), mv.A);
        }
        EXPECT_EQ(drawn(graphical, "NUMERO_BOLETIM_ANTERIOR").value(0), m.previous.name());
        // The mark of the bulletin's own kind, in both forms.
        const QString marks = textprint::PageGrid(sheet, 80).text(15);
        EXPECT_EQ(marks.mid(m.key.ownSlaughter() ? 30 : 47, 1), QStringLiteral("X"));
        EXPECT_EQ(reports.myCheckBox1->Value.toBool(), m.key.ownSlaughter());
    }

    // The editor shows the model's movement for the list's current bulletin.
    void expectEditorShows(const BulletinFiscalModel& m) {
        SCOPED_TRACE(m.name().toStdString());
        withEditor([&](TF_BoletimAbateDetalhe& e) {
            const printing::CattleMovement& mv = m.movement;
            EXPECT_EQ(e.lblEntradaSoma->text(), headsText(mv.B()));
            EXPECT_EQ(e.lblEntradaSubtotal->text(), headsText(mv.C()));
            EXPECT_EQ(e.lblSaidaAbates->text(), headsText(mv.slaughtered));
            EXPECT_EQ(e.lblSaidasSoma->text(), headsText(mv.D()));
            EXPECT_EQ(e.DBText1->text(), headsText(mv.E()));
            if (!m.previous.found || !m.previous.balance.isNull()) {
                EXPECT_EQ(e.lblQuantidadeAnterior->text(), headsText(mv.A));
            }
        });
    }

    // The statement's two forms print the model's rows and total.
    void expectStatementFormsShow(const printing::StatementModel& s) {
        SCOPED_TRACE(s.name().toStdString());
        textprint::TextPrinter printer;
        printing::setUpTextFormPrinter(printer, printing::kStatementForm, QString());
        printer.MostrarProgresso = false;
        textprint::Document text;
        printer.OnFechar = [&](const textprint::Document& d) { text = d; };
        printing::printStatementText(printer, s);
        printing::IcmsStatementReport form;
        form.load(s);
        const report::Document graphical = report::layout(form.ppReport2);
        ASSERT_FALSE(text.pages.isEmpty());
        EXPECT_EQ(textFigure(text.pages.last(), 215, 37, 208), rounded(s.total(), 2));
        EXPECT_EQ(drawn(graphical, "ppDBText15").size(), qsizetype(s.lines.size()));
        if (!s.lines.empty()) {
            EXPECT_EQ(numberIn(drawn(graphical, "ppDBTextTotal").value(0)), rounded(s.total(), 2));
        }
    }

    void setBalance(double id, const QVariant& balance) {
        execute(
            "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = :S WHERE "
            "ID_BOLETIM_ABATE = :I",
            {{"S", balance}, {"I", id}});
    }
};

TEST_F(FiscalTruthTest, EveryDemoBulletinPrintsOneTruthInBothForms) {
    const QList<double> ids = bulletins();
    ASSERT_GT(ids.size(), 6);
    for (double id : ids) {
        const BulletinFiscalModel m = model(id);
        expectBothFormsShow(m);
        expectStatementFormsShow(printing::loadStatementModel(m.key));
    }
}

// The balance carried in is the latest earlier bulletin's of the same
// company, group and kind, whatever bulletins are numbered between them and
// across the year's end; the editor stores what both forms print.
TEST_F(FiscalTruthTest, TheSameKindsPredecessorCarriesItsBalanceIntoEveryForm) {
    const StoredBulletin b = bulletinOf(1, "P");
    const QVariantList previous =
        select(
            "SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 "
            "AND ID_GRUPO_ESPECIE = :G AND NVL(TIPO_ABATE, 'P') = 'P' AND DATA < :D ORDER BY "
            "DATA DESC",
            {{"G", b.group}, {"D", QDateTime(b.day, QTime(0, 0))}})
            .at(0);
    setBalance(previous.at(0).toDouble(), 11.0);
    // Every other bulletin, numbered in between or of another kind, carries 7.
    execute(
        "UPDATE KORVA_PEC.BOLETIM_ABATE SET SALDO_PROXIMO_BOLETIM = 7 WHERE "
        "ID_BOLETIM_ABATE NOT IN (:P, :B)",
        {{"P", previous.at(0)}, {"B", b.id}});
    for (bool overNewYear : {false, true}) {
        if (overNewYear)
            execute(
                "UPDATE KORVA_PEC.BOLETIM_ABATE SET ANO = ANO - 1, NUMERO = 365 WHERE "
                "ID_BOLETIM_ABATE = :P",
                {{"P", previous.at(0)}});
        const BulletinFiscalModel m = model(b.id);
        EXPECT_EQ(m.movement.A, 11);
        expectBothFormsShow(m);
        listAt(b);
        expectEditorShows(m);
    }
}

// Certificates and corrected lines reach both forms and the movement.
TEST_F(FiscalTruthTest, CertificatesAndCorrectionsReachEveryForm) {
    const StoredBulletin b = bulletinOf(1, "P");
    printing::loadBulletinModel(printing::bulletinKey(b.id, 1));  // the lines exist
    execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO VALUES (990001, :B, 'C-1', 'SP', "
        "84, 1)",
        {{"B", b.id}});
    execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO VALUES (990002, :B, 'C-2', 'MS', "
        "77.5, 0)",
        {{"B", b.id}});
    const double before = model(b.id).movement.slaughtered;
    execute(
        "UPDATE KORVA_PEC.REL_BOLETIM_ABATE SET QUANTIDADE = QUANTIDADE + 1 WHERE "
        "ID_REL_BOLETIM_ABATE = (SELECT MIN(ID_REL_BOLETIM_ABATE) FROM "
        "KORVA_PEC.REL_BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :B)",
        {{"B", b.id}});
    const BulletinFiscalModel m = model(b.id);
    EXPECT_EQ(m.movement.slaughtered, before + 1);
    ASSERT_EQ(m.creditUsed.size(), 1u);
    ASSERT_EQ(m.graphicAccount.size(), 1u);
    expectBothFormsShow(m);
    printing::BulletinReports reports;
    reports.prepare(m);
    const report::Document graphical = report::layout(reports.ppReport1);
    const QStringList numbers = drawn(graphical, "NUMERO_CERTIFICADO");
    EXPECT_TRUE(numbers.contains(QStringLiteral("C-1")));
    EXPECT_TRUE(numbers.contains(QStringLiteral("C-2")));
    listAt(b);
    expectEditorShows(m);
}

// A complementary invoice of a day with several bulletins is credited once,
// in the statement of the bulletin holding the purchase it complements.
TEST_F(FiscalTruthTest, AComplementaryInvoiceIsCreditedOnce) {
    const StoredBulletin b = bulletinOf(1, "P");
    const auto day = QDateTime(b.day, QTime(0, 0));
    const QList<QVariantList> dayBulletins = [&] {
        QList<QVariantList> out;
        for (const QVariantList& r :
             select("SELECT ID_BOLETIM_ABATE FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = "
                    "1 AND DATA = :D",
                    {{"D", day}}))
            out << r;
        return out;
    }();
    ASSERT_GT(dayBulletins.size(), 1);
    // An other-state purchase of the day, and its complement.
    const QVariantList original =
        select(
            "SELECT NE.CODIGO_FORNECEDOR, NE.ID_PROPRIEDADE_RURAL, NE.NOTA_ENTRADA FROM "
            "KORVA_MAT.NOTA_ENTRADA NE JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON "
            "P.ID_PROPRIEDADE_RURAL = NE.ID_PROPRIEDADE_RURAL JOIN KORVA_FIN.CEP C ON C.CEP = "
            "P.CEP JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE WHERE "
            "NE.CODIGO_EMPRESA = 1 AND NE.COMPLEMENTO = 0 AND CI.UF <> 'SP' AND "
            "TRUNC(NE.DATA_EMISSAO) = :D ORDER BY NE.NOTA_ENTRADA",
            {{"D", day}})
            .at(0);
    execute(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, DATA_EMISSAO, CODIGO_FORNECEDOR, ID_PROPRIEDADE_RURAL, "
        "ALIQUOTA_ICMS, COMPLEMENTO) VALUES (990001, 1, 990001, '1', :D, :F, :P, 12, 1)",
        {{"D", QDateTime(b.day, QTime(18, 0))}, {"F", original.at(0)}, {"P", original.at(1)}});
    execute(
        "INSERT INTO KORVA_MAT.TRIBUTACAO_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, "
        "CODIGO_TIPO_IMPOSTO, BASE_CALCULO, ALIQUOTA, IMPOSTO_CREDITADO) VALUES (990001, 1, "
        "1000, 12, 120)");
    int credited = 0;
    for (const QVariantList& r : dayBulletins) {
        const printing::StatementModel s =
            printing::loadStatementModel(printing::bulletinKey(r.at(0).toDouble(), 1));
        bool complement = false, purchase = false;
        for (const printing::StatementLine& l : s.lines) {
            complement = complement || l.numeroNfe == 990001;
            purchase = purchase || l.numeroNfe == original.at(2).toDouble();
        }
        if (complement) {
            ++credited;
            EXPECT_TRUE(purchase) << "the complement stands beside its original purchase";
        }
        expectStatementFormsShow(s);
    }
    EXPECT_EQ(credited, 1);
}

}  // namespace
