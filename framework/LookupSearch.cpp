#include "framework/LookupSearch.h"

#include "framework/FilterCriteria.h"
#include "framework/TitleSort.h"

namespace lookup {

const QStringList& searchOperators() {
    static const QStringList operators{
        QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
        QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
        QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
    return operators;
}

SearchPredicate searchPredicate(const QString& operador, const QString& valor) {
    const QString v = valor.trimmed();
    const QString param = u':' + kSearchParam + u' ';
    if (operador == u"Contendo") return {QStringLiteral("LIKE ") + param, u'%' + v + u'%'};
    if (operador == u"Iniciado") return {QStringLiteral("LIKE ") + param, v + u'%'};
    if (operador == u"Finalizado") return {QStringLiteral("LIKE ") + param, u'%' + v};
    // The operator box is a fixed list; anything else never reaches the statement.
    if (!searchOperators().contains(operador))
        throw InvalidSearch(QStringLiteral("Operador de pesquisa inválido: %1").arg(operador));
    return {operador + u' ' + param, v};
}

QString columnExpression(const QString& column, const QStringList& fields, CaseMode mode) {
    if (column.isEmpty() || !fields.contains(column))
        throw InvalidSearch(QStringLiteral("Escolha uma coluna da consulta para pesquisar."));
    const QString quoted = filter::quotedName(column);
    switch (mode) {
        case CaseMode::Upper:
            return QStringLiteral("Upper(") + quoted + u')';
        case CaseMode::Lower:
            return QStringLiteral("Lower(") + quoted + u')';
        case CaseMode::Identical:
            break;
    }
    return quoted;
}

QString valueInCase(const QString& text, CaseMode mode) {
    switch (mode) {
        case CaseMode::Upper:
            return text.toUpper();
        case CaseMode::Lower:
            return text.toLower();
        case CaseMode::Identical:
            break;
    }
    return text;
}

QStringList wrappedStatement(const QString& sql, const QString& orderField) {
    QStringList lines{QStringLiteral("SELECT * FROM ("), sql, QStringLiteral(")"),
                      framework::kWhereMarker, framework::kOrderByMarker};
    if (!orderField.trimmed().isEmpty()) lines << framework::orderByLine(orderField.trimmed());
    return lines;
}

QStringList withSearchCondition(const QStringList& lines, const QString& whereLine) {
    QStringList result = lines;
    // Only a marker line of its own counts: a column named with a marker's
    // text, in the condition or the order line, moves nothing.
    int w = int(framework::lastMarkerLine(result, framework::kWhereMarker));
    const int o = int(framework::lastMarkerLine(result, framework::kOrderByMarker));
    if (w < 0) {
        // A statement without its WHERE marker: the condition goes before the order part.
        w = o >= 0 ? o : int(result.size());
    } else if (o > w) {
        // The marker and the condition of an earlier search.
        result.erase(result.begin() + w, result.begin() + o);
    }
    result.insert(w, framework::kWhereMarker);
    result.insert(w + 1, QStringLiteral("WHERE ") + whereLine);
    return result;
}

QString alternatingOrder(const QString& text, const QString& quotedColumn) {
    static const QString kWhere = QStringLiteral("where");
    static const QString kOrderBy = QStringLiteral("order by");
    const QString lower = text.toLower();
    const qsizetype w = lower.indexOf(kWhere);
    const qsizetype o = lower.indexOf(kOrderBy);
    // The text ends with one line break; the parts stop just before it.
    const qsizetype end = text.endsWith(u'\n') ? text.size() - 1 : text.size();
    const auto part = [&](qsizetype from, qsizetype to) {
        return to > from ? text.mid(from, to - from) : QString();
    };

    QString head = w >= 0 ? text.left(w) : o >= 0 ? text.left(o) : text;
    // The blank an earlier click wrote before "where" would pile up; a line
    // break stays (the line before may end in a comment).
    while (head.endsWith(u' ') || head.endsWith(u'\t')) head.chop(1);
    const QString condition = w >= 0 ? part(w + kWhere.size() + 1, o >= 0 ? o : end) : QString();
    const QString oldOrder = o >= 0 ? part(o + kOrderBy.size() + 1, end) : QString();

    QString result = head;
    if (!condition.trimmed().isEmpty()) result += QStringLiteral(" where ") + condition.trimmed();
    const bool ascending = text.contains(QStringLiteral(" order by ") + quotedColumn +
                                         QStringLiteral(" ASC /* ORDER ASC */"));
    const QString direction = ascending ? QStringLiteral(" DESC /* ORDER DESC */")
                                        : QStringLiteral(" ASC /* ORDER ASC */");
    if (oldOrder != quotedColumn) result += QStringLiteral(" order by ") + quotedColumn + direction;
    return result;
}

}  // namespace lookup
