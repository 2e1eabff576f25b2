#include "platform/db/Catalog.h"

namespace db {

Catalog& Catalog::instance() {
    static Catalog catalog;
    return catalog;
}

void Catalog::addFunction(const QString& qualifiedName, int minArgs, int maxArgs, SqlFunction f) {
    const QString key = qualifiedName.trimmed().toUpper();
    functions_.insert(key, FunctionEntry{key, minArgs, maxArgs, std::move(f)});
    ++generation_;
}

void Catalog::addProcedure(const QString& qualifiedName, Procedure p) {
    procedures_.insert(qualifiedName.trimmed().toUpper(), std::move(p));
    ++generation_;
}

void Catalog::addConnectHook(ConnectHook hook) {
    hooks_.push_back(std::move(hook));
    ++generation_;
}

const Catalog::FunctionEntry* Catalog::function(const QString& qualifiedName) const {
    auto it = functions_.constFind(qualifiedName.trimmed().toUpper());
    return it == functions_.constEnd() ? nullptr : &it.value();
}

const Procedure* Catalog::procedure(const QString& qualifiedName) const {
    auto it = procedures_.constFind(qualifiedName.trimmed().toUpper());
    return it == procedures_.constEnd() ? nullptr : &it.value();
}

}  // namespace db
