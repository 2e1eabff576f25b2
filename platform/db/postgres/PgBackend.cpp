#include "platform/db/postgres/Postgres_p.h"

#include "platform/db/Catalog.h"
#include "platform/db/dialect/ServerModels.h"
#include "platform/db/dialect/BlockStatement.h"

#include <QRegularExpression>
#include <cmath>
#include <optional>

namespace db::postgres {

namespace {

// Type identifiers of pg_type that the backend reads and binds.
enum Oid : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    NameOid = 19,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    UnknownOid = 705,
    BpcharOid = 1042,
    VarcharOid = 1043,
    DateOid = 1082,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
};

// Oracle's code for a failure the server reports under a state of its own,
// so that the code a caller looks for is the same on both backends.
const char* oracleCodeOf(const char* state) {
    if (!state) return nullptr;
    if (qstrcmp(state, "22012") == 0) return "ORA-01476: ";  // division by zero
    if (qstrcmp(state, "21000") == 0) return "ORA-01427: ";  // a second row of a scalar subquery
    // A text that is no number, or no date, where one is wanted.
    if (qstrcmp(state, "22P02") == 0) return "ORA-01722: ";
    if (qstrcmp(state, "22007") == 0) return "ORA-01861: ";
    // A value too large for its column, a text too long, a value of another type.
    if (qstrcmp(state, "22003") == 0) return "ORA-01438: ";
    if (qstrcmp(state, "22001") == 0) return "ORA-12899: ";
    if (qstrcmp(state, "42804") == 0) return "ORA-00932: ";
    // A column neither grouped nor aggregated.
    if (qstrcmp(state, "42803") == 0) return "ORA-00979: ";
    // A logarithm, square root or power with no real answer.
    if (qstrcmp(state, "2201E") == 0 || qstrcmp(state, "2201F") == 0) return "ORA-01428: ";
    return nullptr;
}

// The text of a failed result in the server's words: its message, with the
// detail line when there is one (the key of a duplicate, for instance).
QString errorText(PGconn* conn, const PGresult* result) {
    const char* primary = result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    // libpq's own words for a lost connection ("no connection to the
    // server") do not say that the server is gone.
    if (PQstatus(conn) == CONNECTION_BAD)
        return QStringLiteral(
                   "A conexão com o servidor foi perdida (o servidor parou ou a rede "
                   "caiu); o que não foi gravado antes se perdeu. Abra a janela de novo. "
                   "(%1)")
            .arg(QString::fromUtf8(primary ? primary : PQerrorMessage(conn)).trimmed());
    if (!primary) return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString text = QString::fromUtf8(primary);
    const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
    // Set operators between values of two types: Oracle has a code of its own.
    static const QRegularExpression setTypes(QStringLiteral("^(UNION|INTERSECT|EXCEPT) types "));
    if (qstrcmp(state, "42804") == 0 && setTypes.match(text).hasMatch())
        text.prepend(QLatin1String("ORA-01790: "));
    else if (const char* code = oracleCodeOf(state))
        text.prepend(QLatin1String(code));
    if (const char* detail = PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL))
        text += u'\n' + QString::fromUtf8(detail);
    return text;
}

bool failed(const PGresult* r) {
    const ExecStatusType s = PQresultStatus(r);
    return s != PGRES_COMMAND_OK && s != PGRES_TUPLES_OK && s != PGRES_EMPTY_QUERY;
}

