/*
 * Builds a grid window over the ICMS statement lines and keeps each line's full document text in
 * step with the shortened copy the grid shows. The constructor passes the query, key, sequence and
 * required columns to the base, then routes the query's events to the methods below. Field changes
 * go to followDocument, which copies in either direction between the two texts. A double click on
 * the document column leaves the grid cell and opens the dialog for the full text.
 */
#include "bulletin/U_RelDemonstICMS.h"

#include "bulletin/LineMaintenanceStatements.h"
#include "bulletin/ModalWindow.h"
#include "printing/StoredLines.h"
#include "bulletin/U_DocumentoICMS.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

#include <QLabel>

TF_RelDemonstICMS* F_RelDemonstICMS = nullptr;

namespace {

// Must match the position of "Número" in printing::statementLineColumns(), since the grid's
// columns are added in that order; otherwise the double click would answer on another column.
constexpr int kNumeroColumn = 3;
constexpr int kNumeroWidth = 255;  // what the grid's "Número" shows of the document text

}  // namespace

TF_RelDemonstICMS::TF_RelDemonstICMS(QObject* owner) : LineMaintenanceWindow(owner) {
    setObjectName(QStringLiteral("F_RelDemonstICMS"));
    SetCaption(QStringLiteral("Manutenção Demonstrativo de Crédito do ICMS"));
    resize(676, 424);

    Label1 = new QLabel(QStringLiteral("Duplo Clique no Número para alterar"));
    Label1->setObjectName(QStringLiteral("Label1"));
    addStripLabel(Label1);

    Q_RelDemonstICMS = new db::Query(this);
    Q_RelDemonstICMS->setObjectName(QStringLiteral("Q_RelDemonstICMS"));
    Q_RelDemonstICMS->SetSQL(bulletin::statementLinesSql());
    DS_RelDemonstICMS = new db::DataSource(Q_RelDemonstICMS, this);
    DS_RelDemonstICMS->setObjectName(QStringLiteral("DS_RelDemonstICMS"));
    Upd_RelDemonstICMS = bulletin::statementLineUpdates();

    // DOCUMENTO_ICMS is the required column, not the grid's NUMERO_GRID. A number typed in the
    // grid still meets the check, because followDocument copies it into DOCUMENTO_ICMS.
    bindLines({Q_RelDemonstICMS,
               DS_RelDemonstICMS,
               &Upd_RelDemonstICMS,
               QStringLiteral("ID_REL_DEMONSTRATIVO_ICMS"),
               QStringLiteral("KORVA_PEC.SQ_REL_DEMONSTRATIVO_ICMS"),
               {{"DATA_ICMS", "Preencha a data !"},
                {"ESPECIE_ICMS", "Preencha a espÉcie do icms !"},
                {"SERIE_ICMS", "Preencha a série icms !"},
                {"DOCUMENTO_ICMS", "Preencha o documento icms !"},
                {"CIDADE_ICMS", "Preencha a cidade !"},
                {"UF", "Preencha a UF da cidade !"},
                {"BASE_CALCULO", "Preencha a base de cálculo da nota !"},
                {"ICMS_PAGO", "Preencha o icms pago !"},
                {"ALIQUOTA_ICMS", "Preencha a alíquota de icms !"},
                {"NUMERO_NFE", "Preencha o número da nfe!"},
                {"SERIE", "Preencha a série da nfe !"},
                {"VALOR_OPERACAO", "Preencha o valor da operação !"},
                {"ICMS_INCIDENTE", "Preencha o icms incidente !"},
                {"CONTA_GRAFICA", "Preencha a conta gráfica !"}},
               {},
               &printing::fillStatementLines});
    Q_RelDemonstICMS->AfterOpen = [this](db::Query& q) { Q_RelDemonstICMSAfterOpen(q); };
    Q_RelDemonstICMS->AfterInsert = [this](db::Query& q) { Q_RelDemonstICMSAfterInsert(q); };
    Q_RelDemonstICMS->BeforePost = [this](db::Query& q) { Q_RelDemonstICMSBeforePost(q); };
    Q_RelDemonstICMS->AfterPost = [this](db::Query& q) { Q_RelDemonstICMSAfterPost(q); };
    // followDocument sets fields of this same query, so its own changes can come back through this
    // signal; its comparisons end that exchange.
    connect(Q_RelDemonstICMS, &db::Query::fieldChanged, this, &TF_RelDemonstICMS::followDocument);

    for (const printing::LineColumn& c : printing::statementLineColumns())
        DBGrid1->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    DBGrid1->setToolTip(QStringLiteral("Clique 2x na coluna Número para Alterar"));
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
}

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterOpen(db::Query& DataSet) {
    printing::setLineMasks(DataSet, printing::statementLineColumns());
}

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterInsert(db::Query& DataSet) {
    newLineDefaults(DataSet);
}

void TF_RelDemonstICMS::Q_RelDemonstICMSBeforePost(db::Query& DataSet) {
    checkLine(DataSet);
}

void TF_RelDemonstICMS::Q_RelDemonstICMSAfterPost(db::Query& DataSet) {
    writeLines(DataSet);
}

void TF_RelDemonstICMS::followDocument(db::Field* field) {
    // Without a field there is no telling which of the two texts changed, so neither is copied.
    if (!field) return;
    db::Query& q = *Q_RelDemonstICMS;
    db::Field& document = q.FieldByName("DOCUMENTO_ICMS");
    db::Field& shown = q.FieldByName("NUMERO_GRID");
    // A text of up to 255 characters is taken whole. With 300 characters the cell shows the first
    // 255, and getting those same 255 back leaves all 300 in place. Typing "123" makes the
    // document "123"; its cut then equals the cell, so nothing more is copied.
    const QString cut = document.AsString().left(kNumeroWidth);
    if (field == &shown) {
        // What the cell showed, handed back unchanged, keeps the whole text;
        // another number typed there replaces it.
        if (shown.AsString() != cut) document.SetValue(shown.Value());
    } else if (field == &document) {
        // Setting the cell only when it differs stops the two fields from updating each other
        // endlessly. A null document makes the cell null, not an empty text.
        if (shown.AsString() != cut) shown.SetValue(document.IsNull() ? db::Value() : cut);
    }
}

void TF_RelDemonstICMS::DBGrid1DblClick(QObject*) {
    // A double click on another column does nothing here, and its cell editor is left alone.
    if (DBGrid1->SelectedIndex() != kNumeroColumn) return;
    // The double click opened the cell: the whole text is edited in the dialog instead.
    DBGrid1->DiscardEditor();
    bulletin::showModalWindow(this, F_DocumentoICMS);
}
