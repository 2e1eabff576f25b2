// The dialect's writer for a PostgreSQL server (dialect/TargetWriter.h):
// $n binds, native arithmetic with Oracle's precedence and true division,
// native comparison, CAST and EXTRACT, PostgreSQL types, sequences through
// the server's own, and the catalog's C++ functions as client calls. Built
// into korva_db, not into the libpq library: a statement translates for the
// server without one (the fuzzer, the tests).

#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/OracleFormat.h"
#include "platform/db/dialect/QueryShapes.h"
#include "platform/db/dialect/Rewriter.h"
#include "platform/db/dialect/ServerModels.h"
#include "platform/db/dialect/TargetWriter.h"
#include "platform/db/dialect/TokenFixes.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace db::postgres {

namespace {

using namespace Qt::Literals::StringLiterals;
using namespace dialect;

// Oracle's column and CAST types as PostgreSQL names them: NUMBER is an
// exact NUMERIC, DATE a timestamp to the second.
QString serverType(QStringView type, const QStringList& sizes) {
    const QString args = sizes.isEmpty() ? QString() : u'(' + sizes.join(u", ") + u')';
    if (type == u"NUMBER" || type == u"DECIMAL" || type == u"NUMERIC" || type == u"FLOAT")
        return QStringLiteral("NUMERIC") + (type == u"FLOAT" ? QString() : args);
    if (type == u"INTEGER" || type == u"INT" || type == u"SMALLINT")
        return QStringLiteral("NUMERIC(38)");
    if (type == u"VARCHAR2" || type == u"VARCHAR" || type == u"NVARCHAR2")
        return QStringLiteral("VARCHAR") + args;
    if (type == u"CHAR" || type == u"NCHAR") return QStringLiteral("CHAR") + args;
    if (type == u"DATE") return QStringLiteral("TIMESTAMP(0)");
    if (type == u"CLOB" || type == u"LONG" || type == u"NCLOB") return QStringLiteral("TEXT");
    if (type == u"BLOB" || type == u"RAW") return QStringLiteral("BYTEA");
    throw unsupported(QStringLiteral("tipo %1").arg(type));
}

// The arguments of a rewritten list, split at the commas of its level.
QStringList splitArguments(QStringView text) {
    QStringList args;
    int depth = 0;
    QChar quote;
    qsizetype from = 0;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const QChar c = text[k];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"')
            quote = c;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (c == u',' && depth == 0) {
            args << text.mid(from, k - from).trimmed().toString();
            from = k + 1;
        }
    }
    const QString last = text.mid(from).trimmed().toString();
    if (!last.isEmpty() || !args.isEmpty()) args << last;
    return args;
}

// At a "(": the parenthesised text written and split into its arguments,
// then taken out again (the caller writes them in another form).
QStringList writtenArguments(Walk& walk, int& i) {
    QString& out = walk.out();
    const qsizetype mark = out.size();
    walk.group(i);
    const QStringList args = splitArguments(QStringView(out).mid(mark + 1, out.size() - mark - 2));
    out.truncate(mark);
    return args;
}

class ServerWriter final : public TargetWriter {
public:
    // arguments: inside a catalog function's expression, the arguments of
    // its call as written (its :1, :2, ...); null for a statement.
    explicit ServerWriter(const QStringList* arguments = nullptr) : arguments_(arguments) {}

    // --- The statement, before the walk ---

    // The server refuses a second row of a scalar subquery itself, and its
    // planner puts an EXISTS's conditions beside it on its own.
    void reshapeQuery(Tokens& tokens) override { groupSetOperators(tokens); }

    void reshapeDefinition(std::vector<Token>& t, std::vector<int>& sig,
                           bool createTable) override {
        fixCreateIndexForPostgres(t, sig);
        if (createTable) qualifyReferences(t, sig);
        sig = significantIndices(t);
    }

    // The server converts a comparison's sides natively.
    bool readsValueTypes() const override { return false; }

    // The server's column types check and round.
    QStringList tableTriggers(Tokens&) override { return {}; }

