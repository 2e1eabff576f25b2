#pragma once
// The module loaded from its built library, on a throw-away suite database,
// with the host's session rows written as korva-host writes them.

#include "apps/korva-host/ModuleLoader.h"
#include "apps/korva-host/SessionSetup.h"
#include "tests/support/TempSuiteDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ModuleTest : public ::testing::Test {
protected:
    ModuleTest() : module(QStringLiteral(KORVA_MODULE_PATH)) {}
    ~ModuleTest() override {
        module.LibExit();
        closeAll();
    }

    // The session rows korva-host writes, with LANGUAGE as given (null: none).
    void writeSessionRows(const QString& language = QString()) {
        HostOptions o;
        o.language = language;
        ::writeSessionRows(suite.connection(), hostSessionParameters(o, suite.path()));
    }
    double sessionRows(const QString& like) {
        return suite.connection()
            .scalar("SELECT COUNT(*) FROM korva.korva_session WHERE name LIKE :L", {{"L", like}})
            .toDouble();
    }

    static QWidget* topLevel(const QString& name) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == name && w->isVisible()) return w;
        return nullptr;
    }
    static QString caption(QWidget* window, const char* button) {
        auto* b = window ? window->findChild<QAbstractButton*>(button) : nullptr;
        return b ? b->text() : QString();
    }
    // Runs `inside` on the first modal window that appears, then closes it.
    // A watch whose window never came goes with the test.
    void whenModal(std::function<void(QWidget*)> inside) {
        auto* timer = new QTimer(&watches);
        timer->setInterval(20);
        QObject::connect(timer, &QTimer::timeout, [timer, inside] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            timer->stop();
            timer->deleteLater();
            inside(modal);
            modal->close();
        });
        timer->start();
    }
    static void closeAll() {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }

    QObject watches;
    TempSuiteDatabase suite;
    ModuleLoader module;
};
