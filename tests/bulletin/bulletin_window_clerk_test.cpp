// The bulletin list window as a clerk works it from the keyboard: the order
// of Tab and Enter, the pop-up keys after a listing, blank dates, a company
// the user may not see, and how a locked choice looks.

#include "bulletin_fixture.h"

#include "tests/support/ModalSteps.h"

#include "platform/ui/DBLookupComboBox.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace {

// The name of the control that has the focus; a radio button answers for its group.
QString focusedName(TF_BoletimAbate* w) {
    QWidget* f = w->ActiveControl();
    if (!f) return QStringLiteral("(none)");
    if (qobject_cast<QRadioButton*>(f)) f = f->parentWidget();
    return f->objectName();
}

// The stops the key makes from the company box, until it comes back there.
QStringList stops(TF_BoletimAbate* w, Qt::Key key) {
    w->DBLookupComboBox1->setFocus();
    QStringList seen{focusedName(w)};
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(w->windowHandle(), key);
        const QString name = focusedName(w);
        if (name == seen.first()) break;
        seen << name;
    }
    return seen;
}

std::string walk(TF_BoletimAbate* w, Qt::Key key, qsizetype count = -1) {
    return stops(w, key).mid(0, count).join(", ").toStdString();
}

TEST_F(BulletinWindowTest, TabAndEnterFollowTheScreen) {
    show();
    ASSERT_TRUE(testsupport::activateWindow(window));
    window->ChkBxGerarPorGrupoEspecie->SetEnabled(true);
    const QStringList screenOrder{"DBLookupComboBox1",
                                  "DorvikDateTimeEdit1",
                                  "DorvikDateTimeEdit2",
                                  "RadioGroup1",
                                  "CheckBox1",
                                  "ChkBxGerarPorGrupoEspecie",
                                  "DBGrid1"};
    EXPECT_EQ(walk(window, Qt::Key_Tab), screenOrder.join(", ").toStdString());
    // Enter moves on like Tab up to the list (in the list it moves the column).
    EXPECT_EQ(walk(window, Qt::Key_Return, 6), screenOrder.mid(0, 6).join(", ").toStdString());
    // A locked check box is passed over.
    window->ChkBxGerarPorGrupoEspecie->SetEnabled(false);
    EXPECT_FALSE(stops(window, Qt::Key_Tab).contains("ChkBxGerarPorGrupoEspecie"));
}

TEST_F(BulletinWindowTest, AfterAListingThePopupKeysWorkFromTheList) {
    show();
    ASSERT_TRUE(testsupport::activateWindow(window));
    window->B_Localiza->Click();
    EXPECT_EQ(window->ActiveControl(), window->DBGrid1);
    const int listed = window->MainTable->RecordCount();
    ASSERT_GT(listed, 0);

    const QString asked = deleteQuestion();
    ui::MessageBoxScript script{ui::mrYes};
    QTest::keyClick(window->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].text, asked);
    EXPECT_EQ(window->MainTable->RecordCount(), listed - 1);

    // The same with no control focused at all.
    window->SetActiveControl(nullptr);
    script.Answer(ui::mrNo);
    QTest::keyClick(window->windowHandle(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(window->MainTable->RecordCount(), listed - 1);
}

TEST_F(BulletinWindowTest, BlankDatesListNothingAndCannotGenerate) {
    show();
    ui::MessageBoxScript script;
    window->DorvikDateTimeEdit1->SetDate(QDate());
    window->DorvikDateTimeEdit2->SetDate(QDate());
    EXPECT_FALSE(window->B_Novo->isEnabled());
    window->B_Localiza->Click();
    EXPECT_TRUE(window->MainTable->Active());
    EXPECT_TRUE(window->MainTable->IsEmpty());
    EXPECT_FALSE(window->B_Novo->isEnabled());
    // One date given is still no single day.
    window->DorvikDateTimeEdit1->SetDate(today());
    EXPECT_FALSE(window->B_Novo->isEnabled());
    window->DorvikDateTimeEdit2->SetDate(today());
    EXPECT_TRUE(window->B_Novo->isEnabled());
    EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
}

TEST_F(BulletinWindowTest, ACompanyTheUserMayNotSeeGivesWayToOneShownAndSaid) {
    // Company 3 exists but is not among the clerk's companies.
    suite.connection().execute("BEGIN KORVA.PKG_KORVA.SET_EMPRESA(:E); END;", {{"E", 3}});
    ui::MessageBoxScript script;
    show();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].type, ui::mtWarning);
    EXPECT_TRUE(script.shown()[0].text.startsWith(
        QString::fromUtf8("O usuário não tem permissão na empresa 3.")))
        << script.shown()[0].text.toStdString();
    // The box shows the company that the list and the generation work on.
    const double shown = window->DBLookupComboBox1->KeyValue().toDouble();
    EXPECT_EQ(shown, window->Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
    EXPECT_FALSE(window->DBLookupComboBox1->Text().isEmpty());
    EXPECT_EQ(window->MainTable->ParamByName("EMPRESA").Value().toDouble(), shown);
}

TEST_F(BulletinWindowTest, TheLockedGroupingBoxLooksDisabled) {
    show();
    ASSERT_FALSE(window->ChkBxGerarPorGrupoEspecie->isEnabled());
    const QPalette look = window->ChkBxGerarPorGrupoEspecie->palette();
    EXPECT_EQ(look.color(QPalette::Disabled, QPalette::WindowText),
              QApplication::palette(window->ChkBxGerarPorGrupoEspecie)
                  .color(QPalette::Disabled, QPalette::WindowText));
    EXPECT_NE(look.color(QPalette::Disabled, QPalette::WindowText),
              look.color(QPalette::Active, QPalette::WindowText));
}

}  // namespace