    QString createSequence(const QString& name, qint64 start, qint64 increment) override {
        return QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY %3")
            .arg(name)
            .arg(start)
            .arg(increment);
    }

    QString dropSequence(const QString& name) override {
        return QStringLiteral("DROP SEQUENCE %1").arg(name);
    }

    // --- Values ---

    void parameter(QString& out, int number) override {
        out += u'$';
        appendNumber(out, number);
    }

    UnitKind bind(Walk& walk, QStringView upperName) override {
        if (arguments_) return expressionBind(walk, upperName);
        parameter(walk.out(), walk.param(upperName));
        return UnitKind::Bind;
    }

    void dateLiteral(QString& out, const QString& storageLiteral) override {
        out += QStringLiteral("CAST(%1 AS TIMESTAMP(0))").arg(storageLiteral);
    }

    // The server's clock moved as the session says (see clockOffsetDays),
    // as on the embedded backend.
    void sysdateArguments(Walk& walk) override {
        sessionValueBind(walk, QStringLiteral("CLOCK_OFFSET_DAYS"));
    }

    void currentValue(QString& out, const QString& sequence) override {
        out += u"CURRVAL(";
        out += sequence;
        out += u')';
    }

    void castOpening(QString& out) override { out += u"CAST("; }

    void castType(QString& out, qsizetype castStart, QStringView type,
                  const QStringList& sizes) override {
        if ((type == u"VARCHAR2" || type == u"VARCHAR") && sizes.size() == 1) {
            // A longer text is refused, not cut (the server's own CAST cuts it).
            out.insert(castStart, QLatin1String(serverCastTextFunction));
            out.remove(castStart + qsizetype(qstrlen(serverCastTextFunction)), 4);
            out += u", ";
            out += sizes[0];
            return;
        }
        out += u" AS ";
        out += serverType(type, sizes);
    }

    void extractOpening(QString& out, QStringView field) override {
        // A DATE has no time-zone fields, and this dialect has no TIMESTAMP.
        if (field != u"YEAR" && field != u"MONTH" && field != u"DAY")
            throw Error(QStringLiteral("ORA-30076: invalid extract field for extract source"));
        out += u"EXTRACT(";
        out += field;
        out += u" FROM ";
    }

    // --- Operators ---

    QString arithmetic(QStringView op, const QString& left, const QString& right) override {
        if (op == u"/")  // true division, also between integers
            return QLatin1String("(CAST(") + left + QLatin1String(" AS NUMERIC) / ") + right + u')';
        // The parentheses keep Oracle's order of evaluation.
        return u'(' + left + u' ' + op.toString() + u' ' + right + u')';
    }

    QString negation(const QString& value) override { return QStringLiteral("(-") + value + u')'; }

    // --- Names and column types ---

    // Oracle keeps unquoted names in upper case, the server in lower case:
    // a quoted name in upper case ("NUMERO_ANO") is the unquoted name on
    // Oracle, so it is the lower-case one on the server.
    void quotedName(QString& out, QStringView quoted) override {
        const QStringView inside = quoted.mid(1, quoted.size() - 2);
        if (inside.isEmpty() || inside.toString() != inside.toString().toUpper())
            out += quoted;
        else
            out += u'"' + inside.toString().toLower() + u'"';
    }

    bool columnType(Walk& walk, QStringView word, int& i) override {
        static const QLatin1String types[] = {
            "NUMBER"_L1,  "INTEGER"_L1,  "INT"_L1,     "SMALLINT"_L1,  "FLOAT"_L1, "DECIMAL"_L1,
            "NUMERIC"_L1, "VARCHAR2"_L1, "VARCHAR"_L1, "NVARCHAR2"_L1, "CHAR"_L1,  "NCHAR"_L1,
            "DATE"_L1,    "CLOB"_L1,     "LONG"_L1,    "NCLOB"_L1,     "BLOB"_L1,  "RAW"_L1};
        if (std::none_of(std::begin(types), std::end(types),
                         [&](QLatin1String n) { return word == n; }))
            return false;
        walk.out() += serverType(word, walk.typeSizes(word, i));
        return true;
    }

    // --- Calls ---

