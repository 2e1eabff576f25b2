/*
 * Turns the producer invoices of one purchase into a single record. The query's rows give the
 * numbers, which are collapsed into one text, and its last row gives the remaining fields, so the
 * result depends on the rows arriving in ascending number order.
 */
#include "printing/ProducerInvoiceSummary.h"

#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/Query.h"
#include "platform/db/Types.h"
#include "platform/format/Format.h"
#include "printing/BulletinStatements.h"

namespace printing {

QString collapseInvoiceNumbers(const QList<double>& numbers) {
    if (numbers.isEmpty()) return QStringLiteral("0");
    QStringList runs;
    qsizetype start = 0;
    // The index runs one past the end so that the last run is closed inside the loop; the bounds
    // test comes first, so that extra step reads no element. With 101, 102, 103, 105, the step at
    // 105 closes "101 a 103" and the extra step closes "105".
    for (qsizetype i = 1; i <= numbers.size(); ++i) {
        if (i < numbers.size() && numbers[i] == numbers[i - 1] + 1) continue;
        QString run = format::formatGeneral(numbers[start]);
        if (i - 1 > start) run += QStringLiteral(" a ") + format::formatGeneral(numbers[i - 1]);
        runs << run;
        start = i;
    }
    return runs.join(QStringLiteral(" e "));
}

ProducerInvoices summarizeProducerInvoices(double order, double producer, double property,
                                           const QString& kind) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(producerInvoiceSql());
    q.ParamByName("OC").SetAsFloat(order);
    q.ParamByName("ENTIDADE").SetAsFloat(producer);
    q.ParamByName("TIPO_ABATE").SetAsString(kind);
    q.ParamByName("ID_PROPRIEDADE").SetAsFloat(property);
    q.Open();

    ProducerInvoices s;
    s.issued = db::fromDays(0);
    QList<double> numbers;
    for (; !q.Eof(); q.Next()) numbers << q.FieldByName("NUMERO_NOTA_FISCAL_PRODUTOR").AsFloat();
    s.numbers = collapseInvoiceNumbers(numbers);
    // Without rows there is no last record to read, so the defaults stand, with the zero date set
    // above.
    if (numbers.isEmpty()) return s;
    q.Last();  // the highest number; the sums are on every row
    s.serie = q.FieldByName("SERIE").AsString();
    s.city = q.FieldByName("CIDADE").AsString();
    s.uf = q.FieldByName("UF").AsString();
    s.totalBase = q.FieldByName("SOMA_BASE_CALCULO").AsFloat();
    s.totalIcms = q.FieldByName("SOMA_VALOR_ICMS").AsFloat();
    s.rate = q.FieldByName("ALIQUOTA_ICMS").AsFloat();
    s.issued = q.FieldByName("DATA_EMISSAO").AsDateTime();
    return s;
}

}  // namespace printing
