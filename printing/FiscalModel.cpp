/*
 * Builds the data models of a slaughter bulletin and of its ICMS statement from database rows,
 * keeping no state between calls. A load starts from a BulletinKey: it lets the package fill
 * missing lines, then reads the bulletin's row, the company and the stored lines and combines
 * them. Filling must come before reading, or a first printing would find no lines. A missing
 * bulletin, or a company the user may not see, ends the load with db::Error. movementOf shares the
 * reading and the arithmetic but fills nothing.
 */
#include "printing/FiscalModel.h"

#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/db/Types.h"
#include "printing/BulletinStatements.h"
#include "printing/SlaughterDayQueries.h"
#include "printing/StoredLines.h"

#include <cmath>
#include <cstdint>

namespace printing {

namespace {

// A bulletin without a recorded kind is an own-slaughter bulletin.
QString kindOf(const db::Field& kind) {
    // The trim lets a blank-padded "T" match. Any other value, not just a missing one, gives "P",
    // so a key built from a row holds one of these two letters.
    return kind.AsString().trimmed() == u"T" ? QStringLiteral("T") : QStringLiteral("P");
}

// The bulletin's own columns that a document prints besides its key.
struct BulletinRow {
    double numero = 0;
    double ano = 0;
    QString groupDescription;
    double exitsAlive = 0, exit1 = 0, exit2 = 0;
    QString exit1Description, exit2Description, observacao;
};

// Shared by both loaders and movementOf. A missing row throws instead of returning zeros, which
// would otherwise print as a bulletin named 000/0.
BulletinRow bulletinRow(const BulletinKey& key) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(bulletinRowSql());
    q.ParamByName("ID").SetAsFloat(key.id);
    q.Open();
    if (q.IsEmpty())
        throw db::Error(
            QStringLiteral("O boletim %1 não existe.").arg(QString::number(key.id, 'f', 0)));
    BulletinRow r;
    r.numero = q.FieldByName("NUMERO").AsFloat();
    r.ano = q.FieldByName("ANO").AsFloat();
    r.groupDescription = q.FieldByName("DESCRICAO").AsString();
    r.exitsAlive = q.FieldByName("QTDE_SAIDA_EMPE").AsFloat();
    r.exit1Description = q.FieldByName("DESCRICAO_SAIDA1").AsString();
    r.exit1 = q.FieldByName("QUANTIDADE_SAIDA1").AsFloat();
    r.exit2Description = q.FieldByName("DESCRICAO_SAIDA2").AsString();
    r.exit2 = q.FieldByName("QUANTIDADE_SAIDA2").AsFloat();
    r.observacao = q.FieldByName("OBSERVACAO").AsString();
    return r;
}

// The issuing company, only when the user may see it (as the list window's
// company box offers only those).
Company companyOf(double code) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(issuingCompanySql());
    q.ParamByName("EMPRESA").SetAsFloat(code);
    q.Open();
    if (q.IsEmpty())
        throw db::Error(QStringLiteral("O usuário não tem permissão na empresa %1.")
                            .arg(QString::number(code, 'f', 0)));
    Company c;
    c.code = code;
    c.uf = q.FieldByName("UF").AsString();
    c.razaoSocial = q.FieldByName("RAZAO_SOCIAL").AsString();
    c.endereco = q.FieldByName("ENDERECO").AsString();
    c.cidade = q.FieldByName("CIDADE").AsString();
    c.cnae = q.FieldByName("CNAE").AsString();
    c.cgc = q.FieldByName("CGC").AsString();
    c.inscricaoEstadual = q.FieldByName("INSCRICAO_ESTADUAL").AsString();
    c.portariaCat = q.FieldByName("PORTARIA_CAT").Value();
    c.anoPortariaCat = q.FieldByName("ANO_PORTARIA_CAT").Value();
    return c;
}

