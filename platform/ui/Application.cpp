#include "platform/ui/Application.h"

#include "platform/ui/Components.h"
#include "platform/ui/Form.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace ui {

namespace {

std::vector<Application*>& living() {
    static std::vector<Application*> list;
    return list;
}

// QApplication keeps references to argc and argv for its whole life.
int gArgc = 1;
char gArg0[] = "korva";
char* gArgv[] = {gArg0, nullptr};

}  // namespace

Application::Application(QObject* parent) : QObject(parent) {
    if (!QCoreApplication::instance()) ownApp_ = std::make_unique<QApplication>(gArgc, gArgv);
    living().push_back(this);
}

Application::~Application() {
    auto& list = living();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());

    // Windows run their destruction handlers while everything they may look
    // at still exists, then everything goes, last owned first.
    const QList<QObject*> owned = ownedBy(this);
    for (auto it = owned.rbegin(); it != owned.rend(); ++it)
        if (auto* form = qobject_cast<Form*>(*it)) form->BeforeDestruction();
    freeOwned(this);
    std::vector<QPointer<QObject>> children;
    for (QObject* c : this->children()) children.emplace_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) delete it->data();

    if (ownApp_) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ownApp_.reset();
    }
}

Application* Application::Current() {
    auto& list = living();
    return list.empty() ? nullptr : list.back();
}

void Application::ProcessMessages() {
    EventLoopScope scope;
    QCoreApplication::processEvents();
}

void Application::Own(QObject* obj) {
    own(this, obj);
}

}  // namespace ui
