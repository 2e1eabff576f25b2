// The dialect's writer for the embedded SQLite files (dialect/TargetWriter.h):
// Oracle's operators, conversions and functions become calls of the
// functions registered on every connection (OracleOperators.cpp,
// OracleFunctions.cpp, SessionFunctions.cpp), since SQLite's own would give
// other answers; a comparison gets Oracle's conversions from the values'
// types; columns get the checks and store triggers of their types.

#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/OracleDate.h"
#include "platform/db/dialect/OracleNumber.h"
#include "platform/db/dialect/QueryShapes.h"
#include "platform/db/dialect/Rewriter.h"
#include "platform/db/dialect/TargetWriter.h"
#include "platform/db/dialect/TokenFixes.h"
#include "platform/db/sqlite/Embedded.h"

#include <algorithm>

namespace db::sqlite {

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace dialect;

QLatin1String arithmeticFunction(QStringView op) {
    if (op == u"+") return QLatin1String(addFunction);
    if (op == u"-") return QLatin1String(subtractFunction);
    if (op == u"*") return QLatin1String(multiplyFunction);
    return QLatin1String(divideFunction);
}

// f(a, b)
QString binaryCall(QLatin1String function, const QString& a, const QString& b) {
    return QString(function) + u'(' + a + QLatin1String(", ") + b + u')';
}

class SqliteWriter final : public TargetWriter {
public:
    // --- The statement, before the walk ---

    void reshapeQuery(Tokens& tokens) override {
        hoistExistsConditions(tokens);
        fixScalarSubqueries(tokens);
    }

    void reshapeDefinition(std::vector<Token>& t, std::vector<int>& sig, bool) override {
        fixCreateIndex(t, sig);
    }

    bool readsValueTypes() const override { return true; }

    QStringList tableTriggers(Tokens& tokens) override { return addTableChecks(tokens); }

    // The sequence store: one row of KORVA_SEQUENCE per sequence (Embedded.h).
    QString createSequence(const QString& name, qint64 start, qint64 increment) override {
        return QStringLiteral("INSERT INTO %1(NAME, NEXT_VALUE, INCREMENT_BY) VALUES (%2, %3, %4)")
            .arg(QLatin1String(sequenceTable), quoteString(name))
            .arg(start)
            .arg(increment);
    }

    QString dropSequence(const QString& name) override {
        return QStringLiteral("DELETE FROM %1 WHERE NAME = %2")
            .arg(QLatin1String(sequenceTable), quoteString(name));
    }

    // --- Values ---

    void parameter(QString& out, int number) override {
        out += u'?';
        appendNumber(out, number);
    }

    UnitKind bind(Walk& walk, QStringView upperName) override {
        parameter(walk.out(), walk.param(upperName));
        return UnitKind::Bind;
    }

    void dateLiteral(QString& out, const QString& storageLiteral) override {
        out += storageLiteral;
    }

    // KORVA_SYSDATE reads the clock offset from its connection.
    void sysdateArguments(Walk&) override {}

    void currentValue(QString& out, const QString& sequence) override {
        out += QLatin1String(currValFunction);
        out += u'(';
        out += sequence;
        out += u')';
    }

    void castOpening(QString& out) override {
        out += QLatin1String(castFunction);
        out += u'(';
    }

    void castType(QString& out, qsizetype, QStringView type, const QStringList& sizes) override {
        out += u", '";
        out += type;
        out += u'\'';
        for (const QString& size : sizes) {
            out += u", ";
            out += size;
        }
    }

    // EXTRACT(field FROM value) -> KORVA_EXTRACT('FIELD', value).
    void extractOpening(QString& out, QStringView field) override {
        out += QLatin1String(extractFunction);
        out += u"('";
        out += field;
        out += u"', ";
    }

    // --- Operators ---

    // Calls that give Oracle's numbers and date arithmetic.
    QString arithmetic(QStringView op, const QString& left, const QString& right) override {
        return binaryCall(arithmeticFunction(op), left, right);
    }

    QString negation(const QString& value) override {
        return QLatin1String(negateFunction) + u'(' + value + u')';
    }

    // --- Names and column types ---

    void quotedName(QString& out, QStringView quoted) override { out += quoted; }

