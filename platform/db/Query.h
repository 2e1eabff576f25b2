#pragma once
// A parameterised query on a named database: SQL text as lines, parameters by
// name and position, the rows of its result held in memory with a current
// row, editing states and, when CachedUpdates is on, a cache of changes that
// ApplyUpdates carries to the database through an UpdateSQL.

#include "platform/db/Field.h"
#include "platform/db/Param.h"
#include "platform/db/UpdateSQL.h"
#include "platform/db/DbExport.h"

#include <QByteArrayView>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {

class Database;
class Statement;
struct QueryRow;

enum class DataSetState { Inactive, Browse, Edit, Insert };

// How a cached row differs from the database.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

class KORVA_DB_EXPORT Query : public QObject {
    Q_OBJECT
public:
    explicit Query(QObject* parent = nullptr);
    ~Query() override;

    // ---- statement ----
    QString DatabaseName;  // found in Session::Default() without regard to case
    // The statement's lines. Change it only through SetSQL / SQLChanged(): a
    // change closes the query and re-reads the parameter names from the text
    // (a parameter that keeps its name keeps its value and type).
    const QStringList& SQL() const { return sql_; }
    void SetSQL(const QStringList& lines);
    void SetSQL(const QString& text) { SetSQL(QStringList{text}); }
    void AddSQL(const QString& line);  // appends one line (closes the query)
    QString SQLText() const { return sql_.join('\n'); }

    // ---- parameters ----
    int ParamCount() const { return int(params_.size()); }
    Param& Params(int index);                 // by position of first occurrence
    Param& ParamByName(const QString& name);  // db::Error when absent
    Param* FindParam(const QString& name);
    // A name written as a literal is matched without building a QString first.
    template <size_t N>
    Param& ParamByName(const char (&name)[N]) {
        return paramByName(QByteArrayView(name, qstrnlen(name, N)));
    }
    template <size_t N>
    Param* FindParam(const char (&name)[N]) {
        return findParam(QByteArrayView(name, qstrnlen(name, N)));
    }

    // ---- execution ----
    void Open();   // runs BeforeOpen, fetches all rows, AfterOpen; no-op when active
    void Close();  // discards rows and the cache of changes
    // Close and Open again, back on the row of the same key (the update
    // object's Key) when it is still there, else near the same position:
    // what another session wrote shows, unapplied changes are gone. True
    // when the row of the same key is current again.
    bool Reload();
    bool Active() const { return state_ != DataSetState::Inactive; }
    void SetActive(bool on) { on ? Open() : Close(); }
    void ExecSQL();  // runs a statement that returns no rows (DML, block)
    // Rows changed by the last statement this query ran: 0 after Open, after
    // a failed ExecSQL and once the text changed.
    int RowsAffected() const { return rowsAffected_; }
    Database* DatabaseObject() const;  // resolves DatabaseName (opening it if needed)

    // ---- fields ----
    int FieldCount() const { return int(fields_.size()); }
    Field& Fields(int index);
    Field& FieldByName(const QString& name);  // db::Error "Field 'X' not found"
    Field* FindField(const QString& name);
    template <size_t N>
    Field& FieldByName(const char (&name)[N]) {
        return fieldByName(QByteArrayView(name, qstrnlen(name, N)));
    }
    template <size_t N>
    Field* FindField(const char (&name)[N]) {
        return findField(QByteArrayView(name, qstrnlen(name, N)));
    }
    QStringList FieldNames() const;

    // ---- navigation ----
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const;
    int RecordCount() const;  // visible rows (deleted cached rows excluded)
    int RecNo() const;        // 1-based; 0 when empty
    void SetRecNo(int recNo);
    // Moves to the first row whose fields equal the values (text compared
    // case-sensitively); returns false and stays put when there is none.
    bool Locate(const QStringList& fieldNames, const QVariantList& values);
    bool Locate(const QString& fieldName, const Value& value) {
        return Locate(QStringList{fieldName}, QVariantList{value});
    }

    // ---- editing ----
    // Navigating away from an edited row posts it when a value changed and
    // cancels it otherwise. Without CachedUpdates, Post and Delete run the
    // update object's statement at once (db::Error without one); with it they
    // only record the change.
    DataSetState State() const { return state_; }
    void Edit();    // on an empty result: Insert
    void Insert();  // new row before the current one
    void Append();  // new row at the end
    void Post();
    void Cancel();
    void Delete();          // BeforeDelete sees the row still in the list
    bool Modified() const;  // the current edit changed a value
    bool ReadOnly = false;  // Edit/Insert/Delete refuse with db::Error

    // ---- cached updates ----
    bool CachedUpdates = false;
    UpdateSQL* UpdateObject = nullptr;  // not owned
    bool UpdatesPending() const;
    UpdateStatus RecordUpdateStatus() const;  // of the current row
    // Runs the update object's statements for every change not yet applied, in
    // row order, atomically: on failure nothing of the apply stays in the
    // database and the cache is exactly as before. A row being edited is
    // posted first. A plain INSERT, UPDATE or DELETE that changes no row or
    // several fails the apply: the row is gone or its key no longer matches.
    // Applied changes keep their status (RecordUpdateStatus) until
    // CommitUpdates, and are not run again nor undone by CancelUpdates.
    // Applied inside a transaction, they stay tied to it: when the Database
    // rolls it back, they become unapplied changes again (a new apply carries
    // them, CancelUpdates shows the rows as the database holds them); when it
    // commits, they are final. A rollback issued on the connection by other
    // means than the Database is not seen.
    void ApplyUpdates();
    // Forgets the applied changes (rows become unmodified); call it once they
    // are committed: a later rollback finds nothing to give back.
    void CommitUpdates();
    void CancelUpdates();  // undoes every unapplied change in memory

    // ---- events (run synchronously; an exception aborts the operation) ----
    using Event = std::function<void(Query&)>;
    Event BeforeOpen, AfterOpen, BeforeClose, AfterClose, AfterScroll, BeforeInsert, AfterInsert,
        BeforeEdit, AfterEdit, BeforePost, AfterPost, BeforeDelete, AfterDelete, BeforeCancel,
        AfterCancel;

    // Notifications for data sources.
Q_SIGNALS:
    void dataSetChanged();
    void recordChanged();
    void fieldChanged(db::Field* field);
    void stateChanged();

private:
    friend class Field;
    friend class Database;
    Param& paramByName(QByteArrayView utf8);
    Param* findParam(QByteArrayView utf8);
    Field& fieldByName(QByteArrayView utf8);
    Field* findField(QByteArrayView utf8);
    void fire(const Event& e) {
        if (e) e(*this);
    }
    void checkActive() const;
    void checkCanModify() const;
    void checkBrowseMode();  // posts a changed edit, cancels an untouched one
    void setState(DataSetState s);
    void scrolled();  // AfterScroll and recordChanged
    void moveTo(int viewIndex);
    Database& attachDatabase();  // resolves DatabaseName and registers with it
    Statement& preparedStatement(Database& db);
    void dropStatement();  // the connection changed or the text did
    void insertRow(bool atEnd);
    // Called by the Database when its transaction ends (see ApplyUpdates).
    void transactionEnded(bool rolledBack);
    void runRowStatement(const QStringList& sql, const QueryRow& row);
    struct Private;
    std::unique_ptr<Private> d;
    QStringList sql_;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<std::unique_ptr<Field>> fields_;
    DataSetState state_ = DataSetState::Inactive;
    bool eof_ = true;
    bool bof_ = true;
    int rowsAffected_ = 0;
};

}  // namespace db
