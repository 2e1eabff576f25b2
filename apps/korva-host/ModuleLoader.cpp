/*
 * Loads the module library and forwards calls to the functions it exports. The constructor
 * resolves the three required ones, so a constructed loader has them all; the dialog's entry is
 * resolved when it is called.
 */
#include "apps/korva-host/ModuleLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <dlfcn.h>
#include <stdexcept>

namespace {

// dlsym gives an untyped address, so F must match the exported function's real signature: neither
// compiler nor loader checks it.
template <typename F>
F symbol(void* handle, const char* name) {
    void* p = dlsym(handle, name);
    if (!p) throw std::runtime_error(std::string("módulo sem a função exportada ") + name);
    return reinterpret_cast<F>(p);
}

}  // namespace

QString ModuleLoader::defaultPath() {
    // The module lives in the package's private lib/korva, installed and built alike.
    return QDir(QCoreApplication::applicationDirPath()).filePath("../lib/korva/libboletimabate.so");
}

ModuleLoader::ModuleLoader(const QString& path) {
    const QString file = path.isEmpty() ? defaultPath() : path;
    // RTLD_NOW makes a function the module cannot resolve fail here and not in the middle of a
    // later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    handle_ = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        throw std::runtime_error("não foi possível carregar o módulo " + file.toStdString() + ": " +
                                 dlerror());
    }
    dbSync_ = symbol<decltype(dbSync_)>(handle_, "DBSync");
    exBoletim_ = symbol<decltype(exBoletim_)>(handle_, "Ex_F_BoletimAbate");
    libExit_ = symbol<decltype(libExit_)>(handle_, "LibExit");
}

ModuleLoader::~ModuleLoader() {
    // After this the function pointers lead nowhere, so LibExit has to be called while the loader
    // still exists.
    if (handle_) dlclose(handle_);
}

void ModuleLoader::DBSync(db::Connection* connection) {
    dbSync_(0, connection, 0);
}

void ModuleLoader::Ex_F_BoletimAbate(bool modal) {
    exBoletim_(0, modal ? 1 : 0);
}

void ModuleLoader::LibExit() {
    libExit_();
}

bool ModuleLoader::PesquisaGlobal5(const QString& sql, QString* picked) {
    using Picked = void (*)(const char*, void*);
    using Entry = std::uint8_t (*)(const char*, Picked, void*);
    // Looked up only when used: the three exports are all a host needs.
    const auto entry = symbol<Entry>(handle_, "Ex_PesquisaGlobal5");
    const QByteArray text = sql.toUtf8();
    // The lambda captures nothing, so it converts to a plain function pointer; the result string
    // travels as the context instead.
    const Picked receive = [](const char* value, void* context) {
        *static_cast<QString*>(context) = QString::fromUtf8(value);
    };
    return entry(text.constData(), receive, picked) != 0;
}
