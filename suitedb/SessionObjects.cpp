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

db::Value companyPermission(db::Connection& conn, const QVariantList& args) {
    const QVariant user = sessionUser(conn);
    if (db::isNull(user) || isNullValue(args.value(0))) return 0.0;
    const db::Value n = conn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM USUARIO_EMPRESA WHERE NOME = :NOME AND "
                       "CODIGO_EMPRESA = :EMPRESA"),
        {{QStringLiteral("NOME"), user}, {QStringLiteral("EMPRESA"), toNumber(args.value(0))}});
    return toNumber(n) > 0 ? 1.0 : 0.0;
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
    c.addFunction(QStringLiteral("KORVA.PERMISSAO_EMPRESA"), 1, 1, companyPermission);
    // The embedded database has one fixed set of number and date conventions;
    // the session remembers that it asked for them.
    c.addProcedure(
        QStringLiteral("KORVA.SET_NLS_PARAMETERS"), [](db::Connection& conn, const QVariantList&) {
            conn.setSessionValue(QStringLiteral("NLS_DATE_FORMAT"), QStringLiteral("DD/MM/YYYY"));
            conn.setSessionValue(QStringLiteral("NLS_NUMERIC_CHARACTERS"), QStringLiteral(",."));
        });
    // The session table is private to each connection: it lives in the
    // in-memory KORVA schema.
    c.addConnectHook([](db::Connection& conn) {
        conn.execute(QStringLiteral(
            "CREATE TABLE KORVA.KORVA_SESSION (NAME VARCHAR2(200), C_VALUE VARCHAR2(4000), "
            "N_VALUE NUMBER)"));
    });
}

}  // namespace detail
}  // namespace suitedb
