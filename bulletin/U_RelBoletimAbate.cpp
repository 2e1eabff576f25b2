/*
 * Builds a grid window over the stored report lines of the list's current bulletin and connects
 * the line query's events to the methods below. The constructor creates the queries and passes the
 * line query, its key, its sequence and its required columns to the base through bindLines. During
 * a correction, AfterEdit records the figures, BeforePost checks the line and may recompute its
 * taxed value, and AfterPost writes it. The figures kept in editStart_ link the first two steps.
 */
#include "bulletin/U_RelBoletimAbate.h"

#include "printing/StoredLines.h"
#include "bulletin/LineMaintenanceStatements.h"
#include "bulletin/U_BoletimAbate.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"

TF_RelBoletimAbate* F_RelBoletimAbate = nullptr;

namespace {

// The values of a query's first column, in its order.
QStringList firstColumn(db::Query& q) {
    // Closing first makes the query run again even if it was already open. An empty result gives
    // an empty list, and the query is left closed because only its texts are kept.
    QStringList values;
    q.Close();
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) values << q.Fields(0).AsString();
    q.Close();
    return values;
}

}  // namespace

TF_RelBoletimAbate::TF_RelBoletimAbate(QObject* owner) : LineMaintenanceWindow(owner) {
    setObjectName(QStringLiteral("F_RelBoletimAbate"));
    SetCaption(QStringLiteral("Manutenção Boletim Abate"));
    resize(624, 378);

    Q_RelBoletimAbate = host::moduleQuery(this, "Q_RelBoletimAbate", bulletin::reportLinesSql());
    DS_RelBoletimAbate = new db::DataSource(Q_RelBoletimAbate, this);
    DS_RelBoletimAbate->setObjectName(QStringLiteral("DS_RelBoletimAbate"));
    Upd_RelBoletimAbate = bulletin::reportLineUpdates();

    Query1 = host::moduleQuery(this, "Query1", bulletin::localitiesSql());
    Query2 = host::moduleQuery(this, "Query2", bulletin::speciesSql());

    const QString v = QStringLiteral("Valor não pode ser nulo!");
    // These values are matched by position, not by name. The eight required columns share one
    // message.
    bindLines({Q_RelBoletimAbate,
               DS_RelBoletimAbate,
               &Upd_RelBoletimAbate,
               QStringLiteral("ID_REL_BOLETIM_ABATE"),
               QStringLiteral("KORVA_PEC.SQ_REL_BOLETIM_ABATE"),
               {{"LOCALIDADE_UF", v},
                {"DESCRICAO_ESPECIE_GRUPO", v},
                {"DESCRICAO_ESPECIE_GADO", v},
                {"QUANTIDADE", v},
                {"VALOR_UNITARIO", v},
                {"VALOR_TOTAL", v},
                {"PESO", v},
                {"VALOR_CREDITO", v}},
               {QStringLiteral("DESCRICAO_ESPECIE_GRUPO")},
               &printing::fillReportLines});
    Q_RelBoletimAbate->AfterOpen = [this](db::Query& q) { Q_RelBoletimAbateAfterOpen(q); };
    Q_RelBoletimAbate->AfterInsert = [this](db::Query& q) { Q_RelBoletimAbateAfterInsert(q); };
    Q_RelBoletimAbate->AfterEdit = [this](db::Query& q) { Q_RelBoletimAbateAfterEdit(q); };
    Q_RelBoletimAbate->BeforePost = [this](db::Query& q) { Q_RelBoletimAbateBeforePost(q); };
    Q_RelBoletimAbate->AfterPost = [this](db::Query& q) { Q_RelBoletimAbateAfterPost(q); };

    // "Localidade" and "Espécie Gado" show and set LOCALIDADE_UF and
    // DESCRICAO_ESPECIE_GADO through their pick lists.
    for (const printing::LineColumn& c : printing::reportLineColumns())
        DBGrid1->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
}

void TF_RelBoletimAbate::FormCreate(QObject* Sender) {
    LineMaintenanceWindow::FormCreate(Sender);
    // 0 and 1 are grid positions, which follow the order of printing::reportLineColumns(). If that
    // order changes, these indexes must change too, or the origins and species would be offered in
    // the wrong columns.
    DBGrid1->SetColumnPickList(0, firstColumn(*Query1));
    DBGrid1->SetColumnPickList(1, firstColumn(*Query2));
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterOpen(db::Query& DataSet) {
    printing::setLineMasks(DataSet, printing::reportLineColumns());
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterInsert(db::Query& DataSet) {
    newLineDefaults(DataSet);
    // The group is copied from the list window's current row at the moment of the insert.
    DataSet.FieldByName("DESCRICAO_ESPECIE_GRUPO")
        .SetAsString(listWindow().MainTable->FieldByName("DESCRICAO_GRUPO_ESPECIE").AsString());
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterEdit(db::Query& DataSet) {
    // Each edit overwrites the previous snapshot. An insert does not take one, so editStart_ may
    // then still hold another line's figures; the state check in followCorrection keeps them from
    // being used.
    editStart_ = figuresOf(DataSet);
}

void TF_RelBoletimAbate::Q_RelBoletimAbateBeforePost(db::Query& DataSet) {
    checkLine(DataSet);
    // Running before the post makes the recomputed value part of the same post, with no second
    // edit.
    followCorrection(DataSet);
}

TF_RelBoletimAbate::Figures TF_RelBoletimAbate::figuresOf(db::Query& line) {
    return {line.FieldByName("QUANTIDADE").Value(), line.FieldByName("VALOR_UNITARIO").Value(),
            line.FieldByName("VALOR_TOTAL").Value()};
}

void TF_RelBoletimAbate::followCorrection(db::Query& line) const {
    // Only a line read from the database is corrected: a new line holds
    // what the clerk typed. What changed is measured from the start of this
    // edit, not from the line as read, so a line the database refused and
    // corrected again follows its latest heads. The figures come from the
    // line's values, never from the grid's rounded texts.
    if (line.State() != db::DataSetState::Edit) return;
    const Figures now = figuresOf(line);
    const bool corrected =
        now.quantity != editStart_.quantity || now.unitValue != editStart_.unitValue;
    // Changing 10 heads to 12 and leaving VALOR_TOTAL alone recomputes it from 12 and the unit
    // value. If VALOR_TOTAL was changed as well, the typed value stays. If neither quantity nor
    // unit value changed, the stored total is left as it is.
    if (!corrected || now.taxedValue != editStart_.taxedValue) return;
    line.FieldByName("VALOR_TOTAL")
        .SetAsFloat(printing::taxedValue(line.FieldByName("QUANTIDADE").AsFloat(),
                                         line.FieldByName("VALOR_UNITARIO").AsFloat()));
}

void TF_RelBoletimAbate::Q_RelBoletimAbateAfterPost(db::Query& DataSet) {
    writeLines(DataSet);
}