struct ResultDeleter {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

const char* const kStatementSavepoint = "SAVEPOINT korva_statement";
const char* const kBackToStatementSavepoint = "ROLLBACK TO SAVEPOINT korva_statement";
const char* const kReleaseStatementSavepoint = "RELEASE SAVEPOINT korva_statement";

// Server text after the commands held back (PgBackend::takeHeldCommands),
// all sent as one.
QByteArray withHeld(QByteArrayList held, const QByteArray& sql) {
    held.append(sql);
    return held.join("; ");
}

// The first word of a statement, upper case ("SELECT", "CREATE", ...).
QString headWord(const QString& sql) {
    qsizetype i = 0;
    while (i < sql.size() && (sql[i].isSpace() || sql[i] == u'(')) ++i;
    qsizetype end = i;
    while (end < sql.size() && sql[end].isLetter()) ++end;
    return sql.mid(i, end - i).toUpper();
}

// Statements after which the server's statements prepared on this
// connection may describe rows that are no longer there.
bool changesSchema(const QString& head) {
    return head == u"CREATE" || head == u"DROP" || head == u"ALTER" || head == u"TRUNCATE";
}

// Commands sent together and answered together: one round trip for all of
// them (libpq's pipeline mode). Each command's answer is in results() at
// the index its sending returned; after a failed one the server skips the
// rest (PGRES_PIPELINE_ABORTED) up to the end of the pipeline.
class Pipeline {
public:
    explicit Pipeline(PGconn* conn) : conn_(conn), entered_(PQenterPipelineMode(conn) == 1) {}
    ~Pipeline() {
        if (entered_) PQexitPipelineMode(conn_);
    }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    int query(const char* sql, int count = 0, const unsigned* types = nullptr,
              const char* const* values = nullptr) {
        if (entered_) PQsendQueryParams(conn_, sql, count, types, values, nullptr, nullptr, 0);
        return sent_++;
    }
    int prepare(const QByteArray& name, const char* sql, int count, const unsigned* types) {
        if (entered_) PQsendPrepare(conn_, name.constData(), sql, count, types);
        return sent_++;
    }
    int runPrepared(const QByteArray& name, int count, const char* const* values) {
        if (entered_)
            PQsendQueryPrepared(conn_, name.constData(), count, values, nullptr, nullptr, 0);
        return sent_++;
    }

