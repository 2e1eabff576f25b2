// The suite's session functions: current company, the session user's rights,
// company permission, NLS set-up, the role KORVA_USER and the session table.

#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/Catalog.h"

namespace suitedb {

using namespace detail;

namespace {

QVariant sessionUser(db::Connection& conn) {
    return conn.sessionValue(kSessionUser);
}

// Current company: the one set in this session, else the user's default.
db::Value currentCompany(db::Connection& conn) {
    const db::Value set = conn.sessionValue(kSessionCompany);
    if (!db::isNull(set)) return set;
    const QVariant user = sessionUser(conn);
    if (db::isNull(user)) return {};
    const db::Value byDefault =
        conn.scalar(QStringLiteral("SELECT CODIGO_EMPRESA_PADRAO FROM USUARIO WHERE NOME = :NOME"),
                    {{QStringLiteral("NOME"), user}});
    return db::isNull(byDefault) ? db::Value() : db::Value(toNumber(byDefault));
}

// 1 when the session user lacks the right; a session without user has none.
db::Value missingRight(db::Connection& conn, const char* column) {
    const QVariant user = sessionUser(conn);
    if (db::isNull(user)) return 1.0;
    const db::Value flag = conn.scalar(
        QStringLiteral("SELECT %1 FROM USUARIO WHERE NOME = :NOME").arg(QLatin1String(column)),
        {{QStringLiteral("NOME"), user}});
    return db::isNull(flag) ? db::Value() : db::Value(toNumber(flag));
}

}  // namespace

void login(db::Connection& conn, const QString& user) {
    const QString name = user.trimmed();
    const db::Value found =
        conn.scalar(QStringLiteral("SELECT NOME FROM USUARIO WHERE NOME = :NOME"),
                    {{QStringLiteral("NOME"), name}});
    if (name.isEmpty() || db::isNull(found))
        throw db::Error(QStringLiteral("Usuário \"%1\" não cadastrado.").arg(name));
    conn.setSessionValue(kSessionUser, name);
    conn.setSessionValue(kSessionCompany, db::Value());
}

namespace detail {

void registerSessionObjects() {
    db::Catalog& c = db::Catalog::instance();
    c.addFunction(QStringLiteral("KORVA.PKG_KORVA.GET_EMPRESA"), 0, 0,
                  [](db::Connection& conn, const QVariantList&) { return currentCompany(conn); });
    c.addProcedure(QStringLiteral("KORVA.PKG_KORVA.SET_EMPRESA"),
                   [](db::Connection& conn, const QVariantList& args) {
                       const QVariant v = args.value(0);
                       conn.setSessionValue(kSessionCompany,
                                            isNullValue(v) ? db::Value() : db::Value(toNumber(v)));
                   });
    c.addFunction(
        QStringLiteral("KORVA.PKG_KORVA.GET_NO_INSERT"), 0, 0,
        [](db::Connection& conn, const QVariantList&) { return missingRight(conn, "NO_INSERT"); });
    c.addFunction(
        QStringLiteral("KORVA.PKG_KORVA.GET_NO_UPDATE"), 0, 0,
        [](db::Connection& conn, const QVariantList&) { return missingRight(conn, "NO_UPDATE"); });
    c.addFunction(
        QStringLiteral("KORVA.PKG_KORVA.GET_NO_DELETE"), 0, 0,
        [](db::Connection& conn, const QVariantList&) { return missingRight(conn, "NO_DELETE"); });
    // An expression, so that a server runs it inside the company list's query.
    c.addExpressionFunction(QStringLiteral("KORVA.PERMISSAO_EMPRESA"), 1, 1,
                            QStringLiteral("(CASE WHEN :SESSION_USER IS NOT NULL AND EXISTS ("
                                           "SELECT 1 FROM USUARIO_EMPRESA WHERE NOME = "
                                           ":SESSION_USER AND CODIGO_EMPRESA = :1) THEN 1 ELSE 0 "
                                           "END)"));
    // The embedded database has one fixed set of number and date conventions;
    // the session remembers that it asked for them.
    c.addProcedure(
        QStringLiteral("KORVA.SET_NLS_PARAMETERS"), [](db::Connection& conn, const QVariantList&) {
            conn.setSessionValue(QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD/MM/YYYY"));
            conn.setSessionValue(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(",."));
        });
    // The session table is private to each connection: on the embedded
    // files it lives in the in-memory KORVA schema; on a server it is a view
    // of the rows of this server session (see initSchema), which a new
    // session clears of what an ended one with the same process left.
    c.addConnectHook([](db::Connection& conn) {
        if (conn.backend().isServer()) {
            // Absent only before initSchema has made the suite's objects.
            if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM PG_CATALOG.PG_VIEWS WHERE "
                                           "SCHEMANAME = 'korva' AND VIEWNAME = 'korva_session'"))
                    .toDouble() > 0)
                conn.execute(QStringLiteral("DELETE FROM KORVA.KORVA_SESSION"));
            return;
        }
        conn.execute(QStringLiteral(
            "CREATE TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(200), C_VALUE VARCHAR2(4000), "
            "N_VALUE NUMBER)"));
    });
}

}  // namespace detail
}  // namespace suitedb