// The stored lines split by block. any() goes by the presence of lines, not by their heads: a
// bulletin with one stored line of 0 heads counts as filled, and heads() returns 0.
struct StoredReportLines {
    std::vector<ReportLine> ownState, otherStates;
    bool any() const { return !ownState.empty() || !otherStates.empty(); }
    double heads() const {
        double n = 0;
        for (const auto* block : {&ownState, &otherStates})
            for (const ReportLine& l : *block) n += l.quantity;
        return n;
    }
};

StoredReportLines storedReportLines(double bulletinId) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(modelReportLinesSql());
    q.ParamByName("ID").SetAsFloat(bulletinId);
    q.Open();
    StoredReportLines lines;
    for (; !q.Eof(); q.Next()) {
        ReportLine l;
        l.group = q.FieldByName("DESCRICAO_ESPECIE_GRUPO").AsString();
        l.species = q.FieldByName("DESCRICAO_ESPECIE_GADO").AsString();
        l.quantity = q.FieldByName("QUANTIDADE").AsFloat();
        l.unitValue = q.FieldByName("VALOR_UNITARIO").AsFloat();
        l.totalValue = q.FieldByName("VALOR_TOTAL").AsFloat();
        l.weight = q.FieldByName("PESO").AsFloat();
        l.credit = q.FieldByName("VALOR_CREDITO").AsFloat();
        // Lines of "FE" are the other states'; anything else counts as the
        // company's own state, where the grid's default puts a new line.
        const bool otherState = q.FieldByName("LOCALIDADE_UF").AsString() == u"FE";
        (otherState ? lines.otherStates : lines.ownState).push_back(l);
    }
    return lines;
}

// tipo selects the statement itself: 1 for the certificates of box II, 0 for those of box IV. A
// bulletin without certificates gives an empty list, which adds nothing to the totals.
std::vector<Certificate> certificatesOf(double bulletinId, int tipo) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(certificateSql(tipo));
    q.ParamByName("BOLETIM_ABATE").SetAsFloat(bulletinId);
    q.Open();
    std::vector<Certificate> certificates;
    for (; !q.Eof(); q.Next())
        certificates.push_back({q.FieldByName("NUMERO_CERTIFICADO").AsString(),
                                q.FieldByName("UF").AsString(),
                                q.FieldByName("VALOR_CREDITO").AsFloat()});
    return certificates;
}

// The heads received for the bulletin's day, by the state of their property.
void readEntries(const BulletinKey& key, const QString& uf, CattleMovement& m) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(entradasSql());
    openEntriesQuery(q, key, uf);
    m.entriesHere = q.FieldByName("QTDE_DENTRO").AsFloat();
    m.entriesOther = q.FieldByName("QTDE_FORA").AsFloat();
}

// The heads the package puts into the lines of a bulletin that has none yet.
double daySlaughter(const BulletinKey& key, const QString& uf) {
    double heads = 0;
    // The two blocks have separate statements, so each pass opens a fresh query and the heads of
    // both are added.
    for (const QStringList& sql : {mesmaUfSql(), outrasUfSql()}) {
        db::Query q;
        host::onModuleDatabase(q);
        q.SetSQL(sql);
        openSlaughterDayQuery(q, key, uf);
        heads += totalAbatido(q);
    }
    return heads;
}

// Both movementOf and loadBulletinModel end here, so they apply the same rules. With A 10, entries
// 30 and 5, 32 slaughtered and exits 1, 0 and 2, the struct then gives B 35, C 45, D 35 and E 10.
CattleMovement movement(const BulletinKey& key, const QString& uf, const PreviousBulletin& previous,
                        const BulletinRow& row, const StoredReportLines& lines) {
    CattleMovement m;
    m.A = previous.carriedIn();
    readEntries(key, uf, m);
    m.slaughtered = lines.any() ? lines.heads() : daySlaughter(key, uf);
    m.exitsAlive = row.exitsAlive;
    m.exit1 = row.exit1;
    m.exit2 = row.exit2;
    return m;
}