    // Sends the pipeline and collects its answers; a command left without
    // one (the connection lost) has none, which reads as a failure with
    // libpq's words.
    std::vector<Result> results() {
        std::vector<Result> out;
        if (!entered_ || PQpipelineSync(conn_) != 1) return out;
        for (int ends = 0;;) {
            PGresult* r = PQgetResult(conn_);
            if (!r) {
                // Each command's answers end with a null; more nulls than
                // commands mean that the end of the pipeline will not come.
                if (PQstatus(conn_) != CONNECTION_OK || ++ends > 2 * sent_ + 1) break;
                continue;
            }
            if (PQresultStatus(r) == PGRES_PIPELINE_SYNC) {
                PQclear(r);
                break;
            }
            out.emplace_back(r);
        }
        PQexitPipelineMode(conn_);
        entered_ = false;
        return out;
    }

private:
    PGconn* conn_;
    bool entered_;
    int sent_ = 0;
};

QString numberText(double d) {
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

// One bound value in the text form the server reads, with its type; a
// text keeps no type so that the server reads it as the type its place
// needs, as Oracle converts a text beside a number or a date.
struct Bound {
    std::optional<QByteArray> text;
    unsigned type = UnknownOid;
};

Bound boundValue(const Value& value, ParamType type) {
    Bound b;
    const int id = value.metaType().id();
    const bool isDate = id == QMetaType::QDate || id == QMetaType::QDateTime;
    // A blank date (an empty date box) is null, as on the embedded backend.
    const bool blankDate = (id == QMetaType::QDate && !value.toDate().isValid()) ||
                           (id == QMetaType::QDateTime && !value.toDateTime().isValid());
    if (isNull(value) || blankDate) {
        // A null of a typed parameter keeps its type, so that the server
        // can place it anywhere (":X IS NULL OR COL = :X").
        if (type == ParamType::Float || type == ParamType::Integer) b.type = NumericOid;
        if (type == ParamType::Date || type == ParamType::DateTime) b.type = TimestampOid;
        return b;
    }
    switch (type) {
        case ParamType::Float:
        case ParamType::Integer: {
            bool ok = false;
            const double d = value.toDouble(&ok);
            b.type = NumericOid;
            if (!ok && id == QMetaType::QString && value.toString().trimmed().isEmpty()) return b;
            b.text = ok ? numberText(type == ParamType::Integer ? std::round(d) : d).toUtf8()
                        : value.toString().toUtf8();
            return b;
        }
        case ParamType::Date:
            if (isDate) {
                b.type = TimestampOid;
                b.text = dayStorageTextOf(value).toLatin1();
                return b;
            }
            break;
        case ParamType::DateTime:
            if (isDate) {
                b.type = TimestampOid;
                b.text = storageTextOf(value).toLatin1();
                return b;
            }
            break;
        case ParamType::Blob:
            b.type = ByteaOid;
            b.text = "\\x" + value.toByteArray().toHex();
            return b;
        default:
            break;
    }
    if (isNumberType(id)) {
        b.type = NumericOid;
        b.text = numberText(value.toDouble()).toUtf8();
    } else if (id == QMetaType::Bool) {
        b.type = NumericOid;
        b.text = value.toBool() ? "1" : "0";
    } else if (isDate) {
        b.type = TimestampOid;
        b.text = storageTextOf(value).toLatin1();
    } else if (id == QMetaType::QByteArray) {
        b.type = ByteaOid;
        b.text = "\\x" + value.toByteArray().toHex();
    } else {
        const QString s = value.toString();
        if (!s.isEmpty()) b.text = s.toUtf8();  // Oracle: the empty text is null
    }
    return b;
}

// Unquoted names come back lower case from the server; Oracle reports them
// upper case. A name written in quotes with capitals keeps its spelling.
QString columnName(const char* raw) {
    const QString name = QString::fromUtf8(raw);
    return name == name.toLower() ? name.toUpper() : name;
}

ColumnInfo columnInfo(const PGresult* r, int c) {
    ColumnInfo info;
    info.name = columnName(PQfname(r, c));
    info.kindKnown = true;
    switch (PQftype(r, c)) {
        case NumericOid:
        case Int2Oid:
        case Int4Oid:
        case Int8Oid:
        case Float4Oid:
        case Float8Oid:
        case OidOid:
        case BoolOid:
            info.kind = FieldKind::Float;
            break;
        case TimestampOid:
        case TimestamptzOid:
        case DateOid:
            info.kind = FieldKind::DateTime;
            break;
        case VarcharOid:
        case BpcharOid:
            info.kind = FieldKind::String;
            info.size = PQfmod(r, c) > 4 ? PQfmod(r, c) - 4 : 0;
            break;
        case ByteaOid:
            info.kind = FieldKind::Blob;
            break;
        case TextOid:
            // A CLOB column is a memo; a computed text is whatever it holds.
            if (PQftable(r, c) != 0) {
                info.kind = FieldKind::Memo;
                break;
            }
            [[fallthrough]];
        default:
            info.kindKnown = false;
            break;
    }
    return info;
}

QDateTime parseTimestamp(const char* text, int length) {
    // 'YYYY-MM-DD HH:MM:SS[.fff][+zz]' or 'YYYY-MM-DD'.
    QString s = QString::fromLatin1(text, std::min(length, 19));
    if (s.size() == 10) s += QLatin1String(" 00:00:00");
    return fromStorageText(s);
}

class PgStatement : public Statement {
public:
    PgStatement(PgBackend& backend, dialect::Translation tr)
        : backend_(backend), tr_(std::move(tr)), bound_(tr_.paramNames.size()) {
        for (int i = 0; i < tr_.paramNames.size(); ++i) {
            if (tr_.paramNames[i].startsWith(u'#')) continue;
            visible_ << tr_.paramNames[i];
            visibleIndex_ << i;
        }
        const QString head = headWord(tr_.sql);
        returnsRows_ = head == u"SELECT" || head == u"WITH" || head == u"VALUES";
        // Queries and row changes are what a package runs again and again;
        // anything else runs as an unnamed statement, parsed each time.
        preparable_ = returnsRows_ || head == u"INSERT" || head == u"UPDATE" || head == u"DELETE";
        changesSchema_ = changesSchema(head);
        sql_ = tr_.sql.toUtf8();
    }

    const QStringList& paramNames() const override { return visible_; }

    void bind(int index, const Value& value, ParamType type) override {
        if (index < 0 || index >= visible_.size())
            throw Error(QStringLiteral("Parâmetro fora da lista: %1").arg(index));
        if (executed_) reset();
        values_.resize(bound_.size());
        values_[visibleIndex_[index]] = value;
        bound_[visibleIndex_[index]] = boundValue(value, type);
    }

    bool next() override {
        if (!executed_) execute();
        if (!result_ || row_ + 1 >= PQntuples(result_.get())) {
            row_ = result_ ? PQntuples(result_.get()) : 0;
            return false;
        }
        ++row_;
        return true;
    }

    // The server describes a result when it runs the statement; a query is
    // run as soon as its columns are asked for (its parameters are bound by
    // then), any other statement has none.
    int columnCount() const override {
        if (!described_ && returnsRows_) const_cast<PgStatement*>(this)->execute();
        return int(columns_.size());
    }
    const ColumnInfo& column(int index) const override {
        if (!described_ && returnsRows_) const_cast<PgStatement*>(this)->execute();
        return columns_.at(index);
    }

    Value value(int index) const override {
        if (index < 0 || index >= int(columns_.size()))
            throw Error(QStringLiteral("Coluna fora do resultado: %1").arg(index));
        PGresult* r = result_.get();
        if (!r || row_ < 0 || row_ >= PQntuples(r) || PQgetisnull(r, row_, index)) return {};
        const char* text = PQgetvalue(r, row_, index);
        const int length = PQgetlength(r, row_, index);
        switch (PQftype(r, index)) {
            case NumericOid:
            case Int2Oid:
            case Int4Oid:
            case Int8Oid:
            case Float4Oid:
            case Float8Oid:
            case OidOid:
                return QByteArray::fromRawData(text, length).toDouble();
            case BoolOid:
                return text[0] == 't' ? 1.0 : 0.0;
            case TimestampOid:
            case TimestamptzOid:
            case DateOid:
                return parseTimestamp(text, length);
            case ByteaOid: {
                size_t n = 0;
                unsigned char* raw =
                    PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &n);
                QByteArray bytes(reinterpret_cast<const char*>(raw), qsizetype(n));
                PQfreemem(raw);
                return bytes;
            }
            default:
                return QString::fromUtf8(text, length);
        }
    }

    int rowsAffected() const override { return rowsAffected_; }

    void reset() override {
        executed_ = false;
        result_.reset();
        row_ = -1;
        rowsAffected_ = 0;
    }

private:
    // The catalog's functions named in the statement run here, on the
    // client, with the values bound for their arguments.
    void runClientCalls() {
        values_.resize(bound_.size());
        for (const dialect::ClientCall& call : tr_.clientCalls) {
            if (call.function.isEmpty()) {
                bound_[call.param] = boundValue(backend_.connection().sessionValue(call.sessionKey),
                                                ParamType::Unknown);
                continue;
            }
            QVariantList args;
            for (const auto& a : call.args) args << (a.param >= 0 ? values_[a.param] : a.literal);
            if (call.function == QLatin1String(dialect::clientToDate)) {
                bound_[call.param] = boundValue(dialect::toDateOnClient(args), ParamType::DateTime);
                continue;
            }
            const Catalog::FunctionEntry* f = Catalog::instance().function(call.function);
            if (!f) throw Error(QStringLiteral("Função desconhecida: %1").arg(call.function));
            if (call.args.size() < f->minArgs || call.args.size() > f->maxArgs)
                throw Error(QStringLiteral("PLS-00306: wrong number or types of arguments in "
                                           "call to '%1'")
                                .arg(call.function));
            bound_[call.param] =
                boundValue(f->body(backend_.connection(), args), ParamType::Unknown);
        }
    }

    // The types the parameters are sent with: a text has none, or is a
    // text once the server has said that its place fixes no type.
    std::vector<unsigned> typesSent(bool unknownAsText) const {
        std::vector<unsigned> types(bound_.size());
        for (size_t i = 0; i < bound_.size(); ++i)
            types[i] =
                bound_[i].type == UnknownOid && unknownAsText ? unsigned(TextOid) : bound_[i].type;
        return types;
    }

    // What names the server statement of this text sent with these types.
    QByteArray preparedKey(const std::vector<unsigned>& types) const {
        QByteArray key = sql_;
        key.append('\0');
        key.append(reinterpret_cast<const char*>(types.data()),
                   qsizetype(types.size() * sizeof(unsigned)));
        return key;
    }

    // One try of the statement and what the server answered.
    struct Try {
        Result result;       // the statement's (or its preparation's) answer
        Result guardError;   // the savepoint's own failure, if it failed
        QByteArray name;     // the server statement run, when a named one
        bool stale = false;  // a statement prepared earlier whose rows have changed shape
    };

    // Inside a transaction the statement goes between its savepoint and the
    // savepoint's release (after a failed try: rolled back to the savepoint
    // instead of opening it), and a statement prepared the first time goes
    // after the savepoint too, since a failed preparation also aborts the
    // transaction. The transaction's commands held back go first. All of it
    // is one round trip.
    Try attempt(bool guarded, bool again, bool unknownAsText) {
        const std::vector<unsigned> types = typesSent(unknownAsText);
        std::vector<const char*> values(bound_.size());
        for (size_t i = 0; i < bound_.size(); ++i)
            values[i] = bound_[i].text ? bound_[i].text->constData() : nullptr;
        const int count = int(bound_.size());
        Try t;
        if (!guarded && !preparable_) {
            t.result.reset(PQexecParams(backend_.handle(), sql_.constData(), count, types.data(),
                                        values.data(), nullptr, nullptr, 0));
            return t;
        }
        // The name first: making room for it deallocates outside the pipeline.
        QByteArray key;
        bool known = false;
        if (preparable_) {
            key = preparedKey(types);
            t.name = backend_.preparedStatement(key);
            known = !t.name.isEmpty();
            if (!known) t.name = backend_.newStatementName();
        }
        Pipeline pipeline(backend_.handle());
        const QByteArrayList held = guarded ? backend_.takeHeldCommands() : QByteArrayList();
        const int firstHeld = held.isEmpty() ? -1 : pipeline.query(held.first().constData());
        for (qsizetype i = 1; i < held.size(); ++i) pipeline.query(held[i].constData());
        const int guard =
            guarded ? pipeline.query(again ? kBackToStatementSavepoint : kStatementSavepoint) : -1;
        const int prepare = preparable_ && !known
                                ? pipeline.prepare(t.name, sql_.constData(), count, types.data())
                                : -1;
        const int run = preparable_
                            ? pipeline.runPrepared(t.name, count, values.data())
                            : pipeline.query(sql_.constData(), count, types.data(), values.data());
        const int release = guarded ? pipeline.query(kReleaseStatementSavepoint) : -1;
        std::vector<Result> results = pipeline.results();
        auto take = [&](int i) {
            return i >= 0 && i < int(results.size()) ? std::move(results[i]) : Result();
        };
        auto ok = [&](int i) {
            return i >= 0 && i < int(results.size()) && !failed(results[i].get());
        };
        // A statement prepared inside a savepoint that is rolled back still
        // exists on the server; one whose preparation failed does not.
        if (ok(prepare)) backend_.keepPrepared(key, t.name, true);
        for (int i = firstHeld; i >= 0 && i < firstHeld + int(held.size()); ++i) {
            if (!ok(i)) {
                t.guardError = take(i);
                return t;
            }
        }
        if (guard >= 0 && !ok(guard)) {
            t.guardError = take(guard);
            return t;
        }
        if (prepare >= 0 && !ok(prepare)) {
            t.result = take(prepare);
            return t;
        }
        t.result = take(run);
        if (failed(t.result.get())) {
            const char* state = PQresultErrorField(t.result.get(), PG_DIAG_SQLSTATE);
            t.stale = prepare < 0 && preparable_ && state && qstrcmp(state, "0A000") == 0;
            return t;
        }
        if (release >= 0 && !ok(release)) t.guardError = take(release);
        return t;
    }

    void execute() {
        executed_ = true;
        runClientCalls();
        // Inside a transaction a failed statement undoes only itself, as on
        // Oracle; PostgreSQL would otherwise refuse the rest of the
        // transaction.
        const bool guarded = backend_.inTransaction();
        bool asText = false, preparedAgain = false;
        Try t = attempt(guarded, false, false);
        for (;;) {
            if (t.guardError) backend_.fail(t.guardError.release());
            if (!failed(t.result.get())) break;
            const char* state = PQresultErrorField(t.result.get(), PG_DIAG_SQLSTATE);
            if (!asText && state && qstrcmp(state, "42P18") == 0) {
                // A bound text whose place fixes no type ("SELECT :X FROM
                // DUAL", ":X IS NULL") is a text.
                asText = true;
            } else if (t.stale && !preparedAgain) {
                // Another session changed a table so that the statement's
                // rows have other columns ("cached plan must not change
                // result type"): prepared again from the text.
                preparedAgain = true;
                backend_.forgetPrepared(t.name);
            } else {
                break;
            }
            t = attempt(guarded, guarded, asText);
        }
        if (failed(t.result.get())) {
            const QString text = errorText(backend_.handle(), t.result.get());
            if (guarded && PQstatus(backend_.handle()) == CONNECTION_OK) {
                backend_.exec(QString::fromLatin1(kBackToStatementSavepoint));
                backend_.exec(QString::fromLatin1(kReleaseStatementSavepoint));
            }
            throw Error(text);
        }
        // The text-typed statement serves the next runs as they are bound,
        // without the server's refusal first.
        if (asText && preparable_) {
            const QByteArray unknownKey = preparedKey(typesSent(false));
            if (backend_.preparedStatement(unknownKey).isEmpty())
                backend_.keepPrepared(unknownKey, t.name, false);
        }
        if (changesSchema_) backend_.forgetAllPrepared();
        Result r = std::move(t.result);
        columns_.clear();
        for (int c = 0; c < PQnfields(r.get()); ++c) columns_.push_back(columnInfo(r.get(), c));
        described_ = true;
        const char* tuples = PQcmdTuples(r.get());
        rowsAffected_ = tuples && *tuples ? QByteArray(tuples).toInt() : 0;
        if (PQresultStatus(r.get()) == PGRES_TUPLES_OK &&
            qstrncmp(PQcmdStatus(r.get()), "SELECT", 6) == 0)
            rowsAffected_ = 0;
        result_ = std::move(r);
        row_ = -1;
    }

    PgBackend& backend_;
    dialect::Translation tr_;
    QStringList visible_;
    QList<int> visibleIndex_;
    std::vector<Bound> bound_;
    QVariantList values_;
    std::vector<ColumnInfo> columns_;
    Result result_;
    int row_ = -1;
    bool executed_ = false;
    bool described_ = false;  // columns_ holds the result's columns
    bool returnsRows_ = false;
    bool preparable_ = false;     // run as a named server statement
    bool changesSchema_ = false;  // the prepared statements are stale after it
    QByteArray sql_;              // tr_.sql as sent
    int rowsAffected_ = 0;
};

}  // namespace