    // Column types of CREATE TABLE: numbers become REAL so that arithmetic is
    // never integer division; precision and scale are checked and applied by
    // the column's own check and the table's store trigger (TableChecks).
    bool columnType(Walk& walk, QStringView word, int& i) override {
        static const QLatin1String numeric[] = {"NUMBER"_L1, "INTEGER"_L1, "INT"_L1,
                                                "FLOAT"_L1,  "DECIMAL"_L1, "NUMERIC"_L1};
        QString& out = walk.out();
        if (std::any_of(std::begin(numeric), std::end(numeric),
                        [&](QLatin1String n) { return word == n; })) {
            const int k = walk.next(i);
            if (k < walk.end() && walk.token(k).isOp("(")) {
                const qsizetype mark = out.size();
                i = k;
                walk.group(i);
                out.truncate(mark);
            }
            out += u"REAL";
            return true;
        }
        if (word == u"CLOB" || word == u"LONG") {
            out += u"CLOB";
            return true;
        }
        // A text type keeps its name and length (the column's check trigger
        // enforces it); "10 CHAR" or "10 BYTE" is a length in SQLite's eyes too.
        if (word == u"VARCHAR2" || word == u"VARCHAR" || word == u"NVARCHAR2" || word == u"CHAR" ||
            word == u"NCHAR") {
            const QStringList sizes = walk.typeSizes(word, i);
            out += word;
            if (!sizes.isEmpty()) out += u'(' + sizes.join(u", ") + u')';
            return true;
        }
        return false;
    }

    // --- Calls ---

    // The catalog's C++ body, registered on the connection under its SQLite name.
    void catalogCall(Walk& walk, const QString& name, const Catalog::FunctionEntry&, int& i,
                     int paren) override {
        walk.out() += catalogFunctionName(name);
        if (paren >= 0) {
            i = paren;
            walk.group(i);
        } else {
            walk.out() += u"()";
        }
    }

    bool ownForm(Walk&, QStringView, int&, int) override { return false; }

    // Oracle's functions by their KORVA_ names (see Dialect.h); TRUNC of a
    // DATE column as SQLite's own date().
    bool call(Walk& walk, QStringView name, int& i, int paren) override {
        if (name == u"TRUNC" && dayOfDateColumn(walk, i, paren)) return true;
        if (!isDialectFunction(name)) return false;
        walk.out() += QLatin1String(dialectFunctionPrefix);
        walk.out() += name;
        walk.callArguments(i, paren);
        return true;
    }

    // --- Clauses ---

    QLatin1String unlimitedRows() const override { return "-1"_L1; }

    // SQLite's rowid of a table.
    bool hasRowid() const override { return true; }

    // SQLite takes a subquery in FROM without a name.
    void subqueryInFrom(Walk&, int) override {}

    // SQLite reads LIKE's ESCAPE as Oracle does.
    void likeEscape(Walk&, int, qsizetype&) override {}

    // --- Oracle's conversions between the sides of a comparison ---

    // left op right. Oracle converts a text to the type of the other side:
    // to a number beside a number, to a date (session format) beside a date.
    // A column keeps the native comparison (it has a type, and its index stays
    // usable): a date text beside it compares through the date collation.
    // Other values beside a text literal go through the comparison function.
    void comparison(Walk& walk, const Unit& left, const Unit& right, const QString& op,
                    qsizetype opStart, bool assignment) override {
        // An assignment converts to the column's type, which its checks do.
        if (walk.knowsTypes() && !assignment && compareByType(walk, left, right, op, opStart))
            return;
        QString& out = walk.out();
        auto isText = [](UnitKind k) { return k == UnitKind::Text || k == UnitKind::SessionDate; };
        auto needsFunction = [](UnitKind k) {
            return k == UnitKind::Other || k == UnitKind::Bind || k == UnitKind::Number;
        };
        if ((isText(left.kind) && needsFunction(right.kind)) ||
            (isText(right.kind) && needsFunction(left.kind))) {
            compareThroughFunction(out, left, right, op, opStart);
            return;
        }
        if (left.kind == UnitKind::SessionDate && right.kind == UnitKind::Column) {
            const QString rest = out.mid(left.end);
            out.truncate(left.end);
            out += QLatin1String(" COLLATE ") + QLatin1String(dateCollation) + rest;
        } else if (right.kind == UnitKind::SessionDate && left.kind == UnitKind::Column) {
            Unit date = right;
            collateAsDate(out, date);
        }
    }

