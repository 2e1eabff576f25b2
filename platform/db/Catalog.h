#pragma once
// Process-wide registry of the database's server-side objects that run as C++
// on an embedded backend: package functions usable inside SQL, procedures
// called from anonymous blocks, and set-up run on every new connection.
// The suite database (suitedb) fills it; backends consult it.

#include "platform/db/Types.h"
#include "platform/db/DbExport.h"

#include <QHash>
#include <QVariantList>
#include <functional>
#include <vector>

namespace db {

class Connection;

using SqlFunction = std::function<Value(Connection&, const QVariantList& args)>;
using Procedure = std::function<void(Connection&, const QVariantList& args)>;
using ConnectHook = std::function<void(Connection&)>;

class KORVA_DB_EXPORT Catalog {
public:
    static Catalog& instance();

    // Names are qualified as written in SQL ("KORVA.PKG_KORVA.GET_EMPRESA",
    // "KORVA.PERMISSAO_EMPRESA"); matching ignores case. A function with no
    // arguments may be written with or without parentheses.
    void addFunction(const QString& qualifiedName, int minArgs, int maxArgs, SqlFunction f);
    // A function whose one implementation is an expression (see
    // FunctionEntry::expression); the body runs it on the connection.
    void addExpressionFunction(const QString& qualifiedName, int minArgs, int maxArgs,
                               const QString& expression);
    void addProcedure(const QString& qualifiedName, Procedure p);
    void addConnectHook(ConnectHook hook);

    struct FunctionEntry {
        QString name;  // upper case
        int minArgs = 0;
        int maxArgs = 0;
        SqlFunction body;
        // The same function as an Oracle-dialect expression, for a server
        // that cannot call the C++ body inside a statement: :1, :2, ... are
        // its arguments, :SESSION_<KEY> the session value KEY.
        QString expression;
    };
    const FunctionEntry* function(const QString& qualifiedName) const;
    const Procedure* procedure(const QString& qualifiedName) const;
    const QHash<QString, FunctionEntry>& functions() const { return functions_; }
    const std::vector<ConnectHook>& connectHooks() const { return hooks_; }
    // Bumped on every change, so backends can tell their cached view is stale.
    int generation() const { return generation_; }

private:
    QHash<QString, FunctionEntry> functions_;
    QHash<QString, Procedure> procedures_;
    std::vector<ConnectHook> hooks_;
    int generation_ = 0;
};

}  // namespace db
