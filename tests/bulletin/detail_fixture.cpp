#include "detail_fixture.h"

#include "host/ModuleQuery.h"
#include "printing/SlaughterDayQueries.h"
#include "platform/format/Format.h"
#include "platform/ui/SpeedButton.h"

#include <QTest>

using testsupport::whenReady;

QString headsText(double value) {
    return format::formatFloat(QStringLiteral("0"), value);
}

// DATA is compared with midnight of the day, so a row is found when its date is stored without a
// time of day.
StoredBulletin DetailEditorTest::bulletinOf(int daysBack, const char* kind) {
    const QDate day = today().addDays(-daysBack);
    const auto rows = suite.connection().select(
        "SELECT ID_BOLETIM_ABATE, NUMERO, ANO, ID_GRUPO_ESPECIE FROM KORVA_PEC.BOLETIM_ABATE "
        "WHERE CODIGO_EMPRESA = 1 AND DATA = :D AND TIPO_ABATE = :K ORDER BY NUMERO",
        {{"D", QDateTime(day, QTime(0, 0))}, {"K", QString::fromLatin1(kind)}});
    StoredBulletin b;
    if (rows.empty()) {
        // ADD_FAILURE marks the test as failed but does not leave it. The caller goes on with id 0
        // and an invalid day, since ASSERT macros cannot be used in a function that returns a
        // value.
        ADD_FAILURE() << "the demo has no bulletin of kind " << kind << " " << daysBack
                      << " days back";
        return b;
    }
    b.id = rows[0][0].toDouble();
    b.numero = rows[0][1].toDouble();
    b.ano = rows[0][2].toDouble();
    b.group = rows[0][3].toDouble();
    b.day = day;
    return b;
}

// The ASSERT at the end leaves only this helper. A test that must not go on without the bulletin
// has to check for the failure itself.
void DetailEditorTest::listAt(const StoredBulletin& b, int abate) {
    if (!window) show();
    window->RadioGroup1->SetItemIndex(abate);
    // Both ends of the period get the same day, so the search covers that single day.
    window->DorvikDateTimeEdit1->SetDate(b.day);
    window->DorvikDateTimeEdit2->SetDate(b.day);
    window->B_Localiza->Click();
    ASSERT_TRUE(window->MainTable->Locate("ID_BOLETIM_ABATE", b.id));
}

namespace {

// The closing rule of the helpers: a run left open is closed, its changes
// dropped, unless somebody already asked to close it.
void closeIfLeftOpen(TF_DetailGrid5* e) {
    if (e->isVisible() && e->ModalResult() == ui::mrNone) {
        e->Cancela();
        e->Close();
    }
}

}  // namespace

// The wait is registered before the click, because the click runs the editor's modal loop and fn
// has to run inside it.
void DetailEditorTest::withEditor(std::function<void(TF_BoletimAbateDetalhe&)> fn) {
    TF_BoletimAbateDetalhe* e = editor();
    // Shared with the scheduled step, so the flag stays valid for whichever of the two ends last.
    auto ran = std::make_shared<bool>(false);
    whenReady([e] { return e->isVisible() && e->InModal(); },
              [e, fn, ran] {
                  *ran = true;
                  fn(*e);
                  closeIfLeftOpen(e);
              },
              e);
    window->B_Altera->Click();
    EXPECT_TRUE(*ran) << "the detail editor did not show";
}

// The cast is unchecked: the caller must pass a form that really is a TCF_BoletimAbateCertificado.
// Unlike withEditor, nothing here reports that fn did not run, so a test should check for an
// effect of fn.
void DetailEditorTest::inCertificateEditor(TF_DetailGrid5* certificateEditor,
                                           std::function<void(TCF_BoletimAbateCertificado&)> fn) {
    auto* e = static_cast<TCF_BoletimAbateCertificado*>(certificateEditor);
    whenReady([e] { return e->isVisible() && e->InModal(); },
              [e, fn] {
                  fn(*e);
                  closeIfLeftOpen(e);
              },
              e);
}

void DetailEditorTest::typeInto(QWidget* window, QWidget* box, const QString& text) {
    ASSERT_TRUE(testsupport::activateWindow(window));
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    // Typing then replaces the old content of a line edit. Other kinds of box receive the text at
    // their cursor.
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->selectAll();
    QTest::keyClicks(box, text);
}

