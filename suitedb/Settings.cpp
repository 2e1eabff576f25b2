// Settings of the database: the name-value table of suite.db.

#include "suitedb/SuiteDb_p.h"

namespace suitedb::detail {

// Reads and writes one value by key; setSetting replaces the key's row instead of updating it.
QVariant setting(db::Connection& conn, const QString& name) {
    return conn.scalar(QStringLiteral("SELECT VALUE FROM KORVA_SETTINGS WHERE KEY = :NOME"),
                       {{QStringLiteral("NOME"), name}});
}

void setSetting(db::Connection& conn, const QString& name, const QString& value) {
    const QVariantMap params{{QStringLiteral("NOME"), name}, {QStringLiteral("VALOR"), value}};
    // Deleting first lets a new key and an existing one take the same path: no row or one row
    // goes, then one is inserted.
    conn.execute(QStringLiteral("DELETE FROM KORVA_SETTINGS WHERE KEY = :NOME"), params);
    conn.execute(QStringLiteral("INSERT INTO KORVA_SETTINGS (KEY, VALUE) VALUES (:NOME, :VALOR)"),
                 params);
}

}  // namespace suitedb::detail
