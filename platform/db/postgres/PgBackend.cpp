#include "platform/db/postgres/Postgres_p.h"

#include "platform/db/Catalog.h"
#include "platform/db/postgres/ServerModels.h"
#include "platform/db/sqlite/Statements.h"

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
        return QStringLiteral("A conexão com o servidor foi perdida (o servidor parou ou a rede "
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

QString numberText(double d) {
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

QString dateText(const QDateTime& t) {
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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
                b.text = dateText(QDateTime(value.toDate(), QTime(0, 0))).toUtf8();
                return b;
            }
            break;
        case ParamType::DateTime:
            if (isDate) {
                b.type = TimestampOid;
                b.text = dateText(value.toDateTime()).toUtf8();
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
    } else if (id == QMetaType::QDateTime) {
        b.type = TimestampOid;
        b.text = dateText(value.toDateTime()).toUtf8();
    } else if (id == QMetaType::QDate) {
        b.type = TimestampOid;
        b.text = dateText(QDateTime(value.toDate(), QTime(0, 0))).toUtf8();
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
    PgStatement(PgBackend& backend, sqlite::Translation tr)
        : backend_(backend), tr_(std::move(tr)), bound_(tr_.paramNames.size()) {
        for (int i = 0; i < tr_.paramNames.size(); ++i) {
            if (tr_.paramNames[i].startsWith(u'#')) continue;
            visible_ << tr_.paramNames[i];
            visibleIndex_ << i;
        }
        const QString head = tr_.sql.trimmed().section(u' ', 0, 0).remove(u'(').toUpper();
        returnsRows_ = head == u"SELECT" || head == u"WITH" || head == u"VALUES";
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
        for (const sqlite::ClientCall& call : tr_.clientCalls) {
            if (call.function.isEmpty()) {
                bound_[call.param] = boundValue(backend_.connection().sessionValue(call.sessionKey),
                                                ParamType::Unknown);
                continue;
            }
            QVariantList args;
            for (const auto& a : call.args) args << (a.param >= 0 ? values_[a.param] : a.literal);
            if (call.function == QLatin1String(clientToDate)) {
                bound_[call.param] = boundValue(toDateOnClient(args), ParamType::DateTime);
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

    Result run(bool unknownAsText) {
        std::vector<const char*> values(bound_.size());
        std::vector<unsigned> types(bound_.size());
        for (size_t i = 0; i < bound_.size(); ++i) {
            values[i] = bound_[i].text ? bound_[i].text->constData() : nullptr;
            types[i] =
                bound_[i].type == UnknownOid && unknownAsText ? unsigned(TextOid) : bound_[i].type;
        }
        const QByteArray sql = tr_.sql.toUtf8();
        return Result(PQexecParams(backend_.handle(), sql.constData(), int(bound_.size()),
                                   types.data(), values.data(), nullptr, nullptr, 0));
    }

    void execute() {
        executed_ = true;
        runClientCalls();
        // Inside a transaction a failed statement undoes only itself, as on
        // Oracle; PostgreSQL would otherwise refuse the rest of the
        // transaction.
        const bool guarded = backend_.inTransaction();
        if (guarded) backend_.exec(QStringLiteral("SAVEPOINT korva_statement"));
        Result r = run(false);
        if (failed(r.get())) {
            const char* state = PQresultErrorField(r.get(), PG_DIAG_SQLSTATE);
            // A bound text whose place fixes no type ("SELECT :X FROM DUAL",
            // ":X IS NULL") is a text.
            if (state && qstrcmp(state, "42P18") == 0) {
                if (guarded) backend_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT korva_statement"));
                r = run(true);
            }
        }
        if (failed(r.get())) {
            const QString text = errorText(backend_.handle(), r.get());
            if (guarded && PQstatus(backend_.handle()) == CONNECTION_OK) {
                backend_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT korva_statement"));
                backend_.exec(QStringLiteral("RELEASE SAVEPOINT korva_statement"));
            }
            throw Error(text);
        }
        if (guarded) backend_.exec(QStringLiteral("RELEASE SAVEPOINT korva_statement"));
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
    sqlite::Translation tr_;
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
    PGresult* r = PQexec(conn_, sql.toUtf8().constData());
    if (failed(r)) fail(r);
    PQclear(r);
}

sqlite::Plan PgBackend::planFor(const QString& sql) {
    // The translation reads the catalog (package functions written in place
    // or run on the client): a new function makes earlier translations stale.
    const int generation = Catalog::instance().generation();
    if (plansGeneration_ != generation) {
        plans_.clear();
        plansGeneration_ = generation;
    }
    auto known = plans_.constFind(sql);
    if (known == plans_.constEnd()) {
        constexpr qsizetype kMostPlans = 512;
        if (plans_.size() >= kMostPlans) plans_.clear();
        known = plans_.insert(sql, sqlite::makePlan(sql, sqlite::Target::Postgres));
    }
    return *known;
}

std::unique_ptr<Statement> PgBackend::prepare(const QString& sql) {
    sqlite::Plan plan = planFor(sql);
    if (plan.block) return std::make_unique<sqlite::BlockStatement>(*this, std::move(plan));
    return std::make_unique<PgStatement>(*this, std::move(plan.sql));
}

std::unique_ptr<Statement> PgBackend::prepareTranslated(const sqlite::Translation& tr) {
    return std::make_unique<PgStatement>(*this, tr);
}

// Sequences are the server's own: never handed out twice, outside every
// transaction.
int PgBackend::runSequenceStatement(const sqlite::Translation& tr) {
    PGresult* r = PQexec(conn_, tr.sql.toUtf8().constData());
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
    const PGTransactionStatusType s = PQtransactionStatus(conn_);
    return s == PQTRANS_INTRANS || s == PQTRANS_INERROR || s == PQTRANS_ACTIVE;
}

void PgBackend::begin() {
    exec(QStringLiteral("BEGIN"));
}

// Oracle lets a commit or rollback without a transaction pass.
void PgBackend::commit() {
    openingSavepoint_.clear();
    if (inTransaction()) exec(QStringLiteral("COMMIT"));
}

void PgBackend::rollback() {
    openingSavepoint_.clear();
    if (inTransaction()) exec(QStringLiteral("ROLLBACK"));
}

void PgBackend::savepoint(const QString& name) {
    if (!inTransaction()) {
        exec(QStringLiteral("BEGIN"));
        openingSavepoint_ = name;
    }
    exec(QStringLiteral("SAVEPOINT ") + name);
}

void PgBackend::release(const QString& name) {
    if (!inTransaction()) return;
    if (name == openingSavepoint_) {
        commit();
        return;
    }
    exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void PgBackend::rollbackTo(const QString& name) {
    if (inTransaction()) exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

}  // namespace db::postgres