    // The catalog's C++ body cannot run inside the server: a function with
    // an expression is written in place, any other runs on the client.
    void catalogCall(Walk& walk, const QString& name, const Catalog::FunctionEntry& function,
                     int& i, int paren) override {
        if (function.expression.isEmpty()) {
            clientCall(walk, name, i, paren);
            return;
        }
        if (paren >= 0) i = paren;
        inlineExpression(walk, function.expression, i, paren >= 0);
    }

    bool ownForm(Walk& walk, QStringView name, int& i, int paren) override {
        if (name == u"DECODE") {
            i = paren;
            decodeAsCase(walk, i);
            return true;
        }
        if (name == u"TO_CHAR" || name == u"TO_DATE") return modelCall(walk, name, i, paren);
        return false;
    }

    bool call(Walk& walk, QStringView name, int& i, int paren) override {
        if (name == u"GREATEST" || name == u"LEAST") {
            greatestOrLeast(walk, name, i, paren);
            return true;
        }
        if (const std::optional<std::span<const int>> texts = textArguments(name)) {
            textFunction(walk, name, *texts, i, paren);
            return true;
        }
        if (name == u"TRIM") {  // syntax of the server's own, not a function
            QString& out = walk.out();
            out += u"NULLIF(TRIM";
            i = paren;
            const qsizetype mark = out.size();
            walk.group(i);
            checkTrimSet(out, mark);
            out += u", '')";
            return true;
        }
        return false;
    }

    // --- Clauses ---

    QLatin1String unlimitedRows() const override { return "ALL"_L1; }

    // The server's ctid moves with every update of the row.
    bool hasRowid() const override { return false; }

    // PostgreSQL 15 wants a name for every subquery in FROM; Oracle does not.
    void subqueryInFrom(Walk& walk, int i) override {
        const int k = walk.next(i);
        const bool named = k < walk.end() &&
                           (walk.token(k).kind == Token::Quoted ||
                            (walk.token(k).kind == Token::Word && !walk.token(k).isWord("MINUS") &&
                             (!isKeyword(walk.token(k).upper) || walk.token(k).isWord("AS"))));
        if (named) return;
        walk.out() += u" KORVA_FROM_";
        appendNumber(walk.out(), ++subqueryNames_);
        walk.out() += u' ';
    }

    // pattern ESCAPE e: the pattern is checked as Oracle checks it
    // (KORVA_LIKE_PATTERN), the server taking any character after the
    // escape as itself.
    void likeEscape(Walk& walk, int i, qsizetype& patternStart) override {
        const int e = walk.next(i + 1);
        if (patternStart < 0 || e >= walk.end()) return;
        const Token& escapeToken = walk.token(e);
        QString escape;
        if (escapeToken.kind == Token::String)
            escape = escapeToken.text.toString();
        else if (escapeToken.kind == Token::Bind)
            escape = u'$' + QString::number(walk.param(escapeToken.upper));
        else
            return;
        QString& out = walk.out();
        qsizetype end = out.size();
        while (end > patternStart && out[end - 1].isSpace()) --end;
        out.insert(end, QStringLiteral(", %1)").arg(escape));
        out.insert(patternStart, u" KORVA_LIKE_PATTERN(");
        patternStart = -1;
    }

    // --- Comparisons: the server converts natively ---

    void comparison(Walk&, const Unit&, const Unit&, const QString&, qsizetype, bool) override {}
    bool inList(Walk&, int&, const Unit&) override { return false; }
    void betweenBound(Walk&, Unit&, Unit&) override {}

private:
    // A catalog function with an expression, written in place: its :n are
    // the arguments as rewritten here, its :SESSION_<KEY> client values.
    void inlineExpression(Walk& walk, const QString& expression, int& i, bool call) {
        QStringList args;
        if (call) args = writtenArguments(walk, i);  // at "("
        Tokens tokens = tokenize(expression);
        ServerWriter inner(&args);
        QString& out = walk.out();
        out += u'(';
        out += rewriteStatement(tokens.list, false, walk.translation(), inner);
        out += u')';
    }

