/*
 * Stores functions, procedures and connect hooks for the whole process. Functions and procedures
 * are filed under trimmed, upper-case names, and lookups treat the name the same way, giving
 * nullptr when it is unknown. Registering anything raises generation_. There is no locking here,
 * so callers must not register and look up from several threads at once.
 */
#include "platform/db/Catalog.h"

#include "platform/db/Connection.h"

#include <QRegularExpression>

namespace db {

Catalog& Catalog::instance() {
    static Catalog catalog;
    return catalog;
}

void Catalog::addFunction(const QString& qualifiedName, int minArgs, int maxArgs, SqlFunction f) {
    const QString key = qualifiedName.trimmed().toUpper();
    // A second registration under the same name replaces the first.
    functions_.insert(key, FunctionEntry{key, minArgs, maxArgs, std::move(f)});
    ++generation_;
}

void Catalog::addExpressionFunction(const QString& qualifiedName, int minArgs, int maxArgs,
                                    const QString& expression) {
    addFunction(
        qualifiedName, minArgs, maxArgs, [expression](Connection& conn, const QVariantList& args) {
            QVariantMap binds;
            // Arguments are bound from 1 upwards, so args[0] fills :1 and args[1] fills :2.
            for (int i = 0; i < args.size(); ++i) binds.insert(QString::number(i + 1), args[i]);
            // Session values the expression names, bound by name.
            static const QRegularExpression session(QStringLiteral(":SESSION_(\\w+)"));
            // For :SESSION_EMPRESA this binds SESSION_EMPRESA to the session value EMPRESA, read
            // afresh on each call; a key that was never set gives null.
            for (const auto& m : session.globalMatch(expression))
                binds.insert(QStringLiteral("SESSION_") + m.captured(1),
                             conn.sessionValue(m.captured(1).toUpper()));
            return conn.scalar(QStringLiteral("SELECT %1 FROM DUAL").arg(expression), binds);
        });
    // Set afterwards because addFunction stores a new entry with an empty expression.
    functions_[qualifiedName.trimmed().toUpper()].expression = expression;
}

void Catalog::addProcedure(const QString& qualifiedName, Procedure p) {
    procedures_.insert(qualifiedName.trimmed().toUpper(), std::move(p));
    ++generation_;
}

void Catalog::addConnectHook(ConnectHook hook) {
    // Hooks have no key, so adding one twice keeps both.
    hooks_.push_back(std::move(hook));
    ++generation_;
}

// The pointer leads into the hash; use it before the next registration, which may move or replace
// the entry.
const Catalog::FunctionEntry* Catalog::function(const QString& qualifiedName) const {
    auto it = functions_.constFind(qualifiedName.trimmed().toUpper());
    return it == functions_.constEnd() ? nullptr : &it.value();
}

const Procedure* Catalog::procedure(const QString& qualifiedName) const {
    auto it = procedures_.constFind(qualifiedName.trimmed().toUpper());
    return it == procedures_.constEnd() ? nullptr : &it.value();
}

}  // namespace db
