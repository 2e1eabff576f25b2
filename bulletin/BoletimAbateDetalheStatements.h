#pragma once
// Statements of the bulletin detail editor: the two lists of credit
// certificates with their update object, and the cattle that entered on the
// bulletin's day.

#include "platform/db/UpdateSQL.h"
#include "printing/BulletinStatements.h"

#include <QStringList>

namespace bulletin {

using printing::certificateSql;
using printing::entradasSql;

// The certificates' update object: a change writes only what the clerk
// changed, over what was read only.
inline db::UpdateSQL certificateUpdates() {
    return db::guardedUpdates(QStringLiteral("KORVA_PEC.BOLETIM_ABATE_CERTIFICADO"),
                              QStringLiteral("ID_BOLETIM_ABATE_CERTIFICADO"),
                              {"ID_BOLETIM_ABATE_CERTIFICADO", "ID_BOLETIM_ABATE",
                               "NUMERO_CERTIFICADO", "UF", "VALOR_CREDITO", "TIPO"});
}

}  // namespace bulletin