    UnitKind expressionBind(Walk& walk, QStringView name) {
        QString& out = walk.out();
        bool number = false;
        const int n = name.toInt(&number);
        if (number) {
            if (n < 1 || n > arguments_->size()) {
                out += u"NULL";
                return UnitKind::Null;
            }
            out += u'(' + arguments_->at(n - 1) + u')';
            return UnitKind::Other;
        }
        if (!name.startsWith(u"SESSION_"))
            throw Error(QStringLiteral("Parâmetro %1 na expressão de função").arg(name));
        sessionValueBind(walk, name.mid(8).toString());
        return UnitKind::Bind;
    }

    // A value the client works out, bound to a hidden parameter of the
    // server statement; its number written.
    static void hiddenParameter(Walk& walk, ClientCall call) {
        QList<ClientCall>& calls = walk.translation().clientCalls;
        call.param = walk.param(QStringLiteral("#%1").arg(calls.size())) - 1;
        walk.out() += u'$';
        appendNumber(walk.out(), call.param + 1);
        calls.append(call);
    }

    // A value of the client's session (Connection::sessionValue).
    static void sessionValueBind(Walk& walk, const QString& key) {
        ClientCall c;
        c.sessionKey = key;
        hiddenParameter(walk, c);
    }

    // A catalog function (or the client's TO_DATE): its C++ body runs on the
    // client before the statement, with arguments that are literals or
    // binds. paren: its "(" or -1.
    static void clientCall(Walk& walk, const QString& name, int& i, int paren) {
        ClientCall c;
        c.function = name;
        if (paren >= 0) {
            int k = walk.next(paren + 1);
            bool expectArgument = true;
            while (k < walk.end() && !walk.token(k).isOp(")")) {
                const Token& a = walk.token(k);
                if (!expectArgument && a.isOp(",")) {
                    expectArgument = true;
                    k = walk.next(k + 1);
                    continue;
                }
                if (!expectArgument) throw notClientArgument(name, a);
                c.args << clientArgument(walk, name, a);
                expectArgument = false;
                k = walk.next(k + 1);
            }
            if (k >= walk.end())
                throw Error(QStringLiteral("Parêntese não fechado no comando SQL"));
            walk.movePast(i, k);
        }
        hiddenParameter(walk, c);
    }

    static ClientCall::Argument clientArgument(Walk& walk, const QString& name, const Token& a) {
        ClientCall::Argument arg;
        if (a.kind == Token::Bind)
            arg.param = walk.param(a.upper) - 1;
        else if (a.kind == Token::String)
            arg.literal = a.text == u"''" ? QVariant() : QVariant(stringValue(a));
        else if (a.kind == Token::Number)
            arg.literal = a.text.toString().toDouble();
        else if (!a.isWord("NULL"))
            throw notClientArgument(name, a);
        return arg;
    }

    static Error notClientArgument(const QString& name, const Token& t) {
        return Error(QStringLiteral("A função %1 só aceita literais e parâmetros como argumentos "
                                    "neste banco (recebeu \"%2\")")
                         .arg(name, t.text));
    }

    // DECODE(a, s1, r1, ..., d) -> CASE WHEN a IS NOT DISTINCT FROM s1 THEN
    // r1 ... ELSE d END: two nulls match, and the server finds the common
    // type of the searches and of the results as it does for any CASE. Oracle
    // compares in the type of the first search: when it is a text literal,
    // a and every search are compared as Oracle's texts (KORVA_TEXT), so
    // DECODE(1, '01', ...) does not match.
    static void decodeAsCase(Walk& walk, int& i) {  // at "("
        const QStringList args = writtenArguments(walk, i);
        if (args.size() < 3)
            throw Error(QStringLiteral("ORA-00938: not enough arguments for function"));
        const bool asText = args[1].startsWith(u'\'');
        const QString compare =
            asText ? QStringLiteral(
                         " WHEN KORVA_TEXT((%1)) IS NOT DISTINCT FROM "
                         "KORVA_TEXT((%2)) THEN %3")
                   : QStringLiteral(" WHEN (%1) IS NOT DISTINCT FROM (%2) THEN %3");
        QString& out = walk.out();
        out += u"(CASE";
        qsizetype k = 1;
        for (; k + 1 < args.size(); k += 2) out += compare.arg(args[0], args[k], args[k + 1]);
        if (k < args.size()) out += QStringLiteral(" ELSE ") + args[k];
        out += u" END)";
    }

