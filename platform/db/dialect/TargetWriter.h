#pragma once
// What the two targets write differently. The dialect's statement pipeline
// (Dialect.cpp) and its walk (Rewriter.h) are one for both; where the engines
// differ they ask the statement's TargetWriter. Each target's writer lives
// with its engine: the embedded one in sqlite/SqliteWriter.cpp, the server's
// in postgres/ServerWriter.cpp (built into korva_db, so that a statement
// translates for the server without libpq). Each registers itself for its
// Target when the library is loaded, so the dialect names neither. Internal
// to the dialect adapter and its writers.

#include "platform/db/Catalog.h"
#include "platform/db/dialect/Dialect.h"
#include "platform/db/dialect/Tokenizer.h"

#include <memory>

namespace db::dialect {

class Walk;
struct Unit;
enum class UnitKind;

// The writer of one statement for one target. It may keep what it needs
// across the statement (names it makes up, the arguments of an expression).
class TargetWriter {
public:
    virtual ~TargetWriter() = default;

    // --- The statement, before the walk ---

    // A query's shape for the engine, once its outer joins are joins.
    virtual void reshapeQuery(Tokens& tokens) = 0;
    // CREATE INDEX and CREATE TABLE as the engine places them in schemas.
    // sig: the significant indices the pipeline goes on with.
    virtual void reshapeDefinition(std::vector<Token>& t, std::vector<int>& sig,
                                   bool createTable) = 0;
    // Whether the walk is given the values' types (Walk::typeOf), read from
    // the tables' columns: an engine that converts as Oracle does needs none.
    virtual bool readsValueTypes() const = 0;
    // CREATE TABLE: the statements that follow the table (its triggers) for
    // what its column types do not check or round on the engine.
    virtual QStringList tableTriggers(Tokens& tokens) = 0;
    // CREATE SEQUENCE and DROP SEQUENCE; name as the database sees it.
    virtual QString createSequence(const QString& name, qint64 start, qint64 increment) = 0;
    virtual QString dropSequence(const QString& name) = 0;

    // --- Values ---

    // The marker of the n-th bind parameter (1 for the first).
    virtual void parameter(QString& out, int number) = 0;
    // A bind written as a value.
    virtual UnitKind bind(Walk& walk, QStringView upperName) = 0;
    // DATE 'YYYY-MM-DD'; storageLiteral: that day's storage text, quoted.
    virtual void dateLiteral(QString& out, const QString& storageLiteral) = 0;
    // The arguments of KORVA_SYSDATE(...): the session's clock offset, where
    // the engine cannot read it from the connection.
    virtual void sysdateArguments(Walk& walk) = 0;
    // SEQ.CURRVAL; sequence: its name quoted. (NEXTVAL is KORVA_NEXTVAL on both.)
    virtual void currentValue(QString& out, const QString& sequence) = 0;
    // CAST(value AS type(sizes)): its opening, written before the walk writes
    // the value, and its type after the value (castStart: where the opening
    // starts); the walk writes the ")".
    virtual void castOpening(QString& out) = 0;
    virtual void castType(QString& out, qsizetype castStart, QStringView type,
                          const QStringList& sizes) = 0;
    // EXTRACT(field FROM value) up to its value; the walk writes the value and ")".
    virtual void extractOpening(QString& out, QStringView field) = 0;

    // --- Operators ---

    // left op right for + - * / with Oracle's numbers and order of
    // evaluation (|| is KORVA_CONCAT on both engines).
    virtual QString arithmetic(QStringView op, const QString& left, const QString& right) = 0;
    // -value (a sign before a number literal stays with it).
    virtual QString negation(const QString& value) = 0;

    // --- Names and column types ---

    // A "quoted name" as the engine knows it.
    virtual void quotedName(QString& out, QStringView quoted) = 0;
    // Whether the engine has a row address that stays the row's, as Oracle's
    // ROWID does; without one, ROWID is refused.
    virtual bool hasRowid() const = 0;
    // A column type of CREATE TABLE at i (word: upper case), with its sizes;
    // false, with nothing written, when the word is no type the engine maps.
    virtual bool columnType(Walk& walk, QStringView word, int& i) = 0;

    // --- Calls ---

    // A function of the catalog (name: qualified, upper case) at its "("
    // (paren), or without parentheses (paren -1).
    virtual void catalogCall(Walk& walk, const QString& name,
                             const Catalog::FunctionEntry& function, int& i, int paren) = 0;
    // A function the target writes in a form of its own, asked before the
    // word is read as anything else (i at the name, paren its "("). False,
    // with nothing written, for any other.
    virtual bool ownForm(Walk& walk, QStringView name, int& i, int paren) = 0;
    // A call of a one-word function (i past the name). False, with nothing
    // written, when the walk writes it: the name and its arguments.
    virtual bool call(Walk& walk, QStringView name, int& i, int paren) = 0;

    // --- Clauses ---

    // The LIMIT of a row limit with only an OFFSET.
    virtual QLatin1String unlimitedRows() const = 0;
    // After a subquery in FROM or JOIN (i past its ")").
    virtual void subqueryInFrom(Walk& walk, int i) = 0;
    // At the ESCAPE of a LIKE, before the word is written (i past it).
    // patternStart: where the pattern written since LIKE starts, or -1.
    virtual void likeEscape(Walk& walk, int i, qsizetype& patternStart) = 0;

    // --- Oracle's conversions between the sides of a comparison ---

    // left op right, written (the operator from opStart); assignment: SET's "=".
    virtual void comparison(Walk& walk, const Unit& left, const Unit& right, const QString& op,
                            qsizetype opStart, bool assignment) = 0;
    // value [NOT] IN (a, b, ...), at IN. False, with nothing written, when the
    // walk writes the list as it does any other text.
    virtual bool inList(Walk& walk, int& i, const Unit& value) = 0;
    // A bound of BETWEEN, just written, beside the value it bounds.
    virtual void betweenBound(Walk& walk, Unit& value, Unit& bound) = 0;
};

using TargetWriterFactory = std::unique_ptr<TargetWriter> (*)();

// A writer's file registers its factory for its target with one static
// object of this type.
struct TargetWriterRegistration {
    TargetWriterRegistration(Target target, TargetWriterFactory factory);
};

// A writer for one statement. std::logic_error when no writer is
// registered for the target (its file is not built into the library).
std::unique_ptr<TargetWriter> newTargetWriter(Target target);

}  // namespace db::dialect
