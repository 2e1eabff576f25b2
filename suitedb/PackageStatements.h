#pragma once
// The statements of the bulletin package KORVA_PEC.PKG_BOLETIM_ABATE. They
// select the same purchases as the day's slaughter queries of the bulletin
// list window (same joins, same conditions), grouped the same way, so that
// the package's lines agree with what the printouts compute from them.

#include "suitedb/SuitedbExport.h"

#include <QString>

namespace suitedb::statements {

// Purchases of the day in every state, grouped as the same-state slaughter
// query groups them. Parameters: TIPO_ABATE, DATA, AGRUPADO, ESPECIE,
// CODIGO_EMPRESA.
KORVA_SUITEDB_EXPORT QString dayPurchases();
// Other-state purchases of the day, grouped as the other-state slaughter
// query groups them. Parameters as dayPurchases plus UF.
KORVA_SUITEDB_EXPORT QString dayPurchasesOtherStates();
// Producer invoices of a purchase. Parameters OC, ENTIDADE, TIPO_ABATE,
// ID_PROPRIEDADE.
KORVA_SUITEDB_EXPORT QString producerInvoices();
// ICMS of the producer invoices of an entry invoice, with the price list's
// discount. perSpecies restricts to :ESPECIE_GADO and leaves out
// complementary settlements (the bulletin's credit of an other-state row);
// without it the whole entry invoice counts (the ICMS statement).
// Parameters PPDRURAL, NOTA_ENTRADA, ORDEM_COMPRA, UF, TIPO_ABATE
// [, ENTIDADE, ESPECIE_GADO].
KORVA_SUITEDB_EXPORT QString producerIcms(bool perSpecies);
// producerIcms(false) with the official-price base of the purchase and the
// grouping rule. Extra parameters AGRUPADO, ESPECIE.
KORVA_SUITEDB_EXPORT QString producerIcmsWithBase();
// Gross value of the settlements of an entry invoice. Parameter NOTA.
KORVA_SUITEDB_EXPORT QString settlementsGrossValue();
// Other-state entry invoices of the day, ordinary and complementary, one row
// each. Parameters as dayPurchasesOtherStates.
KORVA_SUITEDB_EXPORT QString statementInvoices();
// Bulletins of a company on a day. Parameters EMPRESA, DATA.
KORVA_SUITEDB_EXPORT QString bulletinsOfDay();

}  // namespace suitedb::statements
