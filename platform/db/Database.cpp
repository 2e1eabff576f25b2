#include "platform/db/Database.h"

#include "platform/db/Query.h"
#include "platform/db/Session.h"

#include <algorithm>

namespace db {

namespace {

ConnectionFactory& connectionFactory() {
    static ConnectionFactory factory;
    return factory;
}

}  // namespace

Database::Database(QObject* parent) : QObject(parent) {}

Database::~Database() {
    try {
        Close();
    } catch (...) {
        // A destructor must not throw; the connection is gone either way.
    }
    Session::Default().remove(this);
}

void Database::SetDatabaseName(const QString& name) {
    name_ = name;
    Session::Default().add(this);
}

QString Database::ParamValue(const QString& name) const {
    for (const QString& line : Params) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) continue;
        if (QStringView(line).left(eq).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return QString();
}

void Database::SetConnectionFactory(ConnectionFactory factory) {
    connectionFactory() = std::move(factory);
}

void Database::dropStatements() {
    for (Query* q : queries_) q->dropStatement();
}

void Database::Attach(Connection* connection) {
    if (connection_ == connection) return;
    if (connection_ && !attached_) Close();
    dropStatements();
    connection_ = connection;
    attached_ = connection != nullptr;
}

void Database::Detach() {
    if (!attached_) return;
    // Statements prepared on the host's connection must not outlive our hold on it.
    dropStatements();
    connection_ = nullptr;
    attached_ = false;
}

void Database::Open() {
    if (connection_) return;
    const ConnectionFactory& factory = connectionFactory();
    if (!factory)
        throw Error(QStringLiteral("Não há como abrir a conexão '%1': nenhum meio de conexão "
                                   "instalado")
                        .arg(name_));
    std::unique_ptr<Connection> c = factory(Params);
    if (!c) throw Error(QStringLiteral("Não foi possível abrir a conexão '%1'").arg(name_));
    owned_ = std::move(c);
    connection_ = owned_.get();
    attached_ = false;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            dropStatements();
            connection_ = nullptr;
            owned_.reset();
            throw;
        }
    }
}

void Database::Close() {
    CloseDataSets();
    // Statements go before the connection that prepared them.
    dropStatements();
    connection_ = nullptr;
    attached_ = false;
    owned_.reset();
}

Connection& Database::connection() {
    if (!connection_) Open();
    return *connection_;
}

bool Database::InTransaction() {
    return connection_ && connection_->backend().inTransaction();
}

// The queries learn how a transaction ended, so that changes they applied in
// it are final on a commit and unapplied again on a rollback. A transaction
// ended by other means (a block's COMMIT) is taken as ended when the next one
// starts or a rollback finds none open.
void Database::StartTransaction() {
    connection().backend().begin();
    transactionEnded(false);
}
void Database::Commit() {
    try {
        connection().backend().commit();
    } catch (...) {
        // A commit the server or the disk refused may have undone the
        // transaction already: the queries learn it as a rollback. Where it
        // is still open, the caller rolls it back.
        if (!InTransaction()) transactionEnded(true);
        throw;
    }
    transactionEnded(false);
}
void Database::Rollback() {
    const bool open = InTransaction();
    connection().backend().rollback();
    transactionEnded(open);
}

void Database::transactionEnded(bool rolledBack) {
    // Copy: a handler of a query's signals may create or free queries.
    const std::vector<Query*> queries = queries_;
    for (Query* q : queries)
        if (std::find(queries_.begin(), queries_.end(), q) != queries_.end())
            q->transactionEnded(rolledBack);
}

void Database::CloseDataSets() {
    // Copy: a close handler may create or free queries.
    const std::vector<Query*> queries = queries_;
    for (Query* q : queries)
        if (std::find(queries_.begin(), queries_.end(), q) != queries_.end()) q->Close();
}

void Database::registerQuery(Query* q) {
    if (std::find(queries_.begin(), queries_.end(), q) == queries_.end()) queries_.push_back(q);
}

void Database::unregisterQuery(Query* q) {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), q), queries_.end());
}

TransactionGuard::TransactionGuard(Database& db) : db_(db) {
    if (!db_.InTransaction()) {
        db_.StartTransaction();
        owns_ = true;
    }
}

TransactionGuard::~TransactionGuard() {
    if (owns_ && !done_) {
        try {
            if (db_.InTransaction()) db_.Rollback();
        } catch (...) {
        }
    }
}

void TransactionGuard::rollback() {
    if (owns_ && !done_ && db_.InTransaction()) db_.Rollback();
    done_ = true;
}

void TransactionGuard::commit() {
    if (owns_ && !done_) db_.Commit();
    done_ = true;
}

}  // namespace db
