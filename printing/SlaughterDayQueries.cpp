/*
 * Binds a bulletin's key to queries whose SQL the caller has already set, and reads the head count
 * from an open one. Each open function closes the query first, so the same object can serve one
 * bulletin after another.
 */
#include "printing/SlaughterDayQueries.h"

#include "platform/db/Query.h"
#include "platform/format/WallClock.h"

namespace printing {

void openSlaughterDayQuery(db::Query& q, const BulletinKey& key, const QString& uf) {
    q.Close();
    q.ParamByName("UF").SetAsString(uf);
    q.ParamByName("DATA").SetAsDate(key.day);
    q.ParamByName("ESPECIE").SetAsFloat(key.speciesGroup);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(key.company);
    // With 0 the species group is ignored; with 1 only rows of group ESPECIE pass.
    q.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(key.grouped);
    q.ParamByName("TIPO_ABATE").SetAsString(key.kind);
    q.Open();
}

void openEntriesQuery(db::Query& q, const BulletinKey& key, const QString& uf) {
    q.Close();
    q.ParamByName("UF").SetAsString(uf);
    // The bulletin's day is a whole day: its date-time is midnight.
    q.ParamByName("DATA").SetAsDateTime(format::wallClock(key.day));
    q.ParamByName("GRUPO_ESPECIE").SetAsFloat(key.speciesGroup);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(key.company);
    q.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(key.grouped);
    q.ParamByName("TIPO_ABATE").SetAsString(key.kind);
    q.Open();
}

double totalAbatido(db::Query& q) {
    if (q.IsEmpty()) return 0;
    // The total is a window sum repeated on every row, so the first row is enough.
    q.First();
    return q.FieldByName("TOTAL_ABATIDO").AsFloat();
}

}  // namespace printing
