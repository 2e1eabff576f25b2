#pragma once
// Statements of the error window and the accounting-inconsistency list, kept
// in one place.

#include <QStringList>

namespace errorwindow {

// mensagem: the user's wording of the raw database error :1 (text).
inline QStringList errorWordingSql() {
    return {"select korva.pkg_erro.mensagem_erro(:1) mensagem from dual"};
}

// The inconsistencies of the failed posting recorded for the list, and their
// removal once the list is done with them.
inline QStringList recordInconsistenciesSql() {
    return {"BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"};
}

inline QStringList clearInconsistenciesSql() {
    return {
        "BEGIN  KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE "
        "KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"};
}

// Q_Inconsistencia: the recorded inconsistencies by day and kind, with the
// start of each description the grid shows.
inline QStringList inconsistenciesSql() {
    return {
        "select i.*, substr(i.descricao_erro, 1, 250) descricao from "
        "korva_fis.inconsistencia_contabilizacao i order by i.data, i.especie"};
}

}  // namespace errorwindow
