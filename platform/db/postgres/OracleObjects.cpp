// The server side of the Oracle dialect on PostgreSQL: what `korva-db create`
// puts in schema PUBLIC, which every session searches before pg_catalog, so
// that these functions and operators win over the built-in ones of the same
// argument types. NUMBER arithmetic, null ordering, binary LIKE and typed dates
// are the server's own; this adds what Oracle has and PostgreSQL has not, or
// has with another meaning.

#include "platform/db/postgres/Postgres_p.h"

namespace db::postgres {

namespace {

// Each entry is one statement.
const char* const oracleObjects[] = {
    // SYSDATE: the statement's clock, to the second, read once per statement.
    "CREATE FUNCTION KORVA_SYSDATE() RETURNS TIMESTAMP(0) LANGUAGE sql STABLE AS "
    "$$ SELECT CAST(date_trunc('second', statement_timestamp()) AS TIMESTAMP(0)) $$",
    // Oracle's date arithmetic: days and fractions of days, to the second.
    "CREATE FUNCTION DATE_PLUS(d TIMESTAMP, n NUMERIC) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CAST(d + round(n * 86400) * INTERVAL '1 second' AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION NUMBER_PLUS_DATE(n NUMERIC, d TIMESTAMP) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT DATE_PLUS(d, n) $$",
    "CREATE FUNCTION DATE_MINUS(d TIMESTAMP, n NUMERIC) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT DATE_PLUS(d, -n) $$",
    "CREATE FUNCTION DATE_DIFF(a TIMESTAMP, b TIMESTAMP) RETURNS NUMERIC "
    "LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CAST(EXTRACT(EPOCH FROM (a - b)) AS NUMERIC) / 86400 $$",
    "CREATE OPERATOR + (LEFTARG = TIMESTAMP, RIGHTARG = NUMERIC, "
    "FUNCTION = DATE_PLUS)",
    "CREATE OPERATOR + (LEFTARG = NUMERIC, RIGHTARG = TIMESTAMP, "
    "FUNCTION = NUMBER_PLUS_DATE)",
    "CREATE OPERATOR - (LEFTARG = TIMESTAMP, RIGHTARG = NUMERIC, "
    "FUNCTION = DATE_MINUS)",
    // Shadows pg_catalog's interval result: Oracle counts days.
    "CREATE OPERATOR - (LEFTARG = TIMESTAMP, RIGHTARG = TIMESTAMP, "
    "FUNCTION = DATE_DIFF)",
    // A value as Oracle writes it into a text: numbers in their shortest
    // form without a leading zero before the point, dates in the session's
    // format (DD/MM/YYYY, with the time of day when it has one).
    "CREATE FUNCTION KORVA_TEXT(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT t $$",
    "CREATE FUNCTION KORVA_TEXT(n NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT regexp_replace(CAST(trim_scale(n) AS TEXT), '^(-?)0\\.', '\\1.') $$",
    "CREATE FUNCTION KORVA_TEXT(d TIMESTAMP) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT CASE WHEN d = date_trunc('day', d) THEN to_char(d, 'DD/MM/YYYY') "
    "ELSE to_char(d, 'DD/MM/YYYY HH24:MI:SS') END $$",
    // TO_CHAR without a model.
    "CREATE FUNCTION TO_CHAR(n NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT KORVA_TEXT(n) $$",
    "CREATE FUNCTION TO_CHAR(d TIMESTAMP) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT KORVA_TEXT(d) $$",
    "CREATE FUNCTION TO_CHAR(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT t $$",
    // TO_DATE gives a DATE with its time of day, as Oracle's does.
    "CREATE FUNCTION TO_DATE(t TEXT, model TEXT) RETURNS TIMESTAMP(0) LANGUAGE sql "
    "STABLE AS $$ SELECT CAST(to_timestamp(NULLIF(t, ''), model) AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION TO_DATE(t TEXT) RETURNS TIMESTAMP(0) LANGUAGE sql STABLE AS "
    "$$ SELECT CAST(CAST(NULLIF(t, '') AS TIMESTAMP) AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION TO_DATE(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CAST(d AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION TO_NUMBER(t TEXT) RETURNS NUMERIC LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CAST(NULLIF(trim(t), '') AS NUMERIC) $$",
    "CREATE FUNCTION TO_NUMBER(n NUMERIC) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT n $$",
    // TRUNC of a date: to the day, or to the unit of a model.
    "CREATE FUNCTION TRUNC(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT CAST(date_trunc('day', d) AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION TRUNC(d TIMESTAMP, model TEXT) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(date_trunc(CASE upper(model) "
    "WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' WHEN 'YY' THEN 'year' "
    "WHEN 'MM' THEN 'month' WHEN 'MON' THEN 'month' WHEN 'MONTH' THEN 'month' "
    "WHEN 'Q' THEN 'quarter' WHEN 'DD' THEN 'day' WHEN 'DDD' THEN 'day' WHEN 'J' THEN 'day' "
    "WHEN 'HH' THEN 'hour' WHEN 'HH24' THEN 'hour' WHEN 'MI' THEN 'minute' "
    "WHEN 'IW' THEN 'week' WHEN 'CC' THEN 'century' END, d) AS TIMESTAMP(0)) $$",
    // NVL converts its second argument to the type of the first.
    "CREATE FUNCTION NVL(a ANYCOMPATIBLE, b ANYCOMPATIBLE) RETURNS ANYCOMPATIBLE "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$",
    "CREATE FUNCTION NVL2(a ANYELEMENT, b ANYCOMPATIBLE, c ANYCOMPATIBLE) "
    "RETURNS ANYCOMPATIBLE LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN a IS NULL THEN c ELSE b END $$",
    "CREATE FUNCTION INSTR(t TEXT, s TEXT) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT CAST(strpos(t, s) AS NUMERIC) $$",
    "CREATE FUNCTION ADD_MONTHS(d TIMESTAMP, n NUMERIC) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(CASE WHEN d::date = (date_trunc('month', d) + "
    "INTERVAL '1 month' - INTERVAL '1 day')::date THEN date_trunc('month', d + "
    "trunc(n) * INTERVAL '1 month') + INTERVAL '1 month' - INTERVAL '1 day' + "
    "(d - date_trunc('day', d)) ELSE d + trunc(n) * INTERVAL '1 month' END AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION LAST_DAY(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT CAST(date_trunc('month', d) + INTERVAL '1 month' - INTERVAL '1 day' "
    "+ (d - date_trunc('day', d)) AS TIMESTAMP(0)) $$",
    // The one-row table of Oracle.
    "CREATE TABLE DUAL (DUMMY VARCHAR(1))",
    "INSERT INTO DUAL VALUES ('X')",
    "CREATE TABLE KORVA_SETTINGS (KEY VARCHAR(100) PRIMARY KEY, VALUE VARCHAR(4000))",
};

// || with Oracle's null rule (null is the empty text) for every pair of
// value types a statement can join.
QStringList concatFunctions() {
    QStringList list;
    const char* const types[] = {"TEXT", "NUMERIC", "TIMESTAMP"};
    for (const char* a : types)
        for (const char* b : types)
            list << QStringLiteral(
                        "CREATE FUNCTION KORVA_CONCAT(a %1, b %2) RETURNS TEXT "
                        "LANGUAGE sql IMMUTABLE AS $$ SELECT NULLIF(COALESCE("
                        "KORVA_TEXT(a), '') || COALESCE(KORVA_TEXT(b), "
                        "''), '') $$")
                        .arg(QLatin1String(a), QLatin1String(b));
    return list;
}

}  // namespace

QStringList oracleObjectStatements() {
    QStringList list;
    for (const char* s : oracleObjects) list << QString::fromUtf8(s);
    list << concatFunctions();
    for (const QString& schema : serverSchemas()) list << QStringLiteral("CREATE SCHEMA ") + schema;
    return list;
}

const QStringList& serverSchemas() {
    static const QStringList schemas{"KORVA",     "KORVA_PEC", "KORVA_FIS",
                                     "KORVA_FIN", "KORVA_MAT", "KORVA_VEN"};
    return schemas;
}

}  // namespace db::postgres
