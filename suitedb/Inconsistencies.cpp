// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL. The accounting posting notes each
// inconsistency it meets in the session (ANOTA_INCONSISTENCIA); after the
// posting failed, grava_inconsistencia records them in
// INCONSISTENCIA_CONTABILIZACAO and zera_inconsistencia clears what this
// session recorded.

#include "suitedb/SuiteDb.h"
#include "suitedb/SuiteDb_p.h"

#include "platform/db/Catalog.h"

namespace suitedb::detail {

namespace {

// Notes wait under one session key as a list of six-value rows and reach the table only when
// record turns each row into an INSERT. note runs no statement itself, so it may be called many
// times before one record. clear drops both the waiting rows and the stored ones of the session's
// user.
const QString kPending = QStringLiteral("INCONSISTENCIAS_PENDENTES");

QString sessionUserName(db::Connection& conn) {
    return toText(conn.sessionValue(kSessionUser));
}

void note(db::Connection& conn, const QVariantList& args) {
    QVariantList pending = conn.sessionValue(kPending).toList();
    QVariantList row;
    // value(i) gives a null variant past the end, so a call with four arguments still makes a row
    // of six, the last two null.
    for (int i = 0; i < 6; ++i) row.append(args.value(i));
    // Wrapped in a QVariant because appending the bare list would splice its elements in: two
    // notes would leave twelve loose values instead of two rows.
    pending.append(QVariant(row));
    conn.setSessionValue(kPending, pending);
}

void record(db::Connection& conn, const QVariantList&) {
    const QVariantList pending = conn.sessionValue(kPending).toList();
    for (const QVariant& entry : pending) {
        const QVariantList r = entry.toList();
        const QDate day = toDate(r.value(1));
        conn.execute(
            QStringLiteral("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, "
                           "DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO, USUARIO) VALUES "
                           "(:EMPRESA, :DATA, :CHAVE, :ESPECIE, :DOCUMENTO, :DESCRICAO, :USUARIO)"),
            {{QStringLiteral("EMPRESA"), r.value(0)},
             {QStringLiteral("DATA"), day.isValid() ? QVariant(dayValue(day)) : QVariant()},
             {QStringLiteral("CHAVE"), r.value(2)},
             {QStringLiteral("ESPECIE"), r.value(3)},
             {QStringLiteral("DOCUMENTO"), r.value(4)},
             {QStringLiteral("DESCRICAO"), r.value(5)},
             {QStringLiteral("USUARIO"), sessionUserName(conn)}});
    }
    // Reached only after the whole loop; if an INSERT throws, the full list stays pending.
    conn.setSessionValue(kPending, QVariantList());
}

void clear(db::Connection& conn, const QVariantList&) {
    conn.setSessionValue(kPending, QVariantList());
    // NVL on both sides lets a session without a user match rows whose USUARIO is null, which a
    // plain = would never do.
    conn.execute(QStringLiteral("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO WHERE "
                                "NVL(USUARIO, '-') = NVL(:USUARIO, '-')"),
                 {{QStringLiteral("USUARIO"), sessionUserName(conn)}});
}

}  // namespace

void registerInconsistencies() {
    db::Catalog& c = db::Catalog::instance();
    const QString pkg = QStringLiteral("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.");
    c.addProcedure(pkg + QStringLiteral("ANOTA_INCONSISTENCIA"), note);
    c.addProcedure(pkg + QStringLiteral("GRAVA_INCONSISTENCIA"), record);
    c.addProcedure(pkg + QStringLiteral("ZERA_INCONSISTENCIA"), clear);
}

}  // namespace suitedb::detail
