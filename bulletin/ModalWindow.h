#pragma once
// A window created for one modal use: created with its owner, reachable
// through its module-wide reference while it is shown, released when it
// closes (also when an error ends the showing).

#include "platform/ui/Form.h"

#include <memory>

namespace bulletin {

template <class T>
void showModalWindow(QObject* owner, T*& reference) {
    std::unique_ptr<T, ui::FormDeleter> window(ui::CreateForm<T>(owner));
    reference = window.get();
    struct Forget {
        T*& reference;
        ~Forget() { reference = nullptr; }
    } forget{reference};
    window->ShowModal();
}

}  // namespace bulletin