QString describe(PGconn* conn) {
    return QStringLiteral("banco \"%1\" do servidor %2")
        .arg(QString::fromUtf8(PQdb(conn)), QString::fromUtf8(PQhost(conn)));
}

PgBackend::PgBackend(PGconn* conn) : conn_(conn) {}

PgBackend::~PgBackend() {
    PQfinish(conn_);
}

Connection& PgBackend::connection() {
    if (!connection_) throw Error(QStringLiteral("Conexão com o servidor sem sessão"));
    return *connection_;
}

void PgBackend::fail(PGresult* result) {
    const QString text = errorText(conn_, result);
    PQclear(result);
    throw Error(text);
}

void PgBackend::exec(const QString& sql) {
    PGresult* r = PQexec(conn_, withHeld(takeHeldCommands(), sql.toUtf8()).constData());
    if (failed(r)) fail(r);
    PQclear(r);
    if (changesSchema(headWord(sql))) forgetAllPrepared();
}

QByteArray PgBackend::preparedStatement(const QByteArray& key) const {
    return prepared_.value(key);
}

QByteArray PgBackend::newStatementName() {
    // A connection that has prepared this many starts over, so that the
    // server does not keep every statement a long session ever ran.
    constexpr int kMostStatements = 256;
    if (serverStatements_ >= kMostStatements) forgetAllPrepared();
    return "korva_" + QByteArray::number(++statementSerial_);
}

