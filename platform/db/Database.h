#pragma once
// A named database connection of the session: its parameter list (ordered
// NAME=value lines), the backend Connection it works on (attached from a host
// or opened from its own parameters), transactions, and the queries using it.

#include "platform/db/Connection.h"
#include "platform/db/DbExport.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace db {

class Query;

// Opens a connection of the database's own from its parameter list. The
// embedded backend installs one (reading e.g. "PATH" and "USER NAME").
using ConnectionFactory = std::function<std::unique_ptr<Connection>(const QStringList& params)>;

class KORVA_DB_EXPORT Database : public QObject {
    Q_OBJECT
public:
    explicit Database(QObject* parent = nullptr);
    ~Database() override;  // closes; never closes an attached connection

    QString DatabaseName() const { return name_; }
    void SetDatabaseName(const QString& name);  // registers with Session::Default()

    QStringList Params;                             // "NAME=value" lines
    QString ParamValue(const QString& name) const;  // value of NAME=..., "" when absent

    // Host hand-over: work on a connection owned by somebody else.
    void Attach(Connection* connection);  // does not run AfterConnect
    void Detach();                        // the attached connection stays open
    bool IsAttached() const { return attached_; }

    // Opens a connection of its own from Params through the factory and runs
    // AfterConnect; a failure in AfterConnect closes it again and passes on.
    void Open();
    void Close();  // closes the datasets, then drops the connection (detaches an attached one)
    bool Connected() const { return connection_ != nullptr; }
    std::function<void(Database&)> AfterConnect;
    static void SetConnectionFactory(ConnectionFactory factory);

    // The backend connection; opens from Params when neither attached nor open.
    Connection& connection();

    bool InTransaction();
    void StartTransaction();
    void Commit();
    void Rollback();

    void CloseDataSets();
    void registerQuery(Query* q);
    void unregisterQuery(Query* q);

private:
    void dropStatements();  // before the connection they were prepared on goes away
    void transactionEnded(bool rolledBack);  // tells every query

    QString name_;
    Connection* connection_ = nullptr;
    std::unique_ptr<Connection> owned_;
    bool attached_ = false;
    std::vector<Query*> queries_;
};

// Scoped transaction: starts one unless already open; rolls back on
// destruction unless committed. Leaves an outer transaction alone.
class KORVA_DB_EXPORT TransactionGuard {
public:
    explicit TransactionGuard(Database& db);
    ~TransactionGuard();
    void commit();
    // Rolls back now (when the guard started the transaction), so that what
    // follows sees the database as it was.
    void rollback();

private:
    Database& db_;
    bool owns_ = false;
    bool done_ = false;
};

}  // namespace db