    // value [NOT] IN (a, b, ...), each item beside the value as "=" has them:
    // a text beside a number is read as a number, a bind takes the value's
    // type, a text in the session's format beside a DATE is that date
    // (written as its storage text, so the column's index stays usable;
    // ORA-01861 for a text that is no date), and a text value beside a list
    // of numbers is read as a number. False, with nothing written, when the
    // parenthesis holds a subquery.
    bool inList(Walk& walk, int& i, const Unit& listed) override {
        if (!walk.knowsTypes()) return false;
        const int open = walk.next(i + 1);
        if (open >= walk.end() || !walk.token(open).isOp("(")) return false;
        const int first = walk.next(open + 1);
        if (first >= walk.end() || walk.token(first).isWord("SELECT") ||
            walk.token(first).isWord("WITH"))
            return false;
        QString& out = walk.out();
        Unit value = listed;
        const StaticType valueType = typeOf(walk, value);
        out += u"IN (";
        i = first;
        bool numbers = false, others = false;
        for (;;) {
            if (i >= walk.end())
                throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            Unit item = walk.operand(i);
            if (!item.operand())
                throw Error(QStringLiteral("Valor esperado na lista de IN do comando SQL"));
            const StaticType itemType = typeOf(walk, item);
            if (valueType == StaticType::Number && itemType == StaticType::Text)
                wrap(out, item, numberOperandFunction);
            else if (valueType == StaticType::Date &&
                     (item.kind == UnitKind::SessionDate || item.kind == UnitKind::Text))
                dateItem(walk, item);
            else
                bindBeside(out, item, valueType);
            (itemType == StaticType::Number ? numbers : others) = true;
            i = walk.next(i);
            if (i < walk.end() && walk.token(i).isOp(",")) {
                out += QLatin1String(", ");
                i = walk.next(i + 1);
                continue;
            }
            if (i >= walk.end() || !walk.token(i).isOp(")"))
                throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            out += u')';
            walk.movePast(i, i);
            break;
        }
        if (valueType == StaticType::Text && numbers) {
            if (others)
                throw Error(QStringLiteral(
                    "Lista de IN com números e textos ao lado de um texto: escreva os valores "
                    "num só tipo"));
            wrap(out, value, numberOperandFunction);
        }
        return true;
    }

    // A bound of BETWEEN beside the value it bounds, as a comparison.
    void betweenBound(Walk& walk, Unit& value, Unit& bound) override {
        QString& out = walk.out();
        if (bound.kind == UnitKind::SessionDate) collateAsDate(out, bound);
        if (!bound.operand() || !walk.knowsTypes()) return;
        const StaticType a = typeOf(walk, value), b = typeOf(walk, bound);
        if (bindBeside(out, bound, a)) return;
        if (a == StaticType::Number && b == StaticType::Text)
            wrap(out, bound, numberOperandFunction);
        if (a == StaticType::Text && b == StaticType::Number && value.start >= 0) {
            const qsizetype grown = out.size();
            wrap(out, value, numberOperandFunction);
            const qsizetype added = out.size() - grown;
            bound.start += added;
            bound.end += added;
            value = Unit{};  // once, for both bounds
        }
    }

private:
    static StaticType typeOf(const Walk& walk, const Unit& u) { return walk.typeOf(u.from, u.to); }

    static void wrap(QString& out, Unit& u, const char* function) {
        out.insert(u.end, u')');
        out.insert(u.start, QLatin1String(function) + u'(');
        u.end += qsizetype(qstrlen(function)) + 2;
    }

    static void collateAsDate(QString& out, Unit& u) {
        out.insert(u.end, QLatin1String(" COLLATE ") + QLatin1String(dateCollation));
        u.end = out.size();
    }

    // left op right -> KORVA_COMPARE(left, right) op 0.
    static void compareThroughFunction(QString& out, const Unit& left, const Unit& right,
                                       const QString& op, qsizetype opStart) {
        const QString r = out.mid(right.start, right.end - right.start);
        out.truncate(opStart);
        const QString l = out.mid(left.start, left.end - left.start);
        out.truncate(left.start);
        out += binaryCall(QLatin1String(compareFunction), l, r) + u' ' + op + QLatin1String(" 0");
    }

    // A bind beside a value of a known type takes that type: a number is
    // read from a text, a text refuses a number, a date is read from a text
    // in the session's format. True when it wrapped the bind.
    static bool bindBeside(QString& out, Unit& bind, StaticType other) {
        if (bind.kind != UnitKind::Bind) return false;
        const char* function = other == StaticType::Number ? numberOperandFunction
                               : other == StaticType::Text ? textOperandFunction
                               : other == StaticType::Date ? dateOperandFunction
                                                           : nullptr;
        if (function) wrap(out, bind, function);
        return function != nullptr;
    }

