#include "platform/db/dialect/Dialect.h"

#include "platform/db/Catalog.h"
#include "platform/db/dialect/QueryShapes.h"
#include "platform/db/dialect/Rewriter.h"
#include "platform/db/dialect/TargetWriter.h"
#include "platform/db/dialect/TokenFixes.h"
#include "platform/db/dialect/Tokenizer.h"

#include <algorithm>

namespace db::dialect {

using namespace Qt::Literals::StringLiterals;

namespace {

QString textOf(const std::vector<Token>& t, int from, int to) {
    QString s;
    for (int i = from; i < to; ++i) s += t[i].text;
    return s;
}

// One plain statement, its tokens changed in place where the engine wants
// another shape or would give another meaning. sig: significant indices,
// valid on entry.
Translation translateTokens(Tokens& tokens, std::vector<int> sig, TargetWriter& writer,
                            const ColumnTypeLookup& lookup) {
    std::vector<Token>& t = tokens.list;
    const bool createTable =
        sig.size() >= 2 && t[sig[0]].isWord("CREATE") && t[sig[1]].isWord("TABLE");
    if (!createTable) {
        checkGrouping(tokens);
        checkSequenceUses(tokens);
    }
    // Names first: a value is named by its text as written, before any
    // rewrite (a ROWNUM limit, the scalar check) changes it.
    if (!createTable) {
        nameSelectItems(tokens);
        sig = significantIndices(t);
    }
    if (fixRownum(tokens, sig)) sig = significantIndices(t);
    if (!createTable) {
        fixOuterJoins(tokens);
        writer.reshapeQuery(tokens);
        sig = significantIndices(t);
    }
    writer.reshapeDefinition(t, sig, createTable);
    fixDeleteAndUpdate(t, sig);  // last: it leaves sig stale
    Translation tr;
    if (createTable) {
        tr.sql = rewriteStatement(t, createTable, tr, writer);
        return tr;
    }
    const bool typed = writer.readsValueTypes();
    std::vector<StaticType> columns = columnTypes(tokens, typed ? lookup : ColumnTypeLookup());
    checkResultTypes(tokens, columns);
    fixNvlArguments(tokens, columns);
    if (!typed) {
        tr.sql = rewriteStatement(t, createTable, tr, writer);
        return tr;
    }
    const ValueTypes types(t, std::move(columns));
    tr.sql = rewriteStatement(t, createTable, tr, writer, &types);
    return tr;
}

// CHAR(n) and NCHAR(n) with n > 1: Oracle pads their values with blanks to
// n and compares them blank-padded beside a literal but not beside a
// VARCHAR2; neither engine keeps those rules, so such a column is refused
// (CHAR(1) has nothing to pad). "VARCHAR2(10 CHAR)" names no column type.
void refusePaddedColumns(const std::vector<Token>& t, const std::vector<int>& sig) {
    for (size_t k = 0; k + 3 < sig.size(); ++k) {
        const Token& type = t[sig[k]];
        if (!(type.isWord("CHAR") || type.isWord("NCHAR")) || !t[sig[k + 1]].isOp("(")) continue;
        const Token& size = t[sig[k + 2]];
        if (size.kind == Token::Number && size.text.toString().toInt() <= 1) continue;
        throw Error(
            QStringLiteral("Coluna %1(%2) não suportada: o banco não completa os valores com "
                           "brancos como o Oracle; use VARCHAR2(%2)")
                .arg(type.upper.toString(), size.text.toString()));
    }
}

// CREATE TABLE with the triggers the engine needs for what its column types
// do not check or round: one block of statements.
Plan createTable(Tokens& tokens, TargetWriter& writer) {
    refusePaddedColumns(tokens.list, significantIndices(tokens.list));
    Plan plan;
    const QStringList triggers = writer.tableTriggers(tokens);
    plan.sql = translateTokens(tokens, significantIndices(tokens.list), writer, {});
    if (triggers.isEmpty()) return plan;
    plan.block = true;
    BlockStep table;
    table.kind = BlockStep::Dml;
    table.sql = plan.sql;
    plan.steps.push_back(table);
    for (const QString& trigger : triggers) {
        BlockStep step;
        step.kind = BlockStep::Dml;
        step.sql.sql = trigger;
        plan.steps.push_back(step);
    }
    plan.sql = {};
    return plan;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] and harmless options.
Translation createSequence(const std::vector<Token>& t, const std::vector<int>& sig,
                           TargetWriter& writer) {
    size_t k = 2;
    const size_t end = skipName(t, sig, k);
    if (end == k) throw Error(QStringLiteral("CREATE SEQUENCE sem nome"));
    QStringList parts;
    for (size_t p = k; p < end; p += 2) parts << nameText(t[sig[p]]);
    qint64 start = 1, increment = 1;
    auto number = [&](size_t& p) -> qint64 {
        bool negative = false;
        if (p < sig.size() && (t[sig[p]].isOp("-") || t[sig[p]].isOp("+"))) {
            negative = t[sig[p]].isOp("-");
            ++p;
        }
        bool ok = false;
        const qint64 v =
            p < sig.size() && t[sig[p]].kind == Token::Number ? t[sig[p]].text.toLongLong(&ok) : 0;
        if (!ok) throw Error(QStringLiteral("CREATE SEQUENCE: número esperado"));
        ++p;
        return negative ? -v : v;
    };
    size_t p = end;
    while (p < sig.size()) {
        const Token& w = t[sig[p]];
        if (w.isOp(";") && p + 1 == sig.size()) break;
        if (w.isWord("START") && p + 1 < sig.size() && t[sig[p + 1]].isWord("WITH")) {
            p += 2;
            start = number(p);
        } else if (w.isWord("INCREMENT") && p + 1 < sig.size() && t[sig[p + 1]].isWord("BY")) {
            p += 2;
            increment = number(p);
            if (increment == 0) throw Error(QStringLiteral("CREATE SEQUENCE: INCREMENT BY 0"));
        } else if (w.isWord("CACHE")) {
            ++p;
            number(p);
        } else if (w.isWord("NOCACHE") || w.isWord("NOCYCLE") || w.isWord("ORDER") ||
                   w.isWord("NOORDER") || w.isWord("NOMAXVALUE") || w.isWord("NOMINVALUE")) {
            ++p;
        } else {
            throw unsupported(QStringLiteral("CREATE SEQUENCE ... ") + w.text.toString());
        }
    }
    Translation tr;
    tr.sql = writer.createSequence(parts.join(u'.'), start, increment);
    return tr;
}

Translation dropSequence(const std::vector<Token>& t, const std::vector<int>& sig,
                         TargetWriter& writer) {
    const size_t end = skipName(t, sig, 2);
    if (end == 2) throw Error(QStringLiteral("DROP SEQUENCE sem nome"));
    if (end < sig.size() && !(t[sig[end]].isOp(";") && end + 1 == sig.size()))
        throw unsupported(QStringLiteral("DROP SEQUENCE ... ") + t[sig[end]].text.toString());
    QStringList parts;
    for (size_t p = 2; p < end; p += 2) parts << nameText(t[sig[p]]);
    Translation tr;
    tr.sql = writer.dropSequence(parts.join(u'.'));
    return tr;
}

// A statement for the sequence store, run on its own handle.
Plan sequencePlan(Translation tr) {
    Plan plan;
    plan.block = true;
    BlockStep step;
    step.kind = BlockStep::Sequence;
    step.sql = std::move(tr);
    plan.steps.push_back(std::move(step));
    return plan;
}

Plan plainPlan(Translation tr) {
    Plan plan;
    for (const QString& n : tr.paramNames)
        if (!n.startsWith(u'#')) plan.paramNames << n;
    plan.sql = std::move(tr);
    return plan;
}

// SET ROLE name [IDENTIFIED BY secret]: the catalog's "SET ROLE" procedure
// receives (name, secret). The secret goes as a value, never into SQL text.
Plan setRole(const std::vector<Token>& t, const std::vector<int>& sig) {
    size_t k = 2;
    size_t end = sig.size();
    if (end > 0 && t[sig[end - 1]].isOp(";")) --end;
    if (k >= end || (t[sig[k]].kind != Token::Word && t[sig[k]].kind != Token::Quoted))
        throw Error(QStringLiteral("SET ROLE sem nome de papel"));
    const Token& role = t[sig[k]];
    BlockStep step;
    step.kind = BlockStep::Call;
    step.name = QStringLiteral("SET ROLE");
    QVariantList args{nameText(role)};
    ++k;
    QStringList params;
    QString bindArg;
    if (k < end) {
        if (end - k != 3 || !t[sig[k]].isWord("IDENTIFIED") || !t[sig[k + 1]].isWord("BY"))
            throw Error(QStringLiteral("SET ROLE: esperado IDENTIFIED BY senha"));
        const Token& secret = t[sig[k + 2]];
        switch (secret.kind) {
            case Token::Word:
                args << secret.text.toString();
                break;
            case Token::Quoted:  // any character, "" for a quote inside
            case Token::String:
                args << stringValue(secret);
                break;
            case Token::Bind:
                params << secret.upper.toString();
                bindArg = QStringLiteral("?1");
                break;
            default:
                throw Error(QStringLiteral("SET ROLE: senha inválida"));
        }
    }
    if (!Catalog::instance().procedure(step.name))
        throw Error(QStringLiteral("PLS-00201: identifier 'SET ROLE' must be declared"));
    if (!bindArg.isEmpty()) {
        step.sql.sql =
            QStringLiteral("SELECT %1, %2").arg(quoteString(args[0].toString()), bindArg);
        step.sql.paramNames = params;
    } else {
        step.literalArgs = args;
    }
    Plan plan;
    plan.block = true;
    plan.paramNames = params;
    plan.steps.push_back(std::move(step));
    return plan;
}

BlockStep blockStep(const std::vector<Token>& t, int from, int to, Target target,
                    const ColumnTypeLookup& lookup) {
    std::vector<int> sig;
    for (int i = from; i < to; ++i)
        if (t[i].significant()) sig.push_back(i);
    BlockStep step;
    const Token& first = t[sig[0]];
    auto only = [&](BlockStep::Kind kind) {
        if (sig.size() != 1) throw unsupported(textOf(t, sig[0], to).trimmed());
        step.kind = kind;
        return step;
    };
    if (first.isWord("COMMIT")) return only(BlockStep::Commit);
    if (first.isWord("ROLLBACK")) return only(BlockStep::Rollback);
    if (first.isWord("NULL")) return only(BlockStep::Null);
    if (first.isWord("INSERT") || first.isWord("UPDATE") || first.isWord("DELETE")) {
        Plan inner = makePlan(textOf(t, from, to), target, lookup);
        step.kind = BlockStep::Dml;
        step.sql = inner.sql;
        return step;
    }
    if (first.kind == Token::Word || first.kind == Token::Quoted) {
        const size_t end = skipName(t, sig, 0);
        QStringList parts;
        for (size_t p = 0; p < end; p += 2) parts << nameText(t[sig[p]]);
        const QString name = parts.join(u'.');
        bool isCall = end == sig.size();
        int argsFrom = -1, argsTo = -1;
        if (!isCall && t[sig[end]].isOp("(") && t[sig.back()].isOp(")")) {
            // The parentheses must enclose exactly the argument list.
            int depth = 0;
            isCall = true;
            for (size_t p = end; p < sig.size(); ++p) {
                if (t[sig[p]].isOp("(")) ++depth;
                if (t[sig[p]].isOp(")") && --depth == 0 && p + 1 != sig.size()) isCall = false;
                if (t[sig[p]].isOp("=>"))
                    throw unsupported(QStringLiteral("=> (parâmetro nomeado)"));
            }
            argsFrom = sig[end] + 1;
            argsTo = sig.back();
        }
        if (isCall && end == 1 && parts.size() == 1) {
            static const QStringList plsql{"IF",     "LOOP",  "FOR",       "WHILE",   "DECLARE",
                                           "RAISE",  "EXIT",  "GOTO",      "EXECUTE", "OPEN",
                                           "FETCH",  "CLOSE", "RETURN",    "BEGIN",   "EXCEPTION",
                                           "SELECT", "CASE",  "SAVEPOINT", "SET",     "MERGE"};
            if (plsql.contains(name)) isCall = false;
        }
        if (isCall) {
            if (!Catalog::instance().procedure(name))
                throw Error(
                    QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
            step.kind = BlockStep::Call;
            step.name = name.toUpper();
            if (argsFrom >= 0 && !textOf(t, argsFrom, argsTo).trimmed().isEmpty()) {
                Plan args = makePlan(QStringLiteral("SELECT ") + textOf(t, argsFrom, argsTo) +
                                         QStringLiteral(" FROM DUAL"),
                                     target, lookup);
                step.sql = args.sql;
            }
            return step;
        }
    }
    throw unsupported(QStringLiteral("PL/SQL \"%1\"").arg(first.text));
}

Plan block(const std::vector<Token>& t, const std::vector<int>& sig, Target target,
           const ColumnTypeLookup& lookup) {
    // BEGIN <statements> END [name] [;]
    size_t last = sig.size() - 1;
    if (t[sig[last]].isOp(";")) --last;
    if (last > 0 && !t[sig[last]].isWord("END") && t[sig[last - 1]].isWord("END")) --last;
    if (last == 0 || !t[sig[last]].isWord("END"))
        throw Error(QStringLiteral("Bloco anônimo sem END"));
    Plan plan;
    plan.block = true;
    const int bodyFrom = sig[0] + 1;
    const int bodyTo = sig[last];
    int depth = 0;
    int segment = bodyFrom;
    bool any = false;
    for (int i = bodyFrom; i <= bodyTo; ++i) {
        const bool atEnd = i == bodyTo;
        if (!atEnd) {
            const Token& tk = t[i];
            if (tk.isOp("(")) ++depth;
            if (tk.isOp(")")) --depth;
            if (tk.isWord("BEGIN") || tk.isWord("DECLARE") || tk.isWord("EXCEPTION"))
                throw unsupported(QStringLiteral("PL/SQL \"%1\"").arg(tk.upper));
            if (tk.significant() && !tk.isOp(";")) any = true;
            if (!(tk.isOp(";") && depth == 0)) continue;
        } else if (any) {
            throw Error(QStringLiteral("Bloco anônimo: falta ';' antes de END"));
        }
        if (any) plan.steps.push_back(blockStep(t, segment, i, target, lookup));
        segment = i + 1;
        any = false;
    }
    for (const BlockStep& s : plan.steps)
        for (const QString& n : s.sql.paramNames)
            if (!n.startsWith(u'#') && !plan.paramNames.contains(n)) plan.paramNames << n;
    return plan;
}

}  // namespace

std::span<const QLatin1String> dialectFunctionNames() {
    static const QLatin1String names[] = {
        "NVL"_L1,       "NVL2"_L1,       "DECODE"_L1,   "TO_CHAR"_L1, "TO_DATE"_L1,
        "TO_NUMBER"_L1, "TRUNC"_L1,      "ROUND"_L1,    "RPAD"_L1,    "LPAD"_L1,
        "SUBSTR"_L1,    "UPPER"_L1,      "LOWER"_L1,    "TRIM"_L1,    "LTRIM"_L1,
        "RTRIM"_L1,     "LENGTH"_L1,     "REPLACE"_L1,  "INSTR"_L1,   "ABS"_L1,
        "SIGN"_L1,      "FLOOR"_L1,      "CEIL"_L1,     "MOD"_L1,     "GREATEST"_L1,
        "LEAST"_L1,     "ADD_MONTHS"_L1, "LAST_DAY"_L1, "CONCAT"_L1,  "MONTHS_BETWEEN"_L1,
        "SQRT"_L1,      "LN"_L1,         "LOG"_L1,      "POWER"_L1,   "INITCAP"_L1,
        "TRANSLATE"_L1, "CHR"_L1,        "ASCII"_L1};
    return names;
}

bool isDialectFunction(QStringView upperName) {
    const auto names = dialectFunctionNames();
    return std::any_of(names.begin(), names.end(),
                       [&](QLatin1String name) { return upperName == name; });
}

QString catalogFunctionName(const QString& qualifiedName) {
    QString n = qualifiedName.toUpper();
    n.replace(u'.', QLatin1String("__"));
    return QStringLiteral("KORVA_FN_") + n;
}

Plan makePlan(const QString& oracleSql, Target target, const ColumnTypeLookup& lookup) {
    Tokens tokens = tokenize(oracleSql);
    std::vector<Token>& t = tokens.list;
    std::vector<int> sig = significantIndices(t);
    if (sig.empty()) throw Error(QStringLiteral("Comando SQL vazio"));
    const Token& first = t[sig[0]];
    auto second = [&](const char* w) { return sig.size() > 1 && t[sig[1]].isWord(w); };
    for (size_t k = 0; k < sig.size(); ++k)
        if (t[sig[k]].isOp(":=")) throw unsupported(QStringLiteral(":= (atribuição PL/SQL)"));
    if (first.isWord("BEGIN")) return block(t, sig, target, lookup);
    if (first.isWord("DECLARE")) throw unsupported(QStringLiteral("DECLARE"));
    if (first.isWord("MERGE")) throw unsupported(QStringLiteral("MERGE"));
    if (first.isWord("SET") && second("ROLE")) return setRole(t, sig);
    const std::unique_ptr<TargetWriter> writer = newTargetWriter(target);
    if (first.isWord("CREATE") && second("SEQUENCE"))
        return sequencePlan(createSequence(t, sig, *writer));
    if (first.isWord("DROP") && second("SEQUENCE"))
        return sequencePlan(dropSequence(t, sig, *writer));
    // A trailing ';' ends an Oracle statement; SQLite would see a second one.
    for (size_t k = 0; k + 1 < sig.size(); ++k)
        if (t[sig[k]].isOp(";"))
            throw Error(QStringLiteral("Mais de um comando SQL no mesmo texto"));
    if (t[sig.back()].isOp(";")) {
        t[sig.back()] = synthetic(Token::Space, u"");
        sig.pop_back();
    }
    if (first.isWord("CREATE") && second("TABLE")) return createTable(tokens, *writer);
    return plainPlan(translateTokens(tokens, sig, *writer, lookup));
}

Translation translate(const QString& oracleSql, Target target) {
    Plan plan = makePlan(oracleSql, target);
    if (plan.block)
        throw Error(
            QStringLiteral("Bloco anônimo: executado pela conexão, não traduzido em um comando"));
    return plan.sql;
}

}  // namespace db::dialect
