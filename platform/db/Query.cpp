// Query: statement text and parameters, execution, fields and navigation.
// Editing and the cache of changes live in QueryEditing.cpp.

#include "platform/db/Query.h"

#include "platform/db/Database.h"
#include "platform/db/ParamScan.h"
#include "platform/db/Query_p.h"
#include "platform/db/Session.h"
#include "platform/format/WallClock.h"

#include <algorithm>

namespace db {

namespace {

// Kind of a column the backend could not type, from its first non-null value.
FieldKind kindOfValue(const Value& v) {
    if (isNumberType(v.typeId())) return FieldKind::Float;
    switch (v.typeId()) {
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            return FieldKind::DateTime;
        case QMetaType::QByteArray:
            return FieldKind::Blob;
        default:
            return FieldKind::String;
    }
}

}  // namespace

Query::Query(QObject* parent) : QObject(parent), d(std::make_unique<Private>()) {
    // fieldChanged carries a Field*, which moc sees only declared: register it
    // by name so queued connections and signal spies can carry it.
    static const int fieldPointerType = qRegisterMetaType<db::Field*>("db::Field*");
    Q_UNUSED(fieldPointerType);
}

Query::~Query() {
    // No events here: whoever handles them may already be gone.
    d->statement.reset();
    // The database keeps plain pointers to its queries and calls them when it closes or a
    // transaction ends, so this one must leave the list before it is gone.
    if (d->database) d->database->unregisterQuery(this);
}

// ---- statement ----

void Query::SetSQL(const QStringList& lines) {
    // Rows, fields and the prepared statement all belong to the old text, so they go before it is
    // replaced.
    Close();
    dropStatement();
    rowsAffected_ = 0;  // the count was the old text's
    sql_ = lines;
    const QStringList names = detail::scanParamNames(sql_.join('\n'));
    std::vector<std::unique_ptr<Param>> next;
    next.reserve(names.size());
    // A parameter whose name stays keeps its object, and with it value and type. Going from ":A
    // :B" to ":B :C", B is moved over, C starts as null and A is destroyed with the old list.
    // Slots already moved from are null, hence the test of p. A reference to a dropped parameter
    // is no longer valid after this.
    for (const QString& name : names) {
        std::unique_ptr<Param> kept;
        for (auto& p : params_)
            if (p && p->Name().compare(name, Qt::CaseInsensitive) == 0) kept = std::move(p);
        next.push_back(kept ? std::move(kept) : std::make_unique<Param>(name));
    }
    params_ = std::move(next);
}

void Query::AddSQL(const QString& line) {
    QStringList lines = sql_;
    lines.append(line);
    // Going through SetSQL means that each added line closes an open query and scans the names
    // again; values already set stay with names still in the text.
    SetSQL(lines);
}

// ---- parameters ----

Param& Query::Params(int index) {
    if (index < 0 || index >= ParamCount())
        throw Error(QStringLiteral("Índice de parâmetro fora do intervalo: %1").arg(index));
    return *params_[index];
}

namespace {

char asciiLower(char16_t c) {
    // The cast to char loses nothing only below 0x80; sameName makes sure of that before it calls
    // this.
    return c >= u'A' && c <= u'Z' ? char(c + 32) : char(c);
}

// Name matching without regard to case. Names from literals come as UTF-8
// bytes: plain ASCII is compared in place, anything else through QString.
bool sameName(const QString& a, const QString& b) {
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool sameName(const QString& a, QByteArrayView b) {
    // This must come before the sizes are compared: a non-ASCII letter takes several UTF-8 bytes
    // but may be one QString unit. "EMISSÃO" has 7 units and 8 bytes, and would wrongly fail the
    // size test.
    for (char c : b)
        if (uchar(c) >= 0x80) return sameName(a, QString::fromUtf8(b));
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < b.size(); ++i) {
        const char16_t c = a[i].unicode();
        if (c >= 0x80 || asciiLower(c) != asciiLower(char16_t(b[i]))) return false;
    }
    return true;
}

const QString& nameOf(const Param& p) {
    return p.Name();
}
const QString& nameOf(const Field& f) {
    return f.FieldName();
}

template <typename Item, typename Name>
Item* findNamed(const std::vector<std::unique_ptr<Item>>& items, const Name& name) {
    // The first match wins: of two result columns with the same name, the later one is reached
    // only by index.
    for (const auto& item : items)
        if (sameName(nameOf(*item), name)) return item.get();
    return nullptr;
}

Error paramNotFound(const QString& name) {
    return Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

Error fieldNotFound(const QString& name) {
    return Error(QStringLiteral("Field '%1' not found").arg(name));
}

}  // namespace

Param* Query::FindParam(const QString& name) {
    return findNamed(params_, name);
}
Param* Query::findParam(QByteArrayView utf8) {
    return findNamed(params_, utf8);
}

Param& Query::ParamByName(const QString& name) {
    // The Find forms return nullptr for an unknown name, the ByName forms throw.
    if (Param* p = FindParam(name)) return *p;
    throw paramNotFound(name);
}

Param& Query::paramByName(QByteArrayView utf8) {
    if (Param* p = findParam(utf8)) return *p;
    throw paramNotFound(QString::fromUtf8(utf8));
}

// ---- execution ----

Database* Query::DatabaseObject() const {
    Database& db = Session::Default().DatabaseByName(DatabaseName);
    // Opens the connection if there is none yet. Unlike attachDatabase, this neither registers the
    // query nor touches its prepared statement.
    db.connection();
    return &db;
}

Database& Query::attachDatabase() {
    // Fast path for repeated executions: still the database of that name.
    if (d->database && d->database->DatabaseName().compare(DatabaseName, Qt::CaseInsensitive) == 0)
        return *d->database;
    Database& db = Session::Default().DatabaseByName(DatabaseName);
    if (d->database != &db) {
        // The statement was prepared on the old database's connection, so it is released before
        // the query leaves that database. Once registered with the new one, the query is told when
        // that connection goes away.
        dropStatement();
        if (d->database) d->database->unregisterQuery(this);
        d->database = &db;
        db.registerQuery(this);
    }
    return db;
}

Statement& Query::preparedStatement(Database& db) {
    if (!d->statement) {
        std::unique_ptr<Statement> st = db.connection().backend().prepare(SQLText());
        const QStringList& names = st->paramNames();
        // Maps each statement parameter to its index in params_, with -1 for no match. With
        // statement names B, A and parameters A, B the map is 1, 0. SetSQL drops the statement
        // whenever it rebuilds params_, so the indexes stay valid.
        d->bindMap.assign(names.size(), -1);
        for (int i = 0; i < names.size(); ++i)
            for (int p = 0; p < ParamCount(); ++p)
                if (params_[p]->Name().compare(names[i], Qt::CaseInsensitive) == 0) {
                    d->bindMap[i] = p;
                    break;
                }
        d->statement = std::move(st);
    }
    Statement& st = *d->statement;
    // Values are bound again on each run, so a prepared statement picks up parameters changed
    // since the last one. A name without a parameter is bound as null.
    for (size_t i = 0; i < d->bindMap.size(); ++i) {
        const int p = d->bindMap[i];
        if (p < 0)
            st.bind(int(i), Value(), ParamType::Unknown);
        else
            st.bind(int(i), params_[p]->Value(), params_[p]->DataType());
    }
    return st;
}

void Query::dropStatement() {
    // Database calls this before its connection goes away. Rows already read stay usable, since
    // Open copied them; the next run prepares the text again.
    d->statement.reset();
    d->bindMap.clear();
}

void Query::Open() {
    if (Active()) return;
    // Fired before the parameters are bound, so values the handler sets count for this run.
    fire(BeforeOpen);
    rowsAffected_ = 0;  // a query changes no row
    Database& db = attachDatabase();
    Statement& st = preparedStatement(db);
    const int n = st.columnCount();
    // Checked before the first next(), the call with which ExecSQL runs a statement.
    if (n == 0) throw Error(QStringLiteral("A instrução não devolve registros; use ExecSQL"));

    // Rows are collected locally first: if reading fails half-way, the query stays closed and
    // shows no partial result.
    std::vector<std::unique_ptr<QueryRow>> rows;
    try {
        while (st.next()) {
            auto row = std::make_unique<QueryRow>();
            row->values.resize(n);
            for (int i = 0; i < n; ++i) row->values[i] = st.value(i);
            rows.push_back(std::move(row));
        }
        st.reset();
    } catch (...) {
        // A statement that failed half-way is not trusted for another run.
        dropStatement();
        throw;
    }

    fields_.clear();
    fields_.reserve(n);
    for (int i = 0; i < n; ++i) {
        const ColumnInfo& c = st.column(i);
        FieldKind kind = c.kind;
        // The first non-null value decides: a column holding null, then 3, becomes Float. A column
        // with nothing but nulls, or without rows, becomes String.
        if (!c.kindKnown) {
            kind = FieldKind::String;
            for (const auto& r : rows)
                if (!isNull(r->values[i])) {
                    kind = kindOfValue(r->values[i]);
                    break;
                }
        }
        // Numbers travel as double whatever the engine stored.
        if (kind == FieldKind::Float)
            for (auto& r : rows) {
                Value& v = r->values[i];
                if (!isNull(v) && v.typeId() != QMetaType::Double) {
                    // A value that does not convert keeps its type; an integer 7 becomes 7.0.
                    bool ok = false;
                    const double x = v.toDouble(&ok);
                    if (ok) v = x;
                }
            }
        fields_.push_back(std::make_unique<Field>(this, i, c.name, kind, c.size));
    }
    // Copied after the conversion to double, so that Value and OldValue of an unedited row agree
    // in type as well.
    for (auto& r : rows) r->base = r->values;

    d->rows = std::move(rows);
    d->rebuildView();
    d->cur = d->view.empty() ? -1 : 0;
    // An empty result is at both ends at once, so a loop that runs until eof does nothing.
    bof_ = true;
    eof_ = d->view.empty();
    // State, fields and position are all set before AfterOpen, so its handler can use the query as
    // an open one.
    setState(DataSetState::Browse);
    // Bound controls read the rows once AfterOpen has run: what it sets on
    // the fields (their display formats) shows in every row, not only in
    // the ones read again later.
    try {
        fire(AfterOpen);
    } catch (...) {
        Q_EMIT dataSetChanged();  // open all the same: the controls show its rows
        throw;
    }
    Q_EMIT dataSetChanged();
    // The view is looked at again because AfterOpen or a slot may have closed the query, which
    // empties it.
    if (!d->view.empty()) scrolled();
}

void Query::Close() {
    if (!Active()) return;
    // Fired while rows and fields are still there to be read.
    fire(BeforeClose);
    d->rows.clear();
    d->view.clear();
    d->cur = -1;
    d->backup.clear();
    d->touched.clear();
    d->appliedInTransaction.clear();
    // Pointers and references to fields end here; after a reopen they must be looked up again. The
    // prepared statement is kept, so the next Open can reuse it.
    fields_.clear();
    bof_ = eof_ = true;
    setState(DataSetState::Inactive);
    Q_EMIT dataSetChanged();
    fire(AfterClose);
}

void Query::ExecSQL() {
    // A statement that fails changed nothing; the count of the run before
    // must not stand for it.
    rowsAffected_ = 0;
    Database& db = attachDatabase();
    Statement& st = preparedStatement(db);
    try {
        st.next();
        // The count is read before the statement is reset. Rows this query may have open are left
        // as they are.
        rowsAffected_ = st.rowsAffected();
        st.reset();
    } catch (...) {
        dropStatement();
        throw;
    }
}

// ---- fields ----

Field& Query::Fields(int index) {
    // Close clears the fields, so on a closed query any index fails here.
    if (index < 0 || index >= FieldCount())
        throw Error(QStringLiteral("Índice de campo fora do intervalo: %1").arg(index));
    return *fields_[index];
}

Field* Query::FindField(const QString& name) {
    return findNamed(fields_, name);
}
Field* Query::findField(QByteArrayView utf8) {
    return findNamed(fields_, utf8);
}

Field& Query::FieldByName(const QString& name) {
    if (Field* f = FindField(name)) return *f;
    throw fieldNotFound(name);
}

Field& Query::fieldByName(QByteArrayView utf8) {
    if (Field* f = findField(utf8)) return *f;
    throw fieldNotFound(QString::fromUtf8(utf8));
}

QStringList Query::FieldNames() const {
    QStringList names;
    for (const auto& f : fields_) names.append(f->FieldName());
    return names;
}

// ---- navigation ----

void Query::checkActive() const {
    if (!Active()) throw Error(QStringLiteral("Operação impossível: a consulta está fechada"));
}

void Query::setState(DataSetState s) {
    if (state_ == s) return;
    // Assigned before the signal, so slots read the new state; setting the same state again
    // signals nothing.
    state_ = s;
    Q_EMIT stateChanged();
}

void Query::scrolled() {
    // The handler runs before bound controls are told, so they show what it changed.
    fire(AfterScroll);
    Q_EMIT recordChanged();
}

void Query::moveTo(int viewIndex) {
    const bool moved = viewIndex != d->cur;
    d->cur = viewIndex;
    // No events when the row stays the same, as when Next on the last row only sets eof.
    if (moved) scrolled();
}

void Query::First() {
    checkActive();
    checkBrowseMode();
    if (d->view.empty()) {
        bof_ = eof_ = true;
        return;
    }
    d->cur = 0;
    bof_ = true;
    eof_ = false;
    // Unlike moveTo, First and Last report a scroll even when the row was already current.
    scrolled();
}

void Query::Last() {
    checkActive();
    checkBrowseMode();
    if (d->view.empty()) {
        bof_ = eof_ = true;
        return;
    }
    d->cur = int(d->view.size()) - 1;
    eof_ = true;
    bof_ = false;
    scrolled();
}

void Query::MoveBy(int distance) {
    checkActive();
    checkBrowseMode();
    if (d->view.empty()) {
        bof_ = eof_ = true;
        return;
    }
    // Once a move has run past an end, further moves that way do nothing until something clears
    // the flag.
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0) return;
    bof_ = eof_ = false;
    const int last = int(d->view.size()) - 1;
    int target = d->cur + distance;
    // eof is set only by going past the last row, not by landing on it, so a loop until eof still
    // handles that row. With 5 rows and the cursor at index 3, MoveBy(1) gives index 4 with eof
    // false; MoveBy(4) aims at 7, stops at 4 and sets eof.
    if (target > last) {
        target = last;
        eof_ = true;
    } else if (target < 0) {
        target = 0;
        bof_ = true;
    }
    moveTo(target);
}

void Query::Next() {
    MoveBy(1);
}
void Query::Prior() {
    MoveBy(-1);
}

bool Query::IsEmpty() const {
    return d->view.empty();
}
int Query::RecordCount() const {
    // Counts the view, the rows navigation can reach, not d->rows.
    return int(d->view.size());
}
int Query::RecNo() const {
    // Counted from 1; without a current row the index is -1 and this gives 0.
    return d->cur + 1;
}

void Query::SetRecNo(int recNo) {
    checkActive();
    checkBrowseMode();
    // Must come before the clamp, whose upper bound would otherwise be 0, below its lower bound of
    // 1.
    if (d->view.empty()) return;
    // Out-of-range numbers go to the nearest row: with 10 rows, 99 gives index 9 and 0 gives index
    // 0. Both end flags are cleared even there.
    const int target = std::clamp(recNo, 1, int(d->view.size())) - 1;
    bof_ = eof_ = false;
    moveTo(target);
}

namespace {

// Locate's comparison: numbers by value, dates by instant, text exactly.
bool sameValue(const Field& f, const Value& have, const Value& want) {
    // Null matches null and nothing else, so it is not found by searching for 0 or "".
    if (isNull(have) || isNull(want)) return isNull(have) && isNull(want);
    switch (f.Kind()) {
        case FieldKind::Float: {
            bool ok = false;
            const double w = want.toDouble(&ok);
            // Text is converted by QVariant, not by the format settings: "12.5" can match, "12,5"
            // does not convert and matches nothing.
            return ok && have.toDouble() == w;
        }
        case FieldKind::DateTime: {
            const QDateTime w = want.typeId() == QMetaType::QDate ? format::wallClock(want.toDate())
                                                                  : want.toDateTime();
            return have.toDateTime() == w;
        }
        case FieldKind::Blob:
            return have.toByteArray() == want.toByteArray();
        default:
            // Case counts, and a wanted number is compared by its text form.
            return have.toString() == want.toString();
    }
}

}  // namespace

bool Query::Locate(const QStringList& fieldNames, const QVariantList& values) {
    checkActive();
    checkBrowseMode();
    if (fieldNames.size() != values.size())
        throw Error(QStringLiteral("Locate: número de campos e de valores diferentes"));
    std::vector<Field*> fields;
    // Names are resolved before the search, so an unknown one throws without starting it.
    for (const QString& name : fieldNames) fields.push_back(&FieldByName(name));
    // The search starts at the first row, not at the current one, so repeating it finds the same
    // row. With empty lists the first row matches.
    for (int r = 0; r < int(d->view.size()); ++r) {
        bool match = true;
        for (size_t k = 0; k < fields.size() && match; ++k)
            match = sameValue(*fields[k], d->view[r]->values[fields[k]->Index()], values[k]);
        if (match) {
            bof_ = eof_ = false;
            d->cur = r;
            scrolled();
            return true;
        }
    }
    // Without a match the search leaves row and end flags alone and fires no scroll event.
    return false;
}

}  // namespace db
