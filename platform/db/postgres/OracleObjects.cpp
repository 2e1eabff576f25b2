// The server side of the Oracle dialect on PostgreSQL: what `korva-db create`
// puts in schema PUBLIC, which every session searches before pg_catalog, so
// that these functions and operators win over the built-in ones of the same
// argument types. NUMBER arithmetic, null ordering, binary LIKE and typed dates
// are the server's own; this adds what Oracle has and PostgreSQL has not, or
// has with another meaning.

#include "platform/db/postgres/Postgres_p.h"

namespace db::postgres {

namespace {

using namespace Qt::Literals::StringLiterals;

// Each entry is one statement.
const char* const oracleObjects[] = {
    // A date that arithmetic makes lies between years 1 and 9999, as on
    // Oracle (which has BC dates, but the storage and the client have none).
    "CREATE FUNCTION KORVA_DATE_IN_RANGE(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE plpgsql "
    "IMMUTABLE AS $$ DECLARE r TIMESTAMP(0) := d; BEGIN "
    "IF r >= TIMESTAMP '10000-01-01' THEN RAISE EXCEPTION '%', "
    "'ORA-01841: (full) year must be between -4713 and +9999, and not be 0'; END IF; "
    "IF r < TIMESTAMP '0001-01-01' THEN RAISE EXCEPTION '%', "
    "'Datas antes do ano 1 não são suportadas'; END IF; RETURN r; END $$",
    // Oracle's date arithmetic: days and fractions of days, to the second.
    "CREATE FUNCTION DATE_PLUS(d TIMESTAMP, n NUMERIC) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT KORVA_DATE_IN_RANGE(d + round(n * 86400) * INTERVAL '1 second') $$",
    "CREATE FUNCTION NUMBER_PLUS_DATE(n NUMERIC, d TIMESTAMP) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT DATE_PLUS(d, n) $$",
    "CREATE FUNCTION DATE_MINUS(d TIMESTAMP, n NUMERIC) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT DATE_PLUS(d, -n) $$",
    "CREATE FUNCTION DATE_DIFF(a TIMESTAMP, b TIMESTAMP) RETURNS NUMERIC "
    "LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT (EXTRACT(EPOCH FROM a) - EXTRACT(EPOCH FROM b)) / 86400 $$",
    "CREATE OPERATOR + (LEFTARG = TIMESTAMP, RIGHTARG = NUMERIC, "
    "FUNCTION = DATE_PLUS)",
    "CREATE OPERATOR + (LEFTARG = NUMERIC, RIGHTARG = TIMESTAMP, "
    "FUNCTION = NUMBER_PLUS_DATE)",
    "CREATE OPERATOR - (LEFTARG = TIMESTAMP, RIGHTARG = NUMERIC, "
    "FUNCTION = DATE_MINUS)",
    // Shadows pg_catalog's interval result: Oracle counts days.
    "CREATE OPERATOR - (LEFTARG = TIMESTAMP, RIGHTARG = TIMESTAMP, "
    "FUNCTION = DATE_DIFF)",
    // What Oracle refuses of dates in arithmetic, with its words.
    "CREATE FUNCTION KORVA_DATE_PLUS_DATE(a TIMESTAMP, b TIMESTAMP) RETURNS TIMESTAMP "
    "LANGUAGE plpgsql IMMUTABLE AS "
    "$$ BEGIN RAISE EXCEPTION 'ORA-00975: date + date not allowed'; END $$",
    "CREATE OPERATOR + (LEFTARG = TIMESTAMP, RIGHTARG = TIMESTAMP, "
    "FUNCTION = KORVA_DATE_PLUS_DATE)",
    "CREATE FUNCTION KORVA_DATE_NOT_A_NUMBER(a NUMERIC, b TIMESTAMP) RETURNS NUMERIC LANGUAGE "
    "plpgsql "
    "IMMUTABLE AS $$ BEGIN RAISE EXCEPTION "
    "'ORA-00932: inconsistent datatypes: expected NUMBER got DATE'; END $$",
    "CREATE FUNCTION KORVA_DATE_NOT_A_NUMBER(a TIMESTAMP, b NUMERIC) RETURNS NUMERIC LANGUAGE "
    "plpgsql "
    "IMMUTABLE AS $$ BEGIN RAISE EXCEPTION "
    "'ORA-00932: inconsistent datatypes: expected NUMBER got DATE'; END $$",
    "CREATE FUNCTION KORVA_DATE_NOT_A_NUMBER(a TIMESTAMP, b TIMESTAMP) RETURNS NUMERIC LANGUAGE "
    "plpgsql "
    "IMMUTABLE AS $$ BEGIN RAISE EXCEPTION "
    "'ORA-00932: inconsistent datatypes: expected NUMBER got DATE'; END $$",
    "CREATE FUNCTION KORVA_DATE_NOT_A_NUMBER(b TIMESTAMP) RETURNS NUMERIC LANGUAGE plpgsql "
    "IMMUTABLE AS $$ BEGIN RAISE EXCEPTION "
    "'ORA-00932: inconsistent datatypes: expected NUMBER got DATE'; END $$",
    "CREATE OPERATOR * (LEFTARG = NUMERIC, RIGHTARG = TIMESTAMP, FUNCTION = "
    "KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR * (LEFTARG = TIMESTAMP, RIGHTARG = NUMERIC, FUNCTION = "
    "KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR * (LEFTARG = TIMESTAMP, RIGHTARG = TIMESTAMP, FUNCTION = "
    "KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR / (LEFTARG = NUMERIC, RIGHTARG = TIMESTAMP, FUNCTION = "
    "KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR / (LEFTARG = TIMESTAMP, RIGHTARG = NUMERIC, FUNCTION = "
    "KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR / (LEFTARG = TIMESTAMP, RIGHTARG = TIMESTAMP, FUNCTION = "
    "KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR - (LEFTARG = NUMERIC, RIGHTARG = TIMESTAMP, "
    "FUNCTION = KORVA_DATE_NOT_A_NUMBER)",
    "CREATE OPERATOR - (RIGHTARG = TIMESTAMP, FUNCTION = KORVA_DATE_NOT_A_NUMBER)",
    // A value as Oracle writes it into a text: numbers in their shortest
    // form without a leading zero before the point, dates in the session's
    // format, DD/MM/YYYY (the time of day does not show).
    "CREATE FUNCTION KORVA_TEXT(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT t $$",
    "CREATE FUNCTION KORVA_TEXT(n NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT regexp_replace(CAST(trim_scale(n) AS TEXT), '^(-?)0\\.', '\\1.') $$",
    "CREATE FUNCTION KORVA_TEXT(d TIMESTAMP) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT to_char(d, 'DD/MM/YYYY') $$",
    // The set of TRIM(set FROM text): one character, as Oracle takes it.
    "CREATE FUNCTION KORVA_TRIM_SET(t TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS "
    "$$ BEGIN IF length(t) <> 1 THEN RAISE EXCEPTION "
    "'ORA-30001: trim set should have only one character'; END IF; RETURN t; END $$",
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
    // With a model the text must fit it: the server's to_number would cut
    // the decimals the model has no room for, Oracle refuses the text.
    "CREATE FUNCTION TO_NUMBER(t TEXT, model TEXT) RETURNS NUMERIC LANGUAGE plpgsql IMMUTABLE "
    "AS $$ DECLARE m TEXT := upper(model); v TEXT := btrim(t); negative BOOLEAN := FALSE; "
    "i TEXT; BEGIN "
    "IF v IS NULL OR v = '' OR model IS NULL THEN RETURN NULL; END IF; "
    "IF m LIKE 'FM%' THEN m := pg_catalog.substr(m, 3); END IF; "
    "IF m LIKE 'S%' THEN m := pg_catalog.substr(m, 2); END IF; "
    "IF m LIKE '%MI' THEN m := left(m, -2); "
    "IF v LIKE '%-' THEN v := left(v, -1); negative := TRUE; END IF; END IF; "
    "m := pg_catalog.translate(m, 'DG', '.,'); "
    "IF m !~ '^[90,]*(\\.[90]*)?$' OR m !~ '[90]' THEN "
    "RAISE EXCEPTION 'ORA-01481: invalid number format model'; END IF; "
    "IF NOT negative AND v ~ '^[-+]' THEN negative := v LIKE '-%'; v := pg_catalog.substr(v, 2); "
    "END IF; "
    "i := split_part(v, '.', 1); "
    "IF v !~ '^[0-9,]*(\\.[0-9]*)?$' OR v !~ '[0-9]' "
    "OR (position(',' IN i) > 0 AND position(',' IN m) = 0) "
    "OR length(pg_catalog.replace(i, ',', '')) > length(pg_catalog.translate(split_part(m, '.', "
    "1), ',', '')) "
    "OR length(split_part(v, '.', 2)) > length(split_part(m, '.', 2)) THEN "
    "RAISE EXCEPTION 'ORA-01722: invalid number'; END IF; "
    "RETURN CASE WHEN negative THEN -1 ELSE 1 END * CAST(pg_catalog.replace(v, ',', '') AS "
    "NUMERIC); "
    "END $$",
    // The unit of a TRUNC/ROUND model of a date; 'sunday' for the week that
    // starts on Sunday. A model the server cannot follow is refused as Oracle
    // refuses an unknown one, never answered with another unit.
    "CREATE FUNCTION KORVA_DATE_UNIT(model TEXT) RETURNS TEXT LANGUAGE plpgsql IMMUTABLE AS $$ "
    "DECLARE unit TEXT := CASE upper(model) "
    "WHEN 'CC' THEN 'century' WHEN 'SCC' THEN 'century' "
    "WHEN 'SYYYY' THEN 'year' WHEN 'YYYY' THEN 'year' WHEN 'YEAR' THEN 'year' "
    "WHEN 'SYEAR' THEN 'year' WHEN 'YYY' THEN 'year' WHEN 'YY' THEN 'year' WHEN 'Y' THEN 'year' "
    "WHEN 'Q' THEN 'quarter' WHEN 'MONTH' THEN 'month' WHEN 'MON' THEN 'month' "
    "WHEN 'MM' THEN 'month' WHEN 'RM' THEN 'month' WHEN 'IW' THEN 'week' "
    "WHEN 'DDD' THEN 'day' WHEN 'DD' THEN 'day' WHEN 'J' THEN 'day' "
    "WHEN 'DAY' THEN 'sunday' WHEN 'DY' THEN 'sunday' WHEN 'D' THEN 'sunday' "
    "WHEN 'HH' THEN 'hour' WHEN 'HH12' THEN 'hour' WHEN 'HH24' THEN 'hour' "
    "WHEN 'MI' THEN 'minute' END; "
    "BEGIN IF unit IS NULL AND model IS NOT NULL THEN "
    "RAISE EXCEPTION 'ORA-01899: bad precision specifier'; END IF; RETURN unit; END $$",
    // TRUNC of a date: to the day, or to the unit of a model.
    "CREATE FUNCTION TRUNC(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT CAST(date_trunc('day', d) AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION TRUNC(d TIMESTAMP, model TEXT) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT CAST(CASE KORVA_DATE_UNIT(model) "
    "WHEN 'sunday' THEN date_trunc('day', d) - CAST(EXTRACT(DOW FROM d) AS INTEGER) * "
    "INTERVAL '1 day' ELSE date_trunc(KORVA_DATE_UNIT(model), d) END AS TIMESTAMP(0)) $$",
    // ROUND of a date: up from the middle of the unit (noon, the 16th, July);
    // the century and week models are refused rather than rounded otherwise.
    "CREATE FUNCTION ROUND(d TIMESTAMP, model TEXT) RETURNS TIMESTAMP(0) "
    "LANGUAGE plpgsql IMMUTABLE AS $$ DECLARE unit TEXT := KORVA_DATE_UNIT(model); BEGIN "
    "IF unit IN ('century', 'week', 'sunday') THEN "
    "RAISE EXCEPTION 'ORA-01899: bad precision specifier'; END IF; "
    "RETURN KORVA_DATE_IN_RANGE(CASE unit "
    "WHEN 'year' THEN date_trunc('year', d + INTERVAL '6 months') "
    "WHEN 'quarter' THEN date_trunc('quarter', d) + CASE WHEN d >= date_trunc('quarter', d) "
    "+ INTERVAL '1 month 15 days' THEN INTERVAL '3 months' ELSE INTERVAL '0' END "
    "WHEN 'month' THEN date_trunc('month', d) + CASE WHEN EXTRACT(DAY FROM d) >= 16 "
    "THEN INTERVAL '1 month' ELSE INTERVAL '0' END "
    "WHEN 'day' THEN date_trunc('day', d + INTERVAL '12 hours') "
    "WHEN 'hour' THEN date_trunc('hour', d + INTERVAL '30 minutes') "
    "WHEN 'minute' THEN date_trunc('minute', d + INTERVAL '30 seconds') END); END $$",
    "CREATE FUNCTION ROUND(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT ROUND(d, 'DD') $$",
    // NVL converts its second argument to the type of the first.
    "CREATE FUNCTION NVL(a ANYCOMPATIBLE, b ANYCOMPATIBLE) RETURNS ANYCOMPATIBLE "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT COALESCE(a, b) $$",
    "CREATE FUNCTION NVL2(a ANYELEMENT, b ANYCOMPATIBLE, c ANYCOMPATIBLE) "
    "RETURNS ANYCOMPATIBLE LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN a IS NULL THEN c ELSE b END $$",
    // A literal or a bound text first ('x', NULL, :X) has no type of its own
    // for the one above; the server takes it as a text here.
    "CREATE FUNCTION NVL2(a TEXT, b ANYCOMPATIBLE, c ANYCOMPATIBLE) "
    "RETURNS ANYCOMPATIBLE LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN a IS NULL THEN c ELSE b END $$",
    "CREATE FUNCTION INSTR(t TEXT, s TEXT) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT CAST(strpos(t, s) AS NUMERIC) $$",
    "CREATE FUNCTION ADD_MONTHS(d TIMESTAMP, n NUMERIC) RETURNS TIMESTAMP(0) "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT KORVA_DATE_IN_RANGE(CASE WHEN d::date = "
    "(date_trunc('month', d) + INTERVAL '1 month' - INTERVAL '1 day')::date THEN "
    "date_trunc('month', d + trunc(n) * INTERVAL '1 month') + INTERVAL '1 month' - "
    "INTERVAL '1 day' + (d - date_trunc('day', d)) ELSE d + trunc(n) * INTERVAL '1 month' END) "
    "$$",
    "CREATE FUNCTION LAST_DAY(d TIMESTAMP) RETURNS TIMESTAMP(0) LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT CAST(date_trunc('month', d) + INTERVAL '1 month' - INTERVAL '1 day' "
    "+ (d - date_trunc('day', d)) AS TIMESTAMP(0)) $$",
    // Whole months when the days of the month match or both are the last
    // day of their month; else the rest in days (with the time) over 31.
    "CREATE FUNCTION MONTHS_BETWEEN(a TIMESTAMP, b TIMESTAMP) RETURNS NUMERIC LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT (EXTRACT(YEAR FROM a) - EXTRACT(YEAR FROM b)) * 12 "
    "+ EXTRACT(MONTH FROM a) - EXTRACT(MONTH FROM b) + CASE WHEN EXTRACT(DAY FROM a) = "
    "EXTRACT(DAY FROM b) OR (CAST(a AS DATE) = CAST(LAST_DAY(a) AS DATE) AND "
    "CAST(b AS DATE) = CAST(LAST_DAY(b) AS DATE)) THEN 0 ELSE (EXTRACT(DAY FROM a) - "
    "EXTRACT(DAY FROM b) + (EXTRACT(EPOCH FROM CAST(a AS TIME)) - "
    "EXTRACT(EPOCH FROM CAST(b AS TIME))) / 86400) / 31 END $$",
    // LIKE of a number or a date matches the text Oracle writes for it.
    "CREATE FUNCTION KORVA_LIKE(a NUMERIC, p TEXT) RETURNS BOOLEAN LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT KORVA_TEXT(a) LIKE p $$",
    "CREATE FUNCTION KORVA_LIKE(a TIMESTAMP, p TEXT) RETURNS BOOLEAN LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT KORVA_TEXT(a) LIKE p $$",
    "CREATE FUNCTION KORVA_NOT_LIKE(a NUMERIC, p TEXT) RETURNS BOOLEAN LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT KORVA_TEXT(a) NOT LIKE p $$",
    "CREATE FUNCTION KORVA_NOT_LIKE(a TIMESTAMP, p TEXT) RETURNS BOOLEAN LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT KORVA_TEXT(a) NOT LIKE p $$",
    "CREATE OPERATOR ~~ (LEFTARG = NUMERIC, RIGHTARG = TEXT, FUNCTION = KORVA_LIKE)",
    "CREATE OPERATOR ~~ (LEFTARG = TIMESTAMP, RIGHTARG = TEXT, FUNCTION = KORVA_LIKE)",
    "CREATE OPERATOR !~~ (LEFTARG = NUMERIC, RIGHTARG = TEXT, FUNCTION = KORVA_NOT_LIKE)",
    "CREATE OPERATOR !~~ (LEFTARG = TIMESTAMP, RIGHTARG = TEXT, FUNCTION = KORVA_NOT_LIKE)",
    // NEXTVAL: one value per row however often the row names it. Each place
    // of a statement that names the sequence passes its number; a place
    // seen again in the same statement is the next row. The state is the
    // session's, one setting per sequence.
    "CREATE FUNCTION KORVA_NEXTVAL(seq TEXT, place INTEGER) RETURNS BIGINT LANGUAGE plpgsql "
    "VOLATILE AS $$ DECLARE key TEXT := 'korva.nextval_' || md5(upper(seq)); "
    "state TEXT[] := string_to_array(NULLIF(current_setting(key, true), ''), ' '); "
    "stamp TEXT := CAST(EXTRACT(EPOCH FROM statement_timestamp()) AS TEXT); value BIGINT; "
    "BEGIN IF state[1] = stamp AND NOT CAST(place AS TEXT) = ANY(state[3:]) THEN "
    "PERFORM set_config(key, array_to_string(state || CAST(place AS TEXT), ' '), false); "
    "RETURN CAST(state[2] AS BIGINT); END IF; "
    "IF to_regclass(seq) IS NULL THEN "
    "RAISE EXCEPTION 'ORA-02289: sequence does not exist'; END IF; "
    "value := nextval(CAST(seq AS REGCLASS)); "
    "PERFORM set_config(key, stamp || ' ' || value || ' ' || place, false); "
    "RETURN value; END $$",
    // CAST(x AS VARCHAR2(n)): the text Oracle writes for x, refused when longer.
    "CREATE FUNCTION KORVA_CAST_TEXT(t TEXT, n INTEGER) RETURNS TEXT LANGUAGE plpgsql "
    "IMMUTABLE AS $$ BEGIN IF length(t) > n THEN "
    "RAISE EXCEPTION 'ORA-25137: Data value out of range'; END IF; RETURN t; END $$",
    "CREATE FUNCTION KORVA_CAST_TEXT(v NUMERIC, n INTEGER) RETURNS TEXT LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT KORVA_CAST_TEXT(KORVA_TEXT(v), n) $$",
    "CREATE FUNCTION KORVA_CAST_TEXT(v TIMESTAMP, n INTEGER) RETURNS TEXT LANGUAGE sql "
    "IMMUTABLE AS $$ SELECT KORVA_CAST_TEXT(KORVA_TEXT(v), n) $$",
    // Upper and lower case of every letter, not only of the unaccented ones
    // (the database's own collation may be C): ICU's rules.
    "CREATE FUNCTION UPPER(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT pg_catalog.upper(t COLLATE \"und-x-icu\") $$",
    "CREATE FUNCTION LOWER(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT pg_catalog.lower(t COLLATE \"und-x-icu\") $$",
    "CREATE FUNCTION INITCAP(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT pg_catalog.initcap(t COLLATE \"und-x-icu\") $$",
    // TO_CHAR(date, model) with the model as ServerModels.cpp writes it:
    // each mark \1list:number\2 becomes that name of the list (list 0: the
    // number in five digits).
    "CREATE FUNCTION KORVA_DATE_TEXT(d TIMESTAMP, model TEXT, names TEXT[]) RETURNS TEXT "
    "LANGUAGE plpgsql IMMUTABLE AS $$ DECLARE t TEXT := to_char(d, model); m TEXT[]; "
    "BEGIN LOOP m := regexp_match(t, '\\x01(\\d+):(\\d+)\\x02'); EXIT WHEN m IS NULL; "
    "t := regexp_replace(t, '\\x01\\d+:\\d+\\x02', CASE WHEN m[1] = '0' THEN "
    "lpad(m[2], 5, '0') ELSE split_part(names[CAST(m[1] AS INTEGER)], '|', "
    "CAST(m[2] AS INTEGER)) END); END LOOP; RETURN t; END $$",
    // TO_CHAR(number, model): a number too wide for the model is all '#'.
    "CREATE FUNCTION KORVA_TO_CHAR_NUMBER(n NUMERIC, model TEXT, width INTEGER) RETURNS TEXT "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN strpos(to_char(n, model), '#') > 0 THEN "
    "repeat('#', width) ELSE to_char(n, model) END $$",
    // TO_DATE(text, model) of a column, the model as ServerModels.cpp writes
    // it: a year of fewer digits in this century (RR: the nearest century),
    // a missing year this year, a missing month this month.
    "CREATE FUNCTION KORVA_TO_DATE(t TEXT, model TEXT, year_rule TEXT, has_year BOOLEAN, "
    "has_month BOOLEAN) RETURNS TIMESTAMP(0) LANGUAGE plpgsql STABLE AS $$ DECLARE "
    "d TIMESTAMP := CAST(to_timestamp(NULLIF(trim(t), ''), model) AS TIMESTAMP); "
    "now_year INTEGER := CAST(EXTRACT(YEAR FROM statement_timestamp()) AS INTEGER); "
    "y INTEGER; m INTEGER; v INTEGER; century INTEGER := now_year / 100 * 100; "
    "BEGIN IF d IS NULL THEN RETURN NULL; END IF; "
    "y := CAST(EXTRACT(YEAR FROM d) AS INTEGER); m := CAST(EXTRACT(MONTH FROM d) AS INTEGER); "
    "IF NOT has_year THEN y := now_year; "
    "ELSIF year_rule = 'RR' AND y < 100 THEN v := y; "
    "y := CASE WHEN now_year % 100 < 50 THEN CASE WHEN v < 50 THEN century + v "
    "ELSE century - 100 + v END ELSE CASE WHEN v < 50 THEN century + 100 + v "
    "ELSE century + v END END; "
    "ELSIF year_rule LIKE 'Y_' THEN v := CAST(power(10, CAST(substr(year_rule, 2) AS INTEGER)) "
    "AS INTEGER); y := now_year / v * v + y % v; END IF; "
    "IF NOT has_month THEN m := CAST(EXTRACT(MONTH FROM statement_timestamp()) AS INTEGER); "
    "END IF; RETURN make_timestamp(y, m, CAST(EXTRACT(DAY FROM d) AS INTEGER), "
    "CAST(EXTRACT(HOUR FROM d) AS INTEGER), CAST(EXTRACT(MINUTE FROM d) AS INTEGER), "
    "EXTRACT(SECOND FROM d)); END $$",
    // Oracle's text functions: positions and lengths of any number type
    // (truncated), an empty result is null.
    "CREATE FUNCTION SUBSTR(t TEXT, p NUMERIC, n NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(CASE WHEN trunc(n) < 1 OR -trunc(p) > length(t) THEN NULL "
    "ELSE pg_catalog.substr(t, CAST(CASE WHEN trunc(p) = 0 THEN 1 WHEN p < 0 "
    "THEN length(t) + trunc(p) + 1 ELSE trunc(p) END AS INTEGER), CAST(trunc(n) AS INTEGER)) "
    "END, '') $$",
    "CREATE FUNCTION SUBSTR(t TEXT, p NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT SUBSTR(t, p, length(t) + 1) $$",
    "CREATE FUNCTION SUBSTR(t TEXT, p INTEGER, n INTEGER) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT SUBSTR(t, CAST(p AS NUMERIC), CAST(n AS NUMERIC)) $$",
    "CREATE FUNCTION SUBSTR(t TEXT, p INTEGER) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT SUBSTR(t, CAST(p AS NUMERIC)) $$",
    "CREATE FUNCTION RPAD(t TEXT, n NUMERIC, f TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.rpad(t, CAST(trunc(n) AS INTEGER), f), '') $$",
    "CREATE FUNCTION RPAD(t TEXT, n NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT RPAD(t, n, ' ') $$",
    "CREATE FUNCTION RPAD(t TEXT, n INTEGER, f TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT RPAD(t, CAST(n AS NUMERIC), f) $$",
    "CREATE FUNCTION RPAD(t TEXT, n INTEGER) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT RPAD(t, CAST(n AS NUMERIC), ' ') $$",
    "CREATE FUNCTION LPAD(t TEXT, n NUMERIC, f TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.lpad(t, CAST(trunc(n) AS INTEGER), f), '') $$",
    "CREATE FUNCTION LPAD(t TEXT, n NUMERIC) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT LPAD(t, n, ' ') $$",
    "CREATE FUNCTION LPAD(t TEXT, n INTEGER, f TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT LPAD(t, CAST(n AS NUMERIC), f) $$",
    "CREATE FUNCTION LPAD(t TEXT, n INTEGER) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT LPAD(t, CAST(n AS NUMERIC), ' ') $$",
    "CREATE FUNCTION LTRIM(t TEXT, s TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.ltrim(t, s), '') $$",
    "CREATE FUNCTION LTRIM(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.ltrim(t), '') $$",
    "CREATE FUNCTION RTRIM(t TEXT, s TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.rtrim(t, s), '') $$",
    "CREATE FUNCTION RTRIM(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.rtrim(t), '') $$",
    "CREATE FUNCTION REPLACE(t TEXT, s TEXT, r TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(CASE WHEN s IS NULL THEN t "
    "ELSE pg_catalog.replace(t, s, COALESCE(r, '')) END, '') $$",
    "CREATE FUNCTION REPLACE(t TEXT, s TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT REPLACE(t, s, NULL) $$",
    "CREATE FUNCTION TRANSLATE(t TEXT, f TEXT, r TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT NULLIF(pg_catalog.translate(t, f, r), '') $$",
    // INSTR from a position (from the end when negative), the n-th time.
    "CREATE FUNCTION INSTR(t TEXT, s TEXT, p NUMERIC, n NUMERIC) RETURNS NUMERIC "
    "LANGUAGE plpgsql IMMUTABLE AS $$ DECLARE at INTEGER; found INTEGER := 0; "
    "step INTEGER := CASE WHEN p < 0 THEN -1 ELSE 1 END; BEGIN "
    "IF t IS NULL OR s IS NULL OR p IS NULL OR n IS NULL THEN RETURN NULL; END IF; "
    "IF trunc(n) < 1 THEN RAISE EXCEPTION 'ORA-01428: argument ''%'' is out of range', "
    "KORVA_TEXT(trunc(n)); END IF; "
    "IF p = 0 THEN RETURN 0; END IF; "
    "at := CAST(CASE WHEN p < 0 THEN length(t) + trunc(p) + 1 ELSE trunc(p) END AS INTEGER); "
    "WHILE at >= 1 AND at <= length(t) LOOP "
    "IF pg_catalog.substr(t, at, length(s)) = s THEN found := found + 1; "
    "IF found = n THEN RETURN at; END IF; END IF; at := at + step; END LOOP; "
    "RETURN 0; END $$",
    "CREATE FUNCTION INSTR(t TEXT, s TEXT, p NUMERIC) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT INSTR(t, s, p, 1) $$",
    // MOD(a, 0) is a, as on Oracle.
    "CREATE FUNCTION MOD(a NUMERIC, b NUMERIC) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT CASE WHEN b = 0 THEN a ELSE pg_catalog.mod(a, b) END $$",
    "CREATE FUNCTION MOD(a INTEGER, b INTEGER) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT MOD(CAST(a AS NUMERIC), CAST(b AS NUMERIC)) $$",
    "CREATE FUNCTION MOD(a BIGINT, b BIGINT) RETURNS NUMERIC LANGUAGE sql IMMUTABLE "
    "AS $$ SELECT MOD(CAST(a AS NUMERIC), CAST(b AS NUMERIC)) $$",
    // GREATEST and LEAST are null when any argument is (the server's skip nulls).
    "CREATE FUNCTION KORVA_GREATEST(VARIADIC v ANYCOMPATIBLEARRAY) RETURNS ANYCOMPATIBLE "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN array_position(v, NULL) IS NULL THEN "
    "(SELECT max(x) FROM unnest(v) x) END $$",
    "CREATE FUNCTION KORVA_LEAST(VARIADIC v ANYCOMPATIBLEARRAY) RETURNS ANYCOMPATIBLE "
    "LANGUAGE sql IMMUTABLE AS $$ SELECT CASE WHEN array_position(v, NULL) IS NULL THEN "
    "(SELECT min(x) FROM unnest(v) x) END $$",
    // The pattern of LIKE ... ESCAPE e, refused as Oracle refuses it.
    "CREATE FUNCTION KORVA_LIKE_PATTERN(p TEXT, e TEXT) RETURNS TEXT LANGUAGE plpgsql "
    "IMMUTABLE AS $$ DECLARE k INTEGER := 1; BEGIN "
    "IF length(e) <> 1 THEN RAISE EXCEPTION "
    "'ORA-01425: escape character must be character string of length 1'; END IF; "
    "WHILE k <= length(p) LOOP IF pg_catalog.substr(p, k, 1) = e THEN "
    "IF k = length(p) OR pg_catalog.substr(p, k + 1, 1) NOT IN ('%', '_', e) THEN "
    "RAISE EXCEPTION 'ORA-01424: missing or illegal character following the escape "
    "character'; END IF; k := k + 1; END IF; k := k + 1; END LOOP; RETURN p; END $$",
    // The one-row table of Oracle.
    "CREATE TABLE DUAL (DUMMY VARCHAR(1))",
    "INSERT INTO DUAL VALUES ('X')",
    "CREATE TABLE KORVA_SETTINGS (KEY VARCHAR(100) PRIMARY KEY, VALUE VARCHAR(4000))",
    // SYSDATE: the statement's clock, to the second, read once per statement,
    // moved by the session's offset in days, else by the setting
    // 'clock_offset_days' (as on the embedded backend).
    "CREATE FUNCTION KORVA_SYSDATE(offset_days NUMERIC) RETURNS TIMESTAMP(0) LANGUAGE sql "
    "STABLE AS $$ SELECT CAST(date_trunc('second', statement_timestamp()) + "
    "round(COALESCE(offset_days, (SELECT CAST(VALUE AS NUMERIC) FROM KORVA_SETTINGS WHERE "
    "KEY = 'clock_offset_days'), 0) * 86400) * INTERVAL '1 second' AS TIMESTAMP(0)) $$",
    "CREATE FUNCTION KORVA_SYSDATE() RETURNS TIMESTAMP(0) LANGUAGE sql STABLE AS "
    "$$ SELECT KORVA_SYSDATE(NULL) $$",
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

// A text compared with a number is read as a number (ORA-01722 when it is
// none), as on Oracle; the server has no such comparison of its own.
QStringList textNumberComparisons() {
    static const std::pair<const char*, const char*> operators[] = {
        {"=", "EQ"}, {"<>", "NE"}, {"<", "LT"}, {">", "GT"}, {"<=", "LE"}, {">=", "GE"}};
    QStringList list;
    for (const auto& [op, name] : operators) {
        for (const bool textFirst : {true, false}) {
            const QString function =
                QStringLiteral("KORVA_%1_%2").arg(textFirst ? u"TEXT"_s : u"NUMBER"_s, name);
            list << QStringLiteral(
                        "CREATE FUNCTION %1(a %2, b %3) RETURNS BOOLEAN LANGUAGE sql "
                        "IMMUTABLE AS $$ SELECT %4 %5 %6 $$")
                        .arg(function, textFirst ? u"TEXT"_s : u"NUMERIC"_s,
                             textFirst ? u"NUMERIC"_s : u"TEXT"_s,
                             textFirst ? u"TO_NUMBER(a)"_s : u"a"_s, QLatin1String(op),
                             textFirst ? u"b"_s : u"TO_NUMBER(b)"_s);
            list << QStringLiteral(
                        "CREATE OPERATOR %1 (LEFTARG = %2, RIGHTARG = %3, "
                        "FUNCTION = %4)")
                        .arg(QLatin1String(op), textFirst ? u"TEXT"_s : u"NUMERIC"_s,
                             textFirst ? u"NUMERIC"_s : u"TEXT"_s, function);
        }
    }
    return list;
}

}  // namespace

QStringList oracleObjectStatements() {
    QStringList list;
    for (const char* s : oracleObjects) list << QString::fromUtf8(s);
    list << concatFunctions();
    list << textNumberComparisons();
    for (const QString& schema : serverSchemas()) list << QStringLiteral("CREATE SCHEMA ") + schema;
    return list;
}

const QStringList& serverSchemas() {
    static const QStringList schemas{"KORVA",     "KORVA_PEC", "KORVA_FIS",
                                     "KORVA_FIN", "KORVA_MAT", "KORVA_VEN"};
    return schemas;
}

}  // namespace db::postgres
