#pragma once
// A library of the system that a program opens the first time it needs one
// of its functions, instead of linking it: a program that never prints to a
// queue or writes a spreadsheet does not load the printing client or the
// spreadsheet writer at its start, nor the many libraries they bring.

#include <QString>

namespace files {

class SystemLibrary {
public:
    // `soname` as the dynamic loader knows it ("libcups.so.2"). Opens the
    // library; ok() tells whether it could.
    explicit SystemLibrary(const char* soname);
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // Points `function` at the library's function `name`; null, and ok()
    // false, when the library or the function is missing. The library stays
    // loaded for the rest of the process, so the pointer stays valid.
    template <class F>
    void resolve(F& function, const char* name) {
        function = reinterpret_cast<F>(symbol(name));
    }

    bool ok() const { return error_.isEmpty(); }
    // The first failure as one sentence: "A biblioteca do sistema X não pôde
    // ser carregada: <reason>."; empty while ok().
    const QString& error() const { return error_; }

private:
    void* symbol(const char* name);

    QString soname_;
    void* handle_ = nullptr;
    QString error_;
};

}  // namespace files
