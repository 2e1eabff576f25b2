// The module's row-picking dialogs: they live from the load to LibExit, and
// the developer entry shows the richest one on a statement.

#include "module_fixture.h"

#include <QAction>
#include <QLineEdit>

namespace {

// Counts hidden widgets and children too, so a dialog that was loaded but never shown is found,
// and a second copy would give 2.
int widgetsNamed(const QString& name) {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name) ++n;
    return n;
}

TEST_F(ModuleTest, LookupDialogsLiveFromTheLoadToLibExit) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    const char* names[] = {"F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_PesquisaGlobal"};
    for (const char* name : names) EXPECT_EQ(widgetsNamed(name), 1) << name;
    // Called here so that the count can follow it. The fixture's destructor calls LibExit again,
    // so a repeated call has to be harmless.
    module.LibExit();
    for (const char* name : names) EXPECT_EQ(widgetsNamed(name), 0) << name;
}

// Unlike the fixture's topLevel, this also finds windows that are not visible; null when none has
// the name.
QWidget* windowNamed(const QString& name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name) return w;
    return nullptr;
}

// The dialogs come with the load, their controls with their first use.
TEST_F(ModuleTest, TheModulesDialogsBuildTheirControlsOnFirstUse) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    for (const char* name :
         {"F_PesquisaGlobal5", "F_PesquisaGlobal2", "F_PesquisaGlobal", "F_Erro"}) {
        QWidget* dialog = windowNamed(name);
        ASSERT_NE(dialog, nullptr) << name;
        EXPECT_TRUE(dialog->findChildren<QWidget*>().isEmpty()) << name;
    }
    // Set up before the lookup, which returns only once its dialog closes. The action is empty
    // because whenModal closes the dialog itself, and a dialog closed without a pick gives false.
    whenModal([](QWidget*) {});
    QString picked;
    EXPECT_FALSE(module.PesquisaGlobal5("SELECT CODIGO_EMPRESA FROM KORVA_FIS.EMPRESA", &picked));
    EXPECT_NE(windowNamed("F_PesquisaGlobal5")->findChild<QWidget*>("DBGrid1"), nullptr);
    // Showing one dialog must not build the controls of another.
    EXPECT_TRUE(windowNamed("F_PesquisaGlobal2")->findChildren<QWidget*>().isEmpty());
}

// Runs `inside` on the lookup dialog once it shows.
void whenLookupShows(std::function<void(QWidget*)> inside) {
    // The timer fires inside the dialog's own event loop. Unlike whenModal, nothing here closes
    // the dialog: `inside` must trigger an entry that ends it, or the lookup does not return.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, inside] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal->objectName() != "F_PesquisaGlobal5") return;
        // Stopped before `inside` runs, so that events handled there cannot start it a second
        // time. deleteLater, because the timer is still emitting its signal.
        timer->stop();
        timer->deleteLater();
        inside(modal);
    });
    timer->start();
}

void trigger(QWidget* dialog, const char* entry) {
    auto* action = dialog->findChild<QAction*>(entry);
    ASSERT_NE(action, nullptr) << entry;
    action->trigger();
}

TEST_F(ModuleTest, DeveloperLookupHandsBackThePickedValue) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    const QString sql = "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA";
    // Read from the table, so the search text is a code that exists whatever companies the demo
    // data holds.
    const double company =
        suite.connection().scalar("SELECT MAX(CODIGO_EMPRESA) FROM KORVA_FIS.EMPRESA").toDouble();
    // A search with a single hit picks it.
    whenLookupShows([&](QWidget* dialog) {
        auto* box = dialog->findChild<QLineEdit*>("Word_Search");
        ASSERT_NE(box, nullptr);
        box->setText(QString::number(company));
        trigger(dialog, "Localizar1");
    });
    QString picked;
    EXPECT_TRUE(module.PesquisaGlobal5(sql, &picked));
    EXPECT_EQ(picked, QString::number(company));

    whenLookupShows([](QWidget* dialog) { trigger(dialog, "Cancela1"); });
    // Emptied after the first pick, so the last check shows that a cancelled lookup leaves no
    // value behind.
    picked.clear();
    EXPECT_FALSE(module.PesquisaGlobal5(sql, &picked));
    EXPECT_TRUE(picked.isEmpty());
}

}  // namespace
