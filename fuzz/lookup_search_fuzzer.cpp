// The row-picking dialogs' search with anything typed as the search value,
// any operator and column choice, and any caller statement.
//
// Properties: the search condition is the same text whatever value is typed
// (the value only travels as the bound parameter); a chosen column always
// becomes exactly one quoted name; the search condition goes in behind the
// caller's statement without changing it; a title click keeps the order
// column's name whole.

#include "framework/FilterCriteria.h"
#include "framework/LookupSearch.h"
#include "fuzz/FuzzSupport.h"
#include "platform/db/Types.h"
#include "platform/db/dialect/Tokenizer.h"

namespace {

QString pick(FuzzedDataProvider& in, const QStringList& choices) {
    const size_t k = in.ConsumeIntegralInRange<size_t>(0, choices.size());
    return k < size_t(choices.size()) ? choices.at(k) : fuzz::takeText(in, 40);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QStringList fields{QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("RAZAO_SOCIAL"),
                             fuzz::takeText(in, 30)};
    const QString column = pick(in, fields);
    const QString operador = pick(in, lookup::searchOperators());
    const auto mode = lookup::CaseMode(in.ConsumeIntegralInRange(0, 2));
    const QString order = pick(in, fields);
    const QString valor = fuzz::takeText(in, 80);
    const QString callerSql = fuzz::restAsText(in);

    lookup::SearchPredicate predicate;
    QString expression;
    try {
        predicate = lookup::searchPredicate(operador, lookup::valueInCase(valor, mode));
        expression = lookup::columnExpression(column, fields, mode);
    } catch (const lookup::InvalidSearch&) {
        return 0;
    }
    fuzz::check(predicate.sql == lookup::searchPredicate(operador, QStringLiteral("x")).sql,
                "the search condition does not depend on the typed value", valor);

    try {
        const db::dialect::Tokens tokens = db::dialect::tokenize(expression);
        int quoted = 0, words = 0;
        for (const db::dialect::Token& t : tokens.list) {
            if (t.kind == db::dialect::Token::Quoted) {
                ++quoted;
                fuzz::check(db::dialect::nameText(t) == column, "the quoted name is the column",
                            expression);
            }
            if (t.kind == db::dialect::Token::Word) ++words;
        }
        fuzz::check(quoted == 1 && words <= 1, "a column is one quoted name", expression);
    } catch (const db::Error& e) {
        fuzz::fail("the column expression tokenizes", e.text() + u'\n' + expression);
    }

    const QStringList wrapped = lookup::wrappedStatement(callerSql, order);
    const QStringList searched =
        lookup::withSearchCondition(wrapped, expression + u' ' + predicate.sql);
    const QStringList again =
        lookup::withSearchCondition(searched, expression + u' ' + predicate.sql);
    fuzz::check(searched == again, "a second search replaces the first", searched.join(u'\n'));
    fuzz::check(searched.size() >= 3 && searched.at(0) == wrapped.at(0) &&
                    searched.at(1) == callerSql && searched.at(2) == wrapped.at(2),
                "the caller's statement stays as it was", searched.join(u'\n'));

    const QString clicked = lookup::alternatingOrder(callerSql, filter::quotedName(order));
    fuzz::check(clicked.contains(filter::quotedName(order)) || order.isEmpty(),
                "a title click orders by the clicked column", clicked);
    return 0;
}
