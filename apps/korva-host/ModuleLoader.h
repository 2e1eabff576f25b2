#pragma once
// Loads libboletimabate.so with dlopen and calls its three exports, and the
// developer entry to the row-picking dialog when asked for.

#include <QString>
#include <cstdint>

namespace db {
class Connection;
}

class ModuleLoader {
public:
    explicit ModuleLoader(const QString& path);  // throws std::runtime_error
    ~ModuleLoader();                             // unloads
    ModuleLoader(const ModuleLoader&) = delete;
    ModuleLoader& operator=(const ModuleLoader&) = delete;

    void DBSync(db::Connection* connection);
    void Ex_F_BoletimAbate(bool modal);
    void LibExit();
    // The row-picking dialog on `sql`; true and the picked text in *picked
    // when the user picked a value.
    bool PesquisaGlobal5(const QString& sql, QString* picked);

    static QString defaultPath();

private:
    void* handle_ = nullptr;
    void (*dbSync_)(std::intptr_t, void*, std::intptr_t) = nullptr;
    void (*exBoletim_)(std::intptr_t, std::uint8_t) = nullptr;
    void (*libExit_)() = nullptr;
};
