#pragma once
// The walk that writes the tokens of one Oracle-dialect statement as target
// text, the same for both targets: units and their operators with Oracle's
// precedence, dotted names, sequences, the catalog's functions, row limits,
// ORDER BY's nulls, CASE, CAST, EXTRACT, DATE literals, SYSDATE and the
// empty string. Where the engines differ it asks the statement's
// TargetWriter (TargetWriter.h). Internal to the dialect adapter and its
// target writers.

#include "platform/db/Types.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/QueryChecks.h"
#include "platform/db/dialect/Tokenizer.h"

#include <QStringList>
#include <span>

namespace db::dialect {

class TargetWriter;

// What a unit the walk wrote is, as far as the writers need to know.
enum class UnitKind {
    None,         // not a value: a keyword, a comma, an operator
    Text,         // a text literal
    SessionDate,  // a text literal in the session's date format
    Column,       // a plain column reference
    Bind,         // a bind parameter
    Number,       // a number literal
    Null,         // NULL or ''
    Other         // any other value: call, arithmetic, CASE, subquery, ...
};

// One unit written: where its text is in the output and which tokens it came from.
struct Unit {
    qsizetype start = -1;  // its text in the output
    qsizetype end = -1;
    UnitKind kind = UnitKind::None;
    int from = -1, to = -1;  // its tokens
    bool operand() const { return kind != UnitKind::None; }
};

// What a target writer may use of the walk that calls it. Token positions
// are indices into the statement's tokens; "i" is where the walk goes on.
class Walk {
public:
    virtual const Token& token(int i) const = 0;
    // The first significant token at or after i, or end().
    virtual int next(int i) const = 0;
    virtual int end() const = 0;

    // The text written so far; a writer appends to it or rewrites its own end.
    virtual QString& out() = 0;
    // The statement being written: its parameters and its client calls.
    virtual Translation& translation() = 0;
    // The number of the bind parameter of that name (1 for the first).
    virtual int param(QStringView upperName) = 0;

    // What the values are, when the pipeline gave the walk their types;
    // Unknown for tokens [from, to) of no known type.
    virtual bool knowsTypes() const = 0;
    virtual StaticType typeOf(int from, int to) const = 0;

    // At "(": the parenthesised text, written; i moves past the ")".
    virtual void group(int& i) = 0;
    // The tokens from i up to stop, written as one level.
    virtual void writeUntil(int& i, int stop) = 0;
    // One operand with its arithmetic, as on either side of a comparison.
    virtual Unit operand(int& i) = 0;
    // A dotted name, its parts written as the target names them.
    virtual void writeName(std::span<const int> parts) = 0;
    // At a call's "(": its arguments and its OVER, KEEP or WITHIN GROUP.
    virtual void callArguments(int& i, int paren) = 0;
    // The sizes of the type at i, "(10 CHAR)" -> {"10"}; i moves past them.
    virtual QStringList typeSizes(QStringView type, int& i) = 0;
    // The tokens through last are written: the walk goes on after it.
    virtual void movePast(int& i, int last) = 0;

protected:
    ~Walk() = default;
};

// paramNames of tr receive the distinct bind names in order of first use;
// the n-th is the writer's n-th parameter. Returns the text. db::Error on
// what the adapter does not understand. types: what the values are, when
// the target reads them (may be null).
QString rewriteStatement(const std::vector<Token>& tokens, bool createTable, Translation& tr,
                         TargetWriter& writer, const ValueTypes* types = nullptr);

// Words that are never a value nor a function, even before "(".
bool isKeyword(QStringView upper);

void appendNumber(QString& out, qint64 n);

Error unsupported(QStringView construct);

}  // namespace db::dialect
