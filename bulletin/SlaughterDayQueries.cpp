/*
 * Reopens a prepared query for one slaughter day by binding the fields of SlaughterDay to its
 * parameters, and reads the slaughtered total from an open result.
 */
#include "bulletin/SlaughterDayQueries.h"

#include "platform/db/Query.h"

namespace bulletin {

void openSlaughterDayQuery(db::Query& q, const SlaughterDay& day) {
    q.Close();
    q.ParamByName("UF").SetAsString(day.uf);
    q.ParamByName("DATA").SetAsDate(day.day);
    q.ParamByName("ESPECIE").SetAsFloat(day.speciesGroup);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(day.company);
    q.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(day.grouped);
    q.ParamByName("TIPO_ABATE").SetAsString(day.kind);
    q.Open();
}

void openEntriesQuery(db::Query& q, const SlaughterDay& day, const QDateTime& data) {
    q.Close();
    q.ParamByName("UF").SetAsString(day.uf);
    // The moment comes from the caller with its time part; day.day is not used for this query.
    q.ParamByName("DATA").SetAsDateTime(data);
    q.ParamByName("GRUPO_ESPECIE").SetAsFloat(day.speciesGroup);
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(day.company);
    q.ParamByName("P_GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(day.grouped);
    q.ParamByName("TIPO_ABATE").SetAsString(day.kind);
    q.Open();
}

double totalAbatido(db::Query& q) {
    if (q.IsEmpty()) return 0;
    // The total is taken from the first row, so the caller loses its position in q.
    q.First();
    return q.FieldByName("TOTAL_ABATIDO").AsFloat();
}

}  // namespace bulletin
