#pragma once
// The handle a host hands to the module: one backend connection and the
// session state of the database session (user, current company, clock offset
// and any other per-session value the suite's functions keep).

#include "platform/db/Backend.h"
#include "platform/db/DbExport.h"

#include <QHash>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace db {

class KORVA_DB_EXPORT Connection {
public:
    explicit Connection(std::unique_ptr<Backend> backend);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Backend& backend() { return *backend_; }

    // Session state. Keys are the suite's own ("USER", "EMPRESA", ...).
    Value sessionValue(const QString& key) const { return session_.value(key); }
    void setSessionValue(const QString& key, const Value& v) { session_.insert(key, v); }

    // Direct statement helpers for server-side code (suite functions and
    // procedures) and tools. Oracle dialect; parameters by name, case ignored.
    std::vector<QVariantList> select(const QString& sql, const QVariantMap& params = {});
    Value scalar(const QString& sql, const QVariantMap& params = {});  // first column of first row
    int execute(const QString& sql, const QVariantMap& params = {});   // rows affected

private:
    std::unique_ptr<Backend> backend_;
    QHash<QString, Value> session_;
};

}  // namespace db