    // The server's GREATEST and LEAST skip nulls; Oracle's answer null.
    // Oracle compares in the first argument's type: after a text literal,
    // the others are compared as Oracle's texts.
    // The arguments Oracle's text functions read as texts, by position: a
    // number or a date there is taken as its text, as Oracle converts it.
    static std::optional<std::span<const int>> textArguments(QStringView name) {
        static constexpr int first[] = {0}, firstTwo[] = {0, 1}, firstThree[] = {0, 1, 2},
                             padded[] = {0, 2};
        if (name == u"SUBSTR" || name == u"LENGTH" || name == u"UPPER" || name == u"LOWER" ||
            name == u"INITCAP")
            return first;
        if (name == u"INSTR" || name == u"LTRIM" || name == u"RTRIM" || name == u"CONCAT")
            return firstTwo;
        if (name == u"REPLACE" || name == u"TRANSLATE") return firstThree;
        if (name == u"LPAD" || name == u"RPAD") return padded;
        return std::nullopt;
    }

    // name(...) with its text arguments through KORVA_TEXT, which is the text
    // itself for a text and Oracle's text of a number or a date.
    static void textFunction(Walk& walk, QStringView name, std::span<const int> texts, int& i,
                             int paren) {
        QString& out = walk.out();
        out += name;
        i = paren;
        const qsizetype mark = out.size();
        walk.group(i);
        QStringList args = splitArguments(QStringView(out).mid(mark + 1, out.size() - mark - 2));
        for (int n : texts)
            if (n < args.size()) args[n] = QStringLiteral("KORVA_TEXT((%1))").arg(args[n]);
        out.truncate(mark);
        out += u'(' + args.join(QLatin1String(", ")) + u')';
    }

    static void greatestOrLeast(Walk& walk, QStringView name, int& i, int paren) {
        QString& out = walk.out();
        out += u"KORVA_";
        out += name;
        i = paren;
        const qsizetype mark = out.size();
        walk.group(i);
        const QStringList args =
            splitArguments(QStringView(out).mid(mark + 1, out.size() - mark - 2));
        if (args.isEmpty() || !args[0].startsWith(u'\'')) return;
        out.truncate(mark);
        QStringList asText;
        for (const QString& a : args) asText << QStringLiteral("KORVA_TEXT((%1))").arg(a);
        out += u'(' + asText.join(QLatin1String(", ")) + u')';
    }

    // TRIM([LEADING|TRAILING|BOTH] set FROM text): Oracle takes a set of one
    // character only (ORA-30001); the server would trim by any set. The set
    // goes through KORVA_TRIM_SET, which refuses another length. mark: where
    // the written "(...)" of the TRIM starts.
    static void checkTrimSet(QString& out, qsizetype mark) {
        const QString inner = out.mid(mark + 1, out.size() - mark - 2);
        const qsizetype from = topLevelFrom(inner);
        if (from < 0) return;
        QString set = inner.left(from).trimmed();
        QString mode;
        for (const char* word : {"LEADING", "TRAILING", "BOTH"})
            if (set.startsWith(QLatin1String(word)) &&
                (set.size() == qsizetype(qstrlen(word)) || set[qstrlen(word)].isSpace())) {
                mode = QLatin1String(word) + u' ';
                set = set.mid(qstrlen(word)).trimmed();
            }
        if (set.isEmpty()) return;  // a blank, Oracle's default set
        out.truncate(mark);
        out += u'(' + mode + QStringLiteral("KORVA_TRIM_SET(") + set + QStringLiteral(") ") +
               inner.mid(from) + u')';
    }

