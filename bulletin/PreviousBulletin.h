#pragma once
// The previous bulletin of a bulletin, whose balance is the quantity carried
// in (A) of the cattle movement: the bulletin numbered one less in the same
// company and the same numbering year (ANO). Bulletins are numbered per
// company within a year, so neither another company's bulletin nor one of
// another year can stand in for it. The detail editor and the printout of
// the bulletin both read it through here.

#include <QStringList>

namespace db {
class Query;
}

namespace bulletin {

// NUMERO and SALDO_PROXIMO_BOLETIM of the previous bulletin; parameters
// NUMERO, ANO and CODIGO_EMPRESA (numbers).
QStringList previousBulletinSql();

// Opens q (a query on previousBulletinSql()) for the current row of
// `bulletin` (its CODIGO_EMPRESA, ANO and NUMERO). A bulletin numbered 1 or
// less has no predecessor: q is left closed and the answer is false.
bool openPreviousBulletin(db::Query& q, db::Query& bulletin);
// The same for the bulletin numbered `numero` of `ano` of `company`.
bool openPreviousBulletin(db::Query& q, double company, double ano, double numero);

}  // namespace bulletin
