// The module's three exports, driven through dlopen of the built library.

#include "module_fixture.h"

#include "platform/ui/MessageDlg.h"

#include <QTest>
#include <QThread>

namespace {

const QString kClockWarning =
    QString::fromUtf8("Data/hora do servidor é muito diferente do computador local.");

// The first count guards the second: without it, a zero after DBSync could just mean that no rows
// were ever written. In the LIKE pattern the asterisks are literal and only % is a wildcard.
TEST_F(ModuleTest, DBSyncConsumesTheModuleRowsAndLeavesTheHostsOwn) {
    writeSessionRows("2");
    ASSERT_GT(sessionRows("*BDE*%"), 0);
    module.DBSync(&suite.connection());
    EXPECT_EQ(sessionRows("*BDE*%"), 0);
    EXPECT_EQ(sessionRows("HOST_STARTED"), 1);
}

struct LanguageCase {
    const char* language;  // nullptr: the row is not written
    const char* alteraCaption;
};

class ModuleLanguageTest : public ModuleTest, public ::testing::WithParamInterface<LanguageCase> {};

// A nullptr language becomes a null QString, which makes the fixture leave the LANGUAGE row out.
// The caption is read from a visible window only; if the list did not open, it comes back empty
// and the comparison fails.
TEST_P(ModuleLanguageTest, LanguageRowChoosesTheCaptions) {
    writeSessionRows(GetParam().language ? QString(GetParam().language) : QString());
    module.DBSync(&suite.connection());
    module.Ex_F_BoletimAbate(false);
    EXPECT_EQ(caption(topLevel("F_BoletimAbate"), "B_Altera"), GetParam().alteraCaption);
}

// A missing row and text that is not a number both give the same caption as language 1.
INSTANTIATE_TEST_SUITE_P(Cases, ModuleLanguageTest,
                         ::testing::Values(LanguageCase{"2", "&Edita"}, LanguageCase{"3", "&Edit"},
                                           LanguageCase{"1", "&Altera"},
                                           LanguageCase{nullptr, "&Altera"},
                                           LanguageCase{"dois", "&Altera"}));

// The first call uses up the rows with language 2. Finding "&Altera" and not "&Edita" shows that
// the second call replaces the earlier language instead of keeping it.
TEST_F(ModuleTest, SecondDBSyncWithoutRowsFallsBackToPortuguese) {
    writeSessionRows("2");
    module.DBSync(&suite.connection());
    module.DBSync(&suite.connection());  // no rows left: empty parameter list
    module.Ex_F_BoletimAbate(false);
    EXPECT_EQ(caption(topLevel("F_BoletimAbate"), "B_Altera"), "&Altera");
}

// A negative number puts the server behind the local clock.
struct ClockCase {
    int serverAheadSeconds;
    bool windowShown;
};

class ModuleClockTest : public ModuleTest, public ::testing::WithParamInterface<ClockCase> {};

// The watch must be set before the modal call, because that call returns only after its window
// closes. When the clock check refuses, no window comes up, shown stays false and exactly one
// warning is expected.
TEST_P(ModuleClockTest, ModalCallChecksTheServerClockWithInclusiveBounds) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    // The offset is a fraction of a day: 3 hours are 10800 seconds, and 10800 / 86400.0 gives
    // 0.125. The decimal divisor keeps this from being an integer division that would give 0.
    suite.setClockOffsetDays(GetParam().serverAheadSeconds / 86400.0);
    ui::MessageBoxScript script;
    bool shown = false;
    whenModal([&](QWidget* w) { shown = w->objectName() == "F_BoletimAbate"; });
    module.Ex_F_BoletimAbate(true);
    EXPECT_EQ(shown, GetParam().windowShown);
    if (GetParam().windowShown) {
        EXPECT_TRUE(script.shown().empty());
    } else {
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text, kClockWarning);
        EXPECT_EQ(script.shown()[0].type, ui::mtWarning);
    }
    // The window never outlives a modal call.
    EXPECT_EQ(topLevel("F_BoletimAbate"), nullptr);
}

