/*
 * Window helpers that keep no state of their own: each works on the widget, toolbar or window its
 * caller passes in, or on the application's event queue. They can be called in any order, though
 * the data module should exist before a translator that is to be linked to its dispatcher.
 */
#include "framework/FormSupport.h"

#include "host/U_Datamodule_Library.h"
#include "platform/ui/Application.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/WindowFont.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace framework {

void applyFormFont(QWidget* form, const QColor& textColour) {
    form->setFont(ui::WindowFont());
    ui::SetTextColour(form, textColour, {QPalette::WindowText, QPalette::Text});
}

void applyButtonFaceColour(QWidget* form) {
    QPalette p = form->palette();
    // The colour read is that of the palette's current group, and setColor writes it to the
    // active, inactive and disabled groups alike.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    form->setPalette(p);
}

void centerOnScreen(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The frame includes the title bar and borders, and move() also places the frame's corner, so
    // the two agree. The available area leaves out taskbars.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void processPendingMessages() {
    if (ui::Application* app = ui::Application::Current()) {
        app->ProcessMessages();
        return;
    }
    // Without an Application object the scope must cover the whole call. Handlers run before this
    // returns, so callers must expect their state to have changed.
    ui::EventLoopScope scope;
    QCoreApplication::processEvents();
}

ui::SpeedButton* addToolButton(ui::ToolBar* bar, const char* name, const char* caption,
                               const char* hint) {
    auto* b = new ui::SpeedButton(QString::fromLatin1(name), QString::fromUtf8(caption),
                                  QString::fromUtf8(hint));
    bar->Add(b);
    return b;
}

ui::LangComponent* newWindowTranslator(QObject* window, const char* name) {
    ui::LangDispatcher* dispatcher =
        DataModule_Library ? DataModule_Library->siLangDispatcher_Main : nullptr;
    auto* t = new ui::LangComponent(window, dispatcher);
    t->setObjectName(QString::fromLatin1(name));
    return t;
}

}  // namespace framework