void PgBackend::keepPrepared(const QByteArray& key, const QByteArray& name, bool created) {
    prepared_.insert(key, name);
    if (created) ++serverStatements_;
}

void PgBackend::forgetPrepared(const QByteArray& name) {
    // Left on the server until the next DEALLOCATE ALL: dropping it here
    // could fail and abort the transaction. Names are never used twice.
    prepared_.removeIf([&](const auto& entry) { return entry.value() == name; });
}

void PgBackend::forgetAllPrepared() {
    prepared_.clear();
    if (serverStatements_ == 0) return;
    // Not in a failed transaction, where the server refuses every command:
    // the statements stay until the next time, under names never used again.
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    if (s != PQTRANS_IDLE && s != PQTRANS_INTRANS) return;
    const Result r(PQexec(conn_, "DEALLOCATE ALL"));
    if (!failed(r.get())) serverStatements_ = 0;
}

dialect::Plan PgBackend::planFor(const QString& sql) {
    // The translation reads the catalog (package functions written in place
    // or run on the client): a new function makes earlier translations stale.
    const int generation = Catalog::instance().generation();
    if (plansGeneration_ != generation) {
        plans_.clear();
        forgetAllPrepared();
        plansGeneration_ = generation;
    }
    auto known = plans_.constFind(sql);
    if (known == plans_.constEnd()) {
        constexpr qsizetype kMostPlans = 512;
        if (plans_.size() >= kMostPlans) plans_.clear();
        known = plans_.insert(sql, dialect::makePlan(sql, dialect::Target::Postgres));
    }
    return *known;
}

