#pragma once
// The statements of the row-picking dialogs: the caller's SELECT wrapped so
// that a search condition and an order can be put behind it, the search
// condition itself, and the older dialog's alternating title-click order.
//
// The caller's statement is the only SQL structure here. What the user types
// never becomes SQL text: the search value travels as the bound parameter
// kSearchParam; a column name is taken only from the statement's own fields
// and written in double quotes; an operator only from the fixed list.

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace lookup {

// Name of the bound parameter that carries the search value.
inline const QString kSearchParam = QStringLiteral("PESQUISA_VALOR");

// Operators of the search, in the order of the richest dialog's box.
const QStringList& searchOperators();

// How the search treats letter case.
enum class CaseMode { Upper, Lower, Identical };

// A search that cannot become SQL: an unknown column or operator.
class InvalidSearch : public std::runtime_error {
public:
    explicit InvalidSearch(const QString& text)
        : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// The predicate behind the column expression ("LIKE :PESQUISA_VALOR ",
// "<= :PESQUISA_VALOR ") and the value to bind: the trimmed text, with "%"
// around it for the LIKE operators. Throws InvalidSearch for an operator
// not in searchOperators().
struct SearchPredicate {
    QString sql;
    QString value;
};
SearchPredicate searchPredicate(const QString& operador, const QString& valor);

// The column as the search compares it: "Upper(\"COL\")", "Lower(\"COL\")"
// or "\"COL\"". Throws InvalidSearch when `column` is not one of `fields`
// (compared exactly, as the column box lists them).
QString columnExpression(const QString& column, const QStringList& fields, CaseMode mode);
// The value in the same case as the column expression.
QString valueInCase(const QString& text, CaseMode mode);

// The dialog's statement: "SELECT * FROM (", sql, ")", the WHERE marker, the
// ORDER BY marker, and "ORDER BY \"orderField\"" when orderField (trimmed)
// is not empty.
QStringList wrappedStatement(const QString& sql, const QString& orderField);

// The statement with its search condition replaced by `whereLine`: the
// lines from the last WHERE marker up to the last ORDER BY marker go, and
// the WHERE marker and the line take their place; the order part stays.
QStringList withSearchCondition(const QStringList& lines, const QString& whereLine);

// The older dialog's title click on `quotedColumn` (already in double
// quotes): the statement text cut at its first "where" and "order by", with
// " order by <column> ASC /* ORDER ASC */" appended, or DESC when the text
// already orders ascending by that column.
QString alternatingOrder(const QString& text, const QString& quotedColumn);

}  // namespace lookup
