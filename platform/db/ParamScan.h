#pragma once
// Reads the parameter names out of a statement's text for Query::SetSQL.
// Private to platform/db.

#include "platform/db/DbExport.h"

#include <QStringList>

namespace db::detail {

// Distinct parameter names (":NAME", ":1") in order of first occurrence, as
// written. Strings, quoted names and comments are skipped; "::" and ":=" are
// not parameters. Names compare without regard to case.
KORVA_DB_EXPORT QStringList scanParamNames(QStringView sql);

}  // namespace db::detail