// Certificates add to the credit alone; heads, value and weight come from the lines. Lines with
// credits 100.50 and 20.25 and a certificate of 50.00 give 170.75. Nothing is rounded here;
// lowerTotals cuts its own sum afterwards.
BlockTotals totalsOf(const std::vector<ReportLine>& lines,
                     const std::vector<Certificate>& certificates) {
    BlockTotals t;
    for (const ReportLine& l : lines) {
        t.heads += l.quantity;
        t.value += l.totalValue;
        t.weight += l.weight;
        t.credit += l.credit;
    }
    for (const Certificate& c : certificates) t.credit += c.credit;
    return t;
}

}  // namespace

QString companyState(double company) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(companyStateSql());
    q.ParamByName("EMPRESA").SetAsFloat(company);
    q.Open();
    return q.FieldByName("UF").AsString();
}

// Reads the row the query stands on and does not move it, so a caller walking a list keeps its
// place. The query must carry the six columns read here.
BulletinKey bulletinKeyOfRow(db::Query& row, double groupedWhenUnrecorded) {
    const db::Field& grouped = row.FieldByName("AGRUPADO_GRUPO_ESPECIE");
    BulletinKey key;
    key.id = row.FieldByName("ID_BOLETIM_ABATE").AsFloat();
    key.company = row.FieldByName("CODIGO_EMPRESA").AsFloat();
    key.day = row.FieldByName("DATA").AsDateTime().date();
    key.speciesGroup = row.FieldByName("ID_GRUPO_ESPECIE").AsFloat();
    // Null is tested rather than zero because a recorded 0 is a real choice, all groups together;
    // only a null takes the caller's value.
    key.grouped = grouped.IsNull() ? groupedWhenUnrecorded : grouped.AsFloat();
    key.kind = kindOf(row.FieldByName("TIPO_ABATE"));
    return key;
}

BulletinKey bulletinKey(double id, double groupedWhenUnrecorded) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(bulletinKeySql());
    q.ParamByName("ID").SetAsFloat(id);
    q.Open();
    if (q.IsEmpty())
        throw db::Error(
            QStringLiteral("O boletim %1 não existe.").arg(QString::number(id, 'f', 0)));
    return bulletinKeyOfRow(q, groupedWhenUnrecorded);
}

// The number is padded to at least three digits and never cut: 71 of 2026 gives 071/2026, 1234
// gives 1234/2026.
QString bulletinName(double numero, double ano) {
    return QStringLiteral("%1/%2")
        .arg(QString::number(numero, 'f', 0).rightJustified(3, u'0'))
        .arg(QString::number(ano, 'f', 0));
}

QString PreviousBulletin::name() const {
    return found ? bulletinName(numero, ano) : QString();
}

PreviousBulletin previousBulletinOf(const BulletinKey& key) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(previousBulletinSql());
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(key.company);
    q.ParamByName("GRUPO_ESPECIE").SetAsFloat(key.speciesGroup);
    q.ParamByName("TIPO_ABATE").SetAsString(key.kind);
    q.ParamByName("DATA").SetAsDate(key.day);
    q.Open();
    PreviousBulletin p;
    // Without an earlier bulletin the defaults stand: found is false, the name is empty and 0
    // heads are carried in.
    if (q.IsEmpty()) return p;
    p.found = true;
    p.numero = q.FieldByName("NUMERO").AsFloat();
    p.ano = q.FieldByName("ANO").AsFloat();
    const db::Field& balance = q.FieldByName("SALDO_PROXIMO_BOLETIM");
    // A null balance leaves the variant unset, so a caller can still tell a balance never stored
    // from a stored 0, though carriedIn() gives 0 for both.
    if (!balance.IsNull()) p.balance = balance.AsFloat();
    return p;
}

// Does not call ensureReportLines, so asking for the movement fills no lines; an unfilled bulletin
// takes its slaughtered heads from the day's purchases.
CattleMovement movementOf(const BulletinKey& key) {
    return movement(key, companyState(key.company), previousBulletinOf(key), bulletinRow(key),
                    storedReportLines(key.id));
}

QString BulletinFiscalModel::name() const {
    return bulletinName(numero, ano);
}

