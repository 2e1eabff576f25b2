// KORVA_PEC.PKG_BOLETIM_ABATE: registration, bulletin generation and the
// balance of a named bulletin.

#include "suitedb/BulletinPackage_p.h"

#include "suitedb/PackageStatements.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/Catalog.h"

#include <QMap>
#include <algorithm>

namespace suitedb::detail {

QString slaughterKind(const QVariant& v) {
    const QString kind = toText(v).trimmed().toUpper();
    if (kind != QLatin1String("P") && kind != QLatin1String("T"))
        throw db::Error(
            QStringLiteral("Tipo de abate inválido: \"%1\" (esperado P ou T).").arg(toText(v)));
    return kind;
}

void atomically(db::Connection& conn, const QString& name, const std::function<void()>& body) {
    conn.backend().savepoint(name);
    try {
        body();
    } catch (...) {
        // A full disk makes the engine roll the whole transaction back, and
        // the savepoint with it: the clerk hears of the disk, not of the
        // savepoint.
        try {
            if (conn.backend().inTransaction()) {
                conn.backend().rollbackTo(name);
                conn.backend().release(name);
            }
        } catch (const db::Error&) {
        }
        throw;
    }
    conn.backend().release(name);
}

namespace {

QDate requiredDay(const QVariant& v, const char* procedure) {
    const QDate day = toDate(v);
    if (!day.isValid())
        throw db::Error(
            QStringLiteral("%1: data inválida \"%2\".").arg(QLatin1String(procedure), toText(v)));
    return day;
}

// Heads bought that day per species group, over every state.
QMap<double, double> headsPerGroup(db::Connection& conn, const QDate& day, double company,
                                   const QString& kind) {
    QMap<double, double> heads;
    const auto rows =
        conn.select(statements::dayPurchases(), {{QStringLiteral("TIPO_ABATE"), kind},
                                                 {QStringLiteral("DATA"), dayValue(day)},
                                                 {QStringLiteral("AGRUPADO"), 0.0},
                                                 {QStringLiteral("ESPECIE"), 0.0},
                                                 {QStringLiteral("CODIGO_EMPRESA"), company}});
    for (const QVariantList& r : rows) heads[toNumber(r.value(1))] += toNumber(r.value(5));
    return heads;
}

}  // namespace

// Rules: a bulletin's NUMERO continues the numbering of its company within
// the year of its day, whatever its kind and group. Per-group generation
// makes one bulletin per group slaughtered that day (groups that already
// have theirs are skipped); generation for all groups makes one bulletin
// whose group is the one with most heads that day. A day without purchases
// gets one bulletin of the first group. A day that already has a bulletin
// for all groups (flag 0 or not recorded) of that company and kind gets
// nothing more, nor does an all-groups generation on a day with any
// bulletin of that kind.
void generateBulletins(db::Connection& conn, const QVariantList& args) {
    const QDate day = requiredDay(args.value(0), "GERAR_BOLETIM_ABATE");
    const double company = toNumber(args.value(1));
    const bool grouped = toNumber(args.value(2)) == 1;
    const QString kind = slaughterKind(args.value(3));
    const QVariantMap dayKey{{QStringLiteral("EMPRESA"), company},
                             {QStringLiteral("DATA"), dayValue(day)},
                             {QStringLiteral("TIPO"), kind}};

    // Clerks of the same company generate one at a time: the company's row
    // stays locked until the caller's block commits, so a second clerk sees
    // the first one's bulletins and numbers after them. The embedded files
    // lock a whole file on its first write, before anything is read: there
    // the write goes to the bulletins' own file (and changes nothing), so
    // the commit stays within that one file instead of spanning two.
    if (conn.backend().isServer())
        conn.execute(QStringLiteral("UPDATE KORVA_FIS.EMPRESA SET CODIGO_EMPRESA = CODIGO_EMPRESA "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA"),
                     {{QStringLiteral("EMPRESA"), company}});
    else
        conn.execute(QStringLiteral("UPDATE KORVA_PEC.BOLETIM_ABATE SET NUMERO = NUMERO "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA AND 1 = 0"),
                     {{QStringLiteral("EMPRESA"), company}});
    // Bulletins of a company the suite does not know would be rows nobody
    // can list or print (the files hold no reference to the companies).
    if (toNumber(conn.scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_FIS.EMPRESA WHERE "
                                            "CODIGO_EMPRESA = :EMPRESA"),
                             {{QStringLiteral("EMPRESA"), company}})) == 0)
        throw db::Error(QStringLiteral("GERAR_BOLETIM_ABATE: a empresa %1 não está cadastrada.")
                            .arg(toText(args.value(1))));

    const auto existing = conn.select(
        QStringLiteral("SELECT ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE FROM "
                       "KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = :EMPRESA AND DATA = :DATA "
                       "AND NVL(TIPO_ABATE, 'P') = :TIPO"),
        dayKey);
    QList<double> groupsDone;
    for (const QVariantList& r : existing) {
        if (!grouped || toNumber(r.value(1)) != 1 || isNullValue(r.value(1))) return;
        groupsDone.append(toNumber(r.value(0)));
    }

    const QMap<double, double> heads = headsPerGroup(conn, day, company, kind);
    QList<double> groups;
    if (heads.isEmpty()) {
        if (!existing.empty()) return;
        groups.append(toNumber(conn.scalar(
            QStringLiteral("SELECT MIN(ID_GRUPO_ESPECIE) FROM KORVA_PEC.GRUPO_ESPECIE"))));
    } else if (grouped) {
        for (auto it = heads.begin(); it != heads.end(); ++it)
            if (!groupsDone.contains(it.key())) groups.append(it.key());
    } else {
        // QMap iterates by group id, so the first of equal head counts wins.
        auto most = heads.begin();
        for (auto it = heads.begin(); it != heads.end(); ++it)
            if (it.value() > most.value()) most = it;
        groups.append(most.key());
    }

    atomically(conn, QStringLiteral("GERAR_BOLETIM_ABATE"), [&] {
        for (double group : groups) {
            const double number =
                toNumber(conn.scalar(
                    QStringLiteral("SELECT NVL(MAX(NUMERO), 0) FROM KORVA_PEC.BOLETIM_ABATE "
                                   "WHERE CODIGO_EMPRESA = :EMPRESA AND ANO = :ANO"),
                    {{QStringLiteral("EMPRESA"), company},
                     {QStringLiteral("ANO"), double(day.year())}})) +
                1;
            conn.execute(
                QStringLiteral(
                    "INSERT INTO KORVA_PEC.BOLETIM_ABATE (ID_BOLETIM_ABATE, CODIGO_EMPRESA, DATA, "
                    "NUMERO, ANO, ID_GRUPO_ESPECIE, AGRUPADO_GRUPO_ESPECIE, TIPO_ABATE) VALUES "
                    "(KORVA_PEC.SQ_BOLETIM_ABATE.NEXTVAL, :EMPRESA, :DATA, :NUMERO, :ANO, :GRUPO, "
                    ":AGRUPADO, :TIPO)"),
                {{QStringLiteral("EMPRESA"), company},
                 {QStringLiteral("DATA"), dayValue(day)},
                 {QStringLiteral("NUMERO"), number},
                 {QStringLiteral("ANO"), double(day.year())},
                 {QStringLiteral("GRUPO"), group},
                 {QStringLiteral("AGRUPADO"), grouped ? 1.0 : 0.0},
                 {QStringLiteral("TIPO"), kind}});
        }
    });
}

void registerBulletinPackage() {
    db::Catalog& c = db::Catalog::instance();
    const QString pkg = QStringLiteral("KORVA_PEC.PKG_BOLETIM_ABATE.");
    c.addProcedure(pkg + QStringLiteral("GERAR_BOLETIM_ABATE"), generateBulletins);
    c.addProcedure(pkg + QStringLiteral("RELATORIO_BOLETIM_ABATE"), fillBulletinReport);
    c.addProcedure(pkg + QStringLiteral("RELATORIO_DEMONST_ICMS"), fillIcmsStatement);
    // The bulletin named by company, year and number ("2026", "001"); its
    // kind must match, a bulletin without kind counting as own slaughter. An
    // expression, so that a server runs it inside the printout's query.
    c.addExpressionFunction(
        pkg + QStringLiteral("SALDO_PROXIMO_BOLETIM"), 4, 4,
        QStringLiteral("(SELECT B.SALDO_PROXIMO_BOLETIM FROM KORVA_PEC.BOLETIM_ABATE B WHERE "
                       "B.ID_BOLETIM_ABATE = (SELECT MAX(ID_BOLETIM_ABATE) FROM "
                       "KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = :1 AND ANO = "
                       "TO_NUMBER(TRIM(:2)) AND NUMERO = TO_NUMBER(TRIM(:3)) AND "
                       "NVL(TIPO_ABATE, 'P') = NVL(UPPER(TRIM(:4)), 'P')))"));
}

}  // namespace suitedb::detail