DetailEditorTest::Entries DetailEditorTest::entriesOf(const QDate& day, const QString& kind,
                                                      const QVariant& group) {
    // Written apart from the editor's statement: the received orders of the
    // day and their producer invoices' items, the state through the rural
    // property's postal code.
    const QString sql = QStringLiteral(
        "SELECT NVL(SUM(CASE WHEN CI.UF = EMP.UF THEN I.QUANTIDADE ELSE 0 END), 0), "
        "       NVL(SUM(I.QUANTIDADE), 0) "
        "  FROM KORVA_PEC.ORDEM_COMPRA_GADO O "
        "  JOIN KORVA_PEC.NOTA_FISCAL_PRODUTOR N ON N.ID_ORDEM_COMPRA_GADO = "
        "O.ID_ORDEM_COMPRA_GADO "
        "  JOIN KORVA_PEC.ITEM_NOTA_FISCAL_PRODUTOR I "
        "    ON I.ID_NOTA_FISCAL_PRODUTOR = N.ID_NOTA_FISCAL_PRODUTOR "
        "  JOIN KORVA_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = I.ID_ESPECIE_GADO "
        "  JOIN KORVA_PEC.PROPRIEDADE_RURAL P ON P.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL "
        "  JOIN KORVA_FIN.CEP C ON C.CEP = P.CEP "
        "  JOIN KORVA_FIN.CIDADE CI ON CI.ID_CIDADE = C.CODIGO_CIDADE "
        "  JOIN KORVA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = O.CODIGO_EMPRESA "
        " WHERE O.CODIGO_EMPRESA = 1 AND O.TIPO_ABATE = :K AND O.DATA_ABATE = :D "
        "   AND (CAST(:G AS NUMBER) IS NULL OR E.ID_GRUPO_ESPECIE = :G) "
        "   AND EXISTS (SELECT 1 FROM KORVA_PEC.RECEBIMENTO_GADO R "
        "                WHERE R.ID_ORDEM_COMPRA_GADO = O.ID_ORDEM_COMPRA_GADO)");
    // A null group switches the group condition off and sums all groups. Receipts are tested with
    // EXISTS, so an order with two receipts still counts its heads once.
    const auto rows = suite.connection().select(
        sql, {{"K", kind}, {"D", QDateTime(day, QTime(0, 0))}, {"G", group}});
    // An aggregate without GROUP BY gives one row even when nothing matches, and NVL turns its
    // sums into 0, so at(0) is valid.
    return {rows.at(0).at(0).toDouble(), rows.at(0).at(1).toDouble()};
}

double DetailEditorTest::slaughteredOn(const QDate& day, const QString& kind, double group,
                                       bool grouped) {
    const QString uf = suite.connection()
                           .scalar("SELECT UF FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 1")
                           .toString();
    double total = 0;
    for (const QStringList& sql : {printing::mesmaUfSql(), printing::outrasUfSql()}) {
        db::Query q;
        host::onModuleDatabase(q);
        q.SetSQL(sql);
        q.ParamByName("UF").SetAsString(uf);
        q.ParamByName("DATA").SetAsDate(day);
        q.ParamByName("ESPECIE").SetAsFloat(group);
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(1);
        q.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(grouped ? 1 : 0);
        q.ParamByName("TIPO_ABATE").SetAsString(kind);
        q.Open();
        if (!q.IsEmpty()) total += q.FieldByName("TOTAL_ABATIDO").AsFloat();
    }
    return total;
}

QVariantList DetailEditorTest::storedRow(double id) {
    const auto rows = suite.connection().select(
        "SELECT ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, NUMERO, ANO, ID_GRUPO_ESPECIE, "
        "AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE, OBSERVACAO, SALDO_PROXIMO_BOLETIM, QTDE_SAIDA_EMPE, "
        "DESCRICAO_SAIDA1, QUANTIDADE_SAIDA1, DESCRICAO_SAIDA2, QUANTIDADE_SAIDA2 "
        "FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :I",
        {{"I", id}});
    // An unknown id gives an empty list, so check that before indexing. The column order of the
    // SELECT is what makes kBalance, 9, point at SALDO_PROXIMO_BOLETIM.
    return rows.empty() ? QVariantList() : rows.front();
}