    // Where the word FROM stands outside quotes and parentheses, or -1.
    static qsizetype topLevelFrom(const QString& text) {
        int depth = 0;
        QChar quote;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QChar c = text[k];
            if (!quote.isNull()) {
                if (c == quote) quote = QChar();
            } else if (c == u'\'' || c == u'"') {
                quote = c;
            } else if (c == u'(') {
                ++depth;
            } else if (c == u')') {
                --depth;
            } else if (depth == 0 && text.mid(k, 4) == QLatin1String("FROM") &&
                       (k == 0 || !text[k - 1].isLetterOrNumber()) &&
                       (k + 4 == text.size() || !text[k + 4].isLetterOrNumber())) {
                return k;
            }
        }
        return -1;
    }

    // TO_CHAR and TO_DATE with a model written in the statement: the model
    // is read here by the one grammar of Oracle's models (ServerModels.h). A
    // TO_DATE of literals and binds runs on the client. False (nothing
    // written) for any other form. i at the name, paren its "(".
    static bool modelCall(Walk& walk, QStringView name, int& i, int paren) {
        const bool toDate = name == u"TO_DATE";
        int close = -1;
        bool simple = true;  // every argument one literal or bind
        const std::vector<int> commas = argumentCommas(walk, paren, close, simple);
        if (close < 0) return false;
        QString& out = walk.out();
        if (toDate && simple && commas.size() <= 1) {
            out += u"CAST(";
            clientCall(walk, QLatin1String(clientToDate), i, paren);
            out += u" AS TIMESTAMP(0))";
            return true;
        }
        if (commas.size() != 1) return false;
        const int model = walk.next(commas[0] + 1);
        if (model >= close || walk.token(model).kind != Token::String ||
            walk.next(model + 1) != close)
            return false;
        const QString oracleModel = stringValue(walk.token(model));
        QString suffix;
        if (toDate) {
            const ServerDateInput in = serverDateInput(oracleModel);
            out += u"KORVA_TO_DATE(";
            suffix =
                QStringLiteral(", %1, %2, %3, %4)")
                    .arg(quoteString(in.model), quoteString(in.yearRule),
                         in.hasYear ? u"TRUE"_s : u"FALSE"_s, in.hasMonth ? u"TRUE"_s : u"FALSE"_s);
        } else if (isNumberModel(oracleModel)) {
            out += u"KORVA_TO_CHAR_NUMBER(";
            suffix = QStringLiteral(", %1, %2)")
                         .arg(quoteString(oracleModel))
                         .arg(numberModelWidth(oracleModel));
        } else {
            const ServerDateText text = serverDateText(oracleModel);
            QStringList names;
            for (const QString& n : text.names) names << quoteString(n);
            out += u"KORVA_DATE_TEXT(";
            suffix = QStringLiteral(", %1, ARRAY[%2]::TEXT[])")
                         .arg(quoteString(text.model), names.join(u", "));
        }
        i = paren + 1;
        walk.writeUntil(i, commas[0]);
        out += suffix;
        walk.movePast(i, close);
        return true;
    }

    // The commas between the arguments of the call at paren, its ")" (close,
    // -1 when none) and whether every argument is one literal or bind.
    static std::vector<int> argumentCommas(const Walk& walk, int paren, int& close, bool& simple) {
        std::vector<int> commas;
        int depth = 0;
        for (int k = walk.next(paren + 1); k < walk.end(); k = walk.next(k + 1)) {
            const Token& a = walk.token(k);
            if (a.isOp("(")) ++depth;
            if (a.isOp(")") && depth-- == 0) {
                close = k;
                break;
            }
            if (depth == 0 && a.isOp(",")) {
                commas.push_back(k);
                continue;
            }
            const int before = commas.empty() ? walk.next(paren + 1) : walk.next(commas.back() + 1);
            simple = simple && k == before &&
                     (a.kind == Token::String || a.kind == Token::Bind || a.kind == Token::Number ||
                      a.isWord("NULL"));
        }
        return commas;
    }

    const QStringList* arguments_;
    int subqueryNames_ = 0;
};

const TargetWriterRegistration registration(Target::Postgres,
                                            []() -> std::unique_ptr<TargetWriter> {
                                                return std::make_unique<ServerWriter>();
                                            });

}  // namespace

}  // namespace db::postgres
