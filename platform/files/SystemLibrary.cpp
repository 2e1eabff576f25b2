/*
 * Opens a shared library at run time and looks up functions in it, keeping the first failure as
 * one sentence; after a failed load every lookup answers null.
 */
#include "platform/files/SystemLibrary.h"

#include <dlfcn.h>

namespace files {

namespace {

// dlerror forgets its message once read, so this is called once, right after the failing call.
QString loaderError() {
    const char* text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QString();
}

}  // namespace

SystemLibrary::SystemLibrary(const char* soname) : soname_(QString::fromLatin1(soname)) {
    // Local: its symbols serve only the pointers resolved here.
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error_ = QStringLiteral("A biblioteca do sistema %1 não pôde ser carregada: %2.")
                     .arg(soname_, loaderError());
}

void* SystemLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* found = dlsym(handle_, name);
    if (!found && error_.isEmpty())
        error_ = QStringLiteral("A biblioteca do sistema %1 não pôde ser carregada: %2.")
                     .arg(soname_, loaderError());
    return found;
}

}  // namespace files