// Three hours exactly still opens the window in both directions, while one second more (10801) is
// refused.
INSTANTIATE_TEST_SUITE_P(Bounds, ModuleClockTest,
                         ::testing::Values(ClockCase{0, true}, ClockCase{3 * 3600, true},
                                           ClockCase{-3 * 3600, true},
                                           ClockCase{3 * 3600 + 1, false},
                                           ClockCase{-3 * 3600 - 1, false}));

// Two days is far outside the three hours a modal call accepts, yet the window opens and no
// message box appears.
TEST_F(ModuleTest, NonModalCallIgnoresTheServerClock) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    suite.setClockOffsetDays(2);
    ui::MessageBoxScript script;
    module.Ex_F_BoletimAbate(false);
    EXPECT_NE(topLevel("F_BoletimAbate"), nullptr);
    EXPECT_TRUE(script.shown().empty());
}

// The second LibExit in a row must be harmless; the fixture's destructor also calls it once more
// after every test. Language 3 is written for the reload so that "&Edit" can only come from rows
// read after it, as the first load had no language row.
TEST_F(ModuleTest, LibExitTwiceThenTheModuleLoadsAgain) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    module.LibExit();
    module.LibExit();
    // A host that loads the library again after LibExit starts from the load step.
    writeSessionRows("3");
    module.DBSync(&suite.connection());
    module.Ex_F_BoletimAbate(false);
    EXPECT_EQ(caption(topLevel("F_BoletimAbate"), "B_Altera"), "&Edit");
}

TEST_F(ModuleTest, AnErrorInAWindowHandlerReachesTheErrorWindow) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    module.Ex_F_BoletimAbate(false);
    QWidget* window = topLevel("F_BoletimAbate");
    ASSERT_NE(window, nullptr);
    // The table is dropped only after the list has opened, so the failure comes from the click
    // handler and not from opening the window.
    suite.connection().execute("DROP TABLE KORVA_PEC.BOLETIM_ABATE");
    QString shownText;
    QString shownWindow;
    // Set before the click, since the modal error window keeps click() from returning until the
    // watch closes it. The window's name and text are copied out because it may be gone
    // afterwards.
    whenModal([&](QWidget* w) {
        shownWindow = w->objectName();
        if (auto* memo = w->findChild<QPlainTextEdit*>("Memo1")) shownText = memo->toPlainText();
    });
    auto* localiza = window->findChild<QAbstractButton*>("B_Localiza");
    ASSERT_NE(localiza, nullptr);
    localiza->click();
    EXPECT_EQ(shownWindow, "F_Erro");
    EXPECT_TRUE(shownText.contains("BOLETIM_ABATE")) << shownText.toStdString();
}

}  // namespace

namespace {

// Counts hidden windows as well, unlike topLevel, which finds only visible ones. A window that was
// created but never shown would otherwise go unnoticed.
int bulletinWindowsAlive() {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == "F_BoletimAbate") ++n;
    return n;
}

TEST_F(ModuleTest, AModalWindowThatFailsToShowIsStillReleased) {
    writeSessionRows();
    module.DBSync(&suite.connection());
    suite.connection().execute("DROP TABLE KORVA_PEC.BOLETIM_ABATE");
    // Whatever modal window the failure brings up (the error window, the
    // list itself) is closed as soon as it shows.
    QStringList modals;
    // This timer keeps running after the first window, where whenModal stops, because a failure
    // may bring up several modal windows in turn and any one left open would block the test. It is
    // declared after the list it fills, so it is destroyed first.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            modals << w->objectName();
            w->close();
        }
    });
    closer.start(20);
    try {
        module.Ex_F_BoletimAbate(true);
    } catch (const std::exception&) {
        // The exports catch nothing: an error while showing reaches the host.
    }
    closer.stop();
    // Seeing the error window proves that the failure really happened, which gives the count of
    // zero below its meaning.
    EXPECT_TRUE(modals.contains("F_Erro")) << modals.join(',').toStdString();
    EXPECT_EQ(bulletinWindowsAlive(), 0);
}

}  // namespace
