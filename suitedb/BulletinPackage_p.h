#pragma once
// Bodies of KORVA_PEC.PKG_BOLETIM_ABATE, one file each.

#include "platform/db/Connection.h"

#include <QVariantList>

namespace suitedb::detail {

void generateBulletins(db::Connection& conn, const QVariantList& args);
void fillBulletinReport(db::Connection& conn, const QVariantList& args);
void fillIcmsStatement(db::Connection& conn, const QVariantList& args);
QVariant balanceOfBulletin(db::Connection& conn, const QVariantList& args);

// "P" or "T"; db::Error for anything else.
QString slaughterKind(const QVariant& v);
// Runs body inside a savepoint: all of it or nothing.
void atomically(db::Connection& conn, const QString& name, const std::function<void()>& body);

}  // namespace suitedb::detail
