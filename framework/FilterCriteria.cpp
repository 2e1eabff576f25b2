/*
 * Turns criteria rows into the WHERE part of a list's statement and reopens the query with it.
 * criteriaOf and fieldsOf supply the input; composeWhere resolves operator and field through
 * findOperator and findField, then valuePart writes the values by way of render. A bad value ends
 * in one of two ways: a refusal text, after which the remaining rows are still examined, or an
 * InvalidDate exception that stops the composition at once. cutAtMarkers splits the old statement
 * so that the new lines fit between head and tail. parameterValues must run before reopenWith,
 * which replaces the statement.
 */
#include "framework/FilterCriteria.h"

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/format/WallClock.h"

#include <algorithm>
#include <optional>

namespace filter {

namespace {

// How an operator word turns its values into the value part.
enum class ValueShape { Single, StartsWith, EndsWith, Contains, Between, List, None };

// Ties a word to its SQL operator and to the shape of its values. Words must be in upper case
// here, because findOperator raises the typed word to upper case before it compares.
struct OperatorDef {
    const char* word;
    const char* sql;
    ValueShape shape;
};

constexpr OperatorDef kOperators[] = {
    {"IGUAL", "=", ValueShape::Single},           {"DIFERENTE", "<>", ValueShape::Single},
    {"MAIOR", ">", ValueShape::Single},           {"MAIOR IGUAL", ">=", ValueShape::Single},
    {"MENOR", "<", ValueShape::Single},           {"MENOR IGUAL", "<=", ValueShape::Single},
    {"INICIADO", "LIKE", ValueShape::StartsWith}, {"FINALIZADO", "LIKE", ValueShape::EndsWith},
    {"CONTENDO", "LIKE", ValueShape::Contains},   {"ENTRE", "BETWEEN", ValueShape::Between},
    {"DENTRO", "IN", ValueShape::List},           {"NULO", "IS NULL", ValueShape::None},
};

// The result points into the constant table, so it stays valid for the whole run. An unknown word
// gives nullptr, which composeWhere turns into a refusal.
const OperatorDef* findOperator(const QString& word) {
    const QString w = word.trimmed().toUpper();
    for (const OperatorDef& op : kOperators)
        if (w == QLatin1String(op.word)) return &op;
    return nullptr;
}

enum class ValueRule { Text, Date, Number };

// Memo columns compare as text; every kind that is neither text nor date
// must take a plain number.
ValueRule ruleOf(db::FieldKind kind) {
    switch (kind) {
        case db::FieldKind::String:
        case db::FieldKind::Memo:
            return ValueRule::Text;
        case db::FieldKind::DateTime:
            return ValueRule::Date;
        case db::FieldKind::Float:
        case db::FieldKind::Blob:
            break;
    }
    return ValueRule::Number;
}

// An exact match wins over one that differs in case: with fields "Nome" and "NOME", typing "NOME"
// finds the second. The caller writes the found field's own spelling, not the typed one, since a
// quoted SQL name is case-sensitive. The pointer refers into `fields`, which must outlive it.
const FieldInfo* findField(const QList<FieldInfo>& fields, const QString& typed) {
    const QString name = typed.trimmed();
    if (name.isEmpty()) return nullptr;
    for (const FieldInfo& f : fields)
        if (f.name == name) return &f;
    for (const FieldInfo& f : fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// One value as a literal of the field's kind; nullopt when it is not a
// plain number for a numeric field.
std::optional<QString> render(const QString& value, ValueRule rule) {
    switch (rule) {
        case ValueRule::Text:
            return quotedLiteral(value);
        case ValueRule::Date: {
            QDate date;
            // The exception passes through valuePart and composeWhere up to their caller, so no
            // partial Composition is returned.
            if (!format::tryStrToDate(value, &date)) throw InvalidDate(value);
            const QString text =
                format::formatDateTime(QStringLiteral("dd/mm/yyyy"), format::wallClock(date));
            // The date is written anew from the parsed day, so the typed text itself never reaches
            // the statement.
            return QStringLiteral("TO_DATE('%1', 'DD-MM-YYYY')").arg(text);
        }
        case ValueRule::Number:
            // A number goes out without quotes, so this test is what keeps other text out of the
            // statement. A blank value fails it too, as at least one digit is required.
            if (!isPlainNumber(value)) return std::nullopt;
            return value;
    }
    return std::nullopt;
}

// A list of texts may be typed with or without quotes: 'A' becomes A here and quotedLiteral puts
// the quotes back. Without this step the typed quotes would be doubled and become part of the
// value. The size test keeps a lone quote from counting as both opening and closing.
QString withoutTypedQuotes(const QString& element) {
    if (element.size() >= 2 && element.startsWith(u'\'') && element.endsWith(u'\''))
        return element.mid(1, element.size() - 2);
    return element;
}

// Both texts go in through one arg call, so a "%2" inside the field name is not taken for a
// placeholder.
QString numberRefusal(const QString& field, const QString& value) {
    return QStringLiteral("Valor numérico inválido no campo %1: '%2'").arg(field, value);
}

// The value part of one criterion; nullopt (with a refusal noted) when a
// value cannot become SQL.
std::optional<QString> valuePart(const Criterion& c, const OperatorDef& op, const FieldInfo& field,
                                 QStringList& refusals) {
    const ValueRule rule = ruleOf(field.kind);
    const QString v1 = c.valor1.trimmed();
    // Renders a value and notes the refusal in the same step, so the shapes below just pass the
    // nullopt on.
    auto one = [&](const QString& value) -> std::optional<QString> {
        std::optional<QString> r = render(value, rule);
        if (!r) refusals << numberRefusal(field.name, value);
        return r;
    };
    switch (op.shape) {
        case ValueShape::Single:
            return one(v1);
        case ValueShape::StartsWith:
            // The wildcard is added before rendering so that it lands inside the quotes: BOV
            // becomes 'BOV%'. On a numeric field "7%" is no plain number, so the LIKE shapes are
            // refused there.
            return one(v1 + u'%');
        case ValueShape::EndsWith:
            return one(u'%' + v1);
        case ValueShape::Contains:
            return one(u'%' + v1 + u'%');
        case ValueShape::Between: {
            const std::optional<QString> low = one(v1);
            const std::optional<QString> high = one(c.valor2.trimmed());
            // Tested after both bounds are rendered, so two bad numbers give two refusals. Bounds
            // 1 and 10 yield "1 AND 10".
            if (!low || !high) return std::nullopt;
            return *low + QStringLiteral(" AND ") + *high;
        }
        case ValueShape::List: {
            QStringList rendered;
            bool ok = true;
            // For a numeric field "1, 2,3" gives (1,2,3). The comma separates elements, so
            // decimals need a point. An empty element still counts: "1,,2" is refused for a
            // numeric field. The loop goes on after a bad element so that the others are checked
            // as well.
            for (const QString& raw : v1.split(u',')) {
                QString element = raw.trimmed();
                if (rule == ValueRule::Text) element = withoutTypedQuotes(element);
                const std::optional<QString> r = one(element);
                if (r)
                    rendered << *r;
                else
                    ok = false;
            }
            if (!ok) return std::nullopt;
            return u'(' + rendered.join(u',') + u')';
        }
        case ValueShape::None:
            // An empty value part, not nullopt: composeWhere would drop the line of a criterion
            // without a value. The typed values are ignored.
            return QString();
    }
    return std::nullopt;
}

}  // namespace

QStringList criteriaTableSql() {
    // The first arg call fills the width and the second the name, for instance "rpad(' ',2)
    // conector". The column order must match the positions that criteriaOf reads.
    const QString column = QStringLiteral("rpad(' ',%1) %2");
    return {QStringLiteral("select ") + column.arg(kConectorWidth).arg("conector") + u',',
            QStringLiteral("       ") + column.arg(kCampoWidth).arg("campo") + u',',
            QStringLiteral("       ") + column.arg(kOperadorWidth).arg("operador") + u',',
            QStringLiteral("       ") + column.arg(kValorWidth).arg("valor1") + u',',
            QStringLiteral("       ") + column.arg(kValorWidth).arg("valor2"),
            QStringLiteral("  from dual"),
            QStringLiteral(" where 1 = 0")};
}

QList<FieldInfo> fieldsOf(db::Query& q) {
    QList<FieldInfo> fields;
    for (int i = 0; i < q.FieldCount(); ++i)
        fields.append({q.Fields(i).FieldName(), q.Fields(i).Kind()});
    return fields;
}

// Walks the table's own cursor, so the current row is lost and the first one is current
// afterwards.
QList<Criterion> criteriaOf(db::Query& table) {
    const auto text = [&](int column) { return table.Fields(column).AsString(); };
    QList<Criterion> criteria;
    for (table.First(); !table.Eof(); table.Next())
        criteria.append({text(0), text(1), text(2), text(3), text(4)});
    table.First();
    return criteria;
}

QString describeCriteria(const QList<Criterion>& criteria, const QList<OfferedField>& fields) {
    const auto titleOf = [&](const QString& name) {
        for (const OfferedField& f : fields)
            if (f.name.compare(name, Qt::CaseInsensitive) == 0) return f.title;
        return name;
    };
    QStringList words;
    for (const Criterion& c : criteria) {
        // Tests the words gathered so far, so the first criterion's connector is left out.
        if (!words.isEmpty()) words << c.conector.trimmed();
        const QString op = c.operador.trimmed();
        words << titleOf(c.campo.trimmed()) << op;
        if (op == u"NULO") continue;
        words << c.valor1.trimmed();
        if (op == u"ENTRE") words << QStringLiteral("E") << c.valor2.trimmed();
    }
    return words.join(u' ');
}

QVariantList parameterValues(db::Query& query) {
    QVariantList values;
    for (int i = 0; i < query.ParamCount(); ++i) values << query.Params(i).Value();
    return values;
}

void reopenWith(db::Query& query, const QStringList& sql, const QVariantList& values) {
    query.SetSQL(sql);
    // The new statement may have a different number of parameters than there are values. Surplus
    // values are ignored, and parameters beyond the list are left unset.
    const int n = std::min(query.ParamCount(), int(values.size()));
    for (int i = 0; i < n; ++i) query.Params(i).SetValue(values.at(i));
    query.Open();
}

const QStringList& operatorWords() {
    // Built and sorted once, on the first call; later calls return the same list.
    static const QStringList words = [] {
        QStringList list;
        for (const OperatorDef& op : kOperators) list << QString::fromLatin1(op.word);
        list.sort();
        return list;
    }();
    return words;
}

QString dateErrorMessage() {
    return QStringLiteral("Data Inválida!") + QStringLiteral("\n\r") +
           QStringLiteral("Formato válido : DD/MM/AAAA");
}

QString criteriaErrorMessage() {
    return QStringLiteral("Erro no Critério de Seleção!");
}

// Examines the rows in order and collects every refusal instead of stopping at the first. The
// lines may be used only when `refusals` is empty: if row 1 is refused, row 2 still starts with
// its AND or OR right after "WHERE ".
Composition composeWhere(const QList<Criterion>& criteria, const QList<FieldInfo>& fields) {
    Composition out;
    for (qsizetype row = 0; row < criteria.size(); ++row) {
        const Criterion& c = criteria.at(row);
        QString connector;
        if (row > 0) {
            const QString word = c.conector.trimmed().toUpper();
            if (word == QLatin1String("E"))
                connector = QStringLiteral("AND");
            else if (word == QLatin1String("OU"))
                connector = QStringLiteral("OR");
            else
                out.refusals << QStringLiteral("Conector inválido na linha %1: '%2'")
                                    .arg(row + 1)
                                    .arg(c.conector.trimmed());
        }
        const OperatorDef* op = findOperator(c.operador);
        if (!op)
            out.refusals << QStringLiteral("Operador desconhecido: '%1'").arg(c.operador.trimmed());
        const FieldInfo* field = findField(fields, c.campo);
        if (!field)
            out.refusals << QStringLiteral("Campo desconhecido: '%1'").arg(c.campo.trimmed());
        if (row == 0) out.lines << kWhereMarker << QStringLiteral("WHERE ");
        // Comes after both lookups, so a row with an unknown operator and an unknown field reports
        // both.
        if (!op || !field) continue;
        const std::optional<QString> value = valuePart(c, *op, *field, out.refusals);
        if (!value) continue;
        // A first row reads like "  "ESPECIE" LIKE 'BOV%'" and a later one like "AND  "NUMERO" >=
        // 7"; the connector is empty on the first row.
        out.lines << connector + QStringLiteral("  ") + quotedName(field->name) + u' ' +
                         QLatin1String(op->sql) + u' ' + *value;
    }
    return out;
}

MarkedStatement cutAtMarkers(const QStringList& sql) {
    const qsizetype where = framework::lastMarkerLine(sql, kWhereMarker);
    const qsizetype orderBy = framework::lastMarkerLine(sql, kOrderByMarker);
    MarkedStatement out;
    out.head = sql;
    if (orderBy >= 0) {
        out.tail = out.head.mid(orderBy);
        out.head = out.head.first(orderBy);
    }
    if (where >= 0 && where < out.head.size()) out.head = out.head.first(where);
    return out;
}

// Accepts "-12.50" and "+7"; refuses "", "-", ".5", "5." and "1,5". A point needs digits on both
// sides, and the final test rejects trailing characters, blanks included.
bool isPlainNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isDigit = [&](qsizetype k) { return text.at(k) >= u'0' && text.at(k) <= u'9'; };
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
    const qsizetype intStart = i;
    while (i < n && isDigit(i)) ++i;
    if (i == intStart) return false;
    if (i < n && text.at(i) == u'.') {
        const qsizetype fracStart = ++i;
        while (i < n && isDigit(i)) ++i;
        if (i == fracStart) return false;
    }
    return i == n;
}

// D'Oeste becomes 'D''Oeste', so a quote in the text cannot end the literal early.
QString quotedLiteral(const QString& text) {
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString quotedName(const QString& name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

}  // namespace filter