std::unique_ptr<Statement> PgBackend::prepare(const QString& sql) {
    dialect::Plan plan = planFor(sql);
    if (plan.block) return std::make_unique<dialect::BlockStatement>(*this, std::move(plan));
    return std::make_unique<PgStatement>(*this, std::move(plan.sql));
}

std::unique_ptr<Statement> PgBackend::prepareTranslated(const dialect::Translation& tr) {
    return std::make_unique<PgStatement>(*this, tr);
}

// Sequences are the server's own: never handed out twice, outside every
// transaction.
int PgBackend::runSequenceStatement(const dialect::Translation& tr) {
    PGresult* r = PQexec(conn_, withHeld(takeHeldCommands(), tr.sql.toUtf8()).constData());
    if (failed(r)) {
        const char* state = PQresultErrorField(r, PG_DIAG_SQLSTATE);
        if (state && qstrcmp(state, "42P07") == 0) {
            PQclear(r);
            throw Error(QStringLiteral("ORA-00955: name is already used by an existing object"));
        }
        if (state && qstrcmp(state, "42P01") == 0) {
            PQclear(r);
            throw Error(QStringLiteral("ORA-02289: sequence does not exist"));
        }
        fail(r);
    }
    PQclear(r);
    return 0;
}

bool PgBackend::inTransaction() const {
    if (beginHeld_) return true;
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

QByteArrayList PgBackend::takeHeldCommands() {
    QByteArrayList held;
    if (std::exchange(beginHeld_, false)) held << QByteArrayLiteral("BEGIN");
    for (const QString& command : std::as_const(heldCommands_)) held << command.toUtf8();
    heldCommands_.clear();
    return held;
}

qsizetype PgBackend::heldSavepoint(const QString& name) const {
    return heldCommands_.lastIndexOf(QStringLiteral("SAVEPOINT ") + name);
}

// BEGIN shows nothing on the server until the first statement after it (a
// READ COMMITTED transaction reads each statement's own snapshot), and inside
// a transaction it changes nothing.
void PgBackend::begin() {
    if (!inTransaction()) beginHeld_ = true;
}

// Oracle lets a commit or rollback without a transaction pass. A transaction
// the server has not seen yet holds nothing to write or undo, and what is
// held back of one the server has seen ends with it.
void PgBackend::commit() {
    openingSavepoint_.clear();
    heldCommands_.clear();
    if (std::exchange(beginHeld_, false)) return;
    if (inTransaction()) exec(QStringLiteral("COMMIT"));
}

void PgBackend::rollback() {
    openingSavepoint_.clear();
    heldCommands_.clear();
    if (std::exchange(beginHeld_, false)) return;
    if (inTransaction()) exec(QStringLiteral("ROLLBACK"));
}

// Savepoints and their releases are held back until the next command that
// needs the server, which takes them along in its own round trip: the
// package's blocks and procedures set one around each unit of work, and most
// units are a few statements.
void PgBackend::savepoint(const QString& name) {
    if (!inTransaction()) {
        beginHeld_ = true;
        openingSavepoint_ = name;
    }
    heldCommands_ << QStringLiteral("SAVEPOINT ") + name;
}

// Releasing a savepoint releases the later ones too; one still held has had
// nothing run inside it.
void PgBackend::release(const QString& name) {
    if (!inTransaction()) return;
    const qsizetype held = heldSavepoint(name);
    if (held >= 0) heldCommands_.resize(held);
    if (name == openingSavepoint_) {
        commit();
        return;
    }
    if (held < 0) heldCommands_ << QStringLiteral("RELEASE SAVEPOINT ") + name;
}

// Rolling back to a savepoint still held undoes nothing but the later ones.
void PgBackend::rollbackTo(const QString& name) {
    if (!inTransaction()) return;
    const qsizetype held = heldSavepoint(name);
    if (held >= 0) {
        heldCommands_.resize(held + 1);
        return;
    }
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

}  // namespace db::postgres