BlockTotals BulletinFiscalModel::upperTotals() const {
    return totalsOf(ownState, creditUsed);
}

BlockTotals BulletinFiscalModel::lowerTotals() const {
    BlockTotals t = totalsOf(otherStates, graphicAccount);
    // Cut once, on the sum, not on each part: two credits of 10.005 give 20.01 here, while cutting
    // each first would give 20.00.
    t.credit = Truncar(t.credit);
    return t;
}

BulletinFiscalModel loadBulletinModel(const BulletinKey& key) {
    ensureReportLines(key);
    BulletinFiscalModel m;
    m.key = key;
    const BulletinRow row = bulletinRow(key);
    m.numero = row.numero;
    m.ano = row.ano;
    m.groupDescription = row.groupDescription;
    m.exit1Description = row.exit1Description;
    m.exit2Description = row.exit2Description;
    m.observacao = row.observacao;
    m.company = companyOf(key.company);
    m.previous = previousBulletinOf(key);
    StoredReportLines lines = storedReportLines(key.id);
    // Must come before the moves below. Once the vectors are moved out, lines.any() would be false
    // and the movement would count the day's purchases instead of the stored heads.
    m.movement = movement(key, m.company.uf, m.previous, row, lines);
    m.ownState = std::move(lines.ownState);
    m.otherStates = std::move(lines.otherStates);
    m.creditUsed = certificatesOf(key.id, 1);
    m.graphicAccount = certificatesOf(key.id, 0);
    return m;
}

QString StatementModel::name() const {
    return bulletinName(numero, ano);
}

double StatementModel::total() const {
    double sum = 0;
    for (const StatementLine& l : lines) sum += l.contaGrafica;
    return sum;
}

StatementModel loadStatementModel(const BulletinKey& key) {
    ensureStatementLines(key);
    StatementModel m;
    m.key = key;
    const BulletinRow row = bulletinRow(key);
    m.numero = row.numero;
    m.ano = row.ano;
    m.company = companyOf(key.company);

    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(modelStatementLinesSql());
    q.ParamByName("ID").SetAsFloat(key.id);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        StatementLine l;
        const db::Field& data = q.FieldByName("DATA_ICMS");
        // A null date leaves dataIcms an invalid QDate, which the report prints as an empty cell.
        if (!data.IsNull()) l.dataIcms = data.AsDateTime().date();
        l.especieIcms = q.FieldByName("ESPECIE_ICMS").AsString();
        l.serieIcms = q.FieldByName("SERIE_ICMS").AsString();
        l.documento = q.FieldByName("DOCUMENTO_ICMS").AsString();
        l.cidade = q.FieldByName("CIDADE_ICMS").AsString();
        l.uf = q.FieldByName("UF").AsString();
        l.baseCalculo = q.FieldByName("BASE_CALCULO").AsFloat();
        l.aliquota = q.FieldByName("ALIQUOTA_ICMS").AsFloat();
        l.icmsPago = q.FieldByName("ICMS_PAGO").AsFloat();
        l.numeroNfe = q.FieldByName("NUMERO_NFE").AsFloat();
        l.serie = q.FieldByName("SERIE").AsString();
        l.valorOperacao = q.FieldByName("VALOR_OPERACAO").AsFloat();
        l.icmsIncidente = q.FieldByName("ICMS_INCIDENTE").AsFloat();
        l.contaGrafica = q.FieldByName("CONTA_GRAFICA").AsFloat();
        m.lines.push_back(l);
    }
    return m;
}

double Truncar(double Valor) {
    // The fraction is split off first so that only the cents pass through the 16-bit integer,
    // where a large amount times 100 would not fit. As an example of the addend, 1.15 is stored
    // slightly below its value, so f * 100 comes to just under 15 and trunc alone would give 14;
    // with 0.0001 added it gives 15, and the result is 1.15.
    const double f = Valor - std::trunc(Valor);
    const auto t = static_cast<std::int16_t>(std::trunc(f * 100 + 0.0001));
    return (Valor - f) + t / 100.0;
}

}  // namespace printing