    // A text item of an IN list beside a DATE: the day it names.
    static void dateItem(Walk& walk, const Unit& item) {
        const QString literal = stringValue(walk.token(item.from));
        const auto day = parseSessionText(literal);
        if (!day && !parseStorage(literal))
            throw Error(QStringLiteral("ORA-01861: literal does not match format string"));
        if (day) {
            walk.out().truncate(item.start);
            walk.out() += quoteString(storageText(*day));
        }
    }

    // left op right where the types are known: a text beside a number is
    // read as a number, as Oracle reads it (ORA-01722 when it is not one), a
    // bind takes the type of the column or value beside it. The number side
    // stays as written, so a column's index stays usable. True when it wrote
    // the comparison.
    static bool compareByType(Walk& walk, Unit left, Unit right, const QString& op,
                              qsizetype opStart) {
        QString& out = walk.out();
        const StaticType a = typeOf(walk, left), b = typeOf(walk, right);
        auto dateAndNumber = [](StaticType x, StaticType y) {
            return x == StaticType::Date && y == StaticType::Number;
        };
        if (dateAndNumber(a, b) || dateAndNumber(b, a))
            throw Error(QStringLiteral("ORA-00932: inconsistent datatypes: expected %1 got %2")
                            .arg(a == StaticType::Date ? u"DATE"_s : u"NUMBER"_s,
                                 a == StaticType::Date ? u"NUMBER"_s : u"DATE"_s));
        // Right first: its text comes later, so the left one stays in place.
        if (a == StaticType::Number && b == StaticType::Text) {
            wrap(out, right, numberOperandFunction);
            return true;
        }
        if (a == StaticType::Text && b == StaticType::Number) {
            wrap(out, left, numberOperandFunction);
            return true;
        }
        if (bindBeside(out, right, a) || bindBeside(out, left, b)) return true;
        // A column of no known type beside a number, a bind, or a text that
        // is no number: its values tell how to compare.
        auto unknownColumn = [](const Unit& u, StaticType t) {
            return u.kind == UnitKind::Column && t == StaticType::Unknown;
        };
        auto numberOrWord = [&](const Unit& u, StaticType t) {
            if (t == StaticType::Number || u.kind == UnitKind::Bind) return true;
            if (u.kind != UnitKind::Text) return false;
            const QString literal = stringValue(walk.token(u.from));
            return !number::parseNumber(literal) && !parseSessionText(literal);
        };
        if ((unknownColumn(left, a) && numberOrWord(right, b)) ||
            (unknownColumn(right, b) && numberOrWord(left, a))) {
            compareThroughFunction(out, left, right, op, opStart);
            return true;
        }
        return false;
    }

    // TRUNC(column) of a DATE column, at the "(": the day written with
    // SQLite's own date(), which gives the same day as the dialect's TRUNC
    // for every stored date. An index on a day (IX_NOTA_ENTRADA_DIA) is
    // made of the same expression, so the standard tools read and check it
    // as the backend does, and a query's day still finds the index.
    static bool dayOfDateColumn(Walk& walk, int& i, int paren) {
        if (!walk.knowsTypes()) return false;
        std::vector<int> ref;
        int k = walk.next(paren + 1);
        while (k < walk.end() &&
               (walk.token(k).kind == Token::Word || walk.token(k).kind == Token::Quoted) &&
               ref.size() < 3) {
            ref.push_back(k);
            const int dot = walk.next(k + 1);
            if (dot >= walk.end() || !walk.token(dot).isOp(".")) break;
            k = walk.next(dot + 1);
        }
        // SYSDATE is a DATE too, but no column: the dialect's TRUNC takes it.
        if (ref.empty() || (ref.size() == 1 && walk.token(ref[0]).isWord("SYSDATE"))) return false;
        const int close = walk.next(ref.back() + 1);
        if (close >= walk.end() || !walk.token(close).isOp(")")) return false;
        if (walk.typeOf(ref.front(), close) != StaticType::Date) return false;
        walk.out() += QLatin1String("(date(");
        walk.writeName(ref);
        walk.out() += QLatin1String(") || ' 00:00:00')");
        walk.movePast(i, close);
        return true;
    }
};

const TargetWriterRegistration registration(Target::Sqlite, []() -> std::unique_ptr<TargetWriter> {
    return std::make_unique<SqliteWriter>();
});

}  // namespace

}  // namespace db::sqlite
