// The bulletin list window tells and keeps what the clerk set: a date box
// left with another date lists that period, the status line says which
// filter is applied and removes it, the filter offers the grid's titles, and
// dragged column widths and the grouping choice come back next time.

#include "bulletin_fixture.h"

#include "framework/C_FiltroGlobal2.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "tests/support/FilterDriving.h"
#include "tests/support/ModalSteps.h"

#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

namespace {

double bulletinsBetween(BulletinWindowTest& t, const QDate& first, const QDate& last) {
    return t.count(
        "SELECT COUNT(*) FROM KORVA_PEC.BOLETIM_ABATE WHERE CODIGO_EMPRESA = 1 AND DATA BETWEEN "
        ":A AND :B",
        {{"A", QDateTime(first, QTime(0, 0))}, {"B", QDateTime(last, QTime(0, 0))}});
}

void typeDate(ui::DateEdit* box, const QDate& date) {
    box->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(box->hasFocus());
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClicks(box, date.toString(QStringLiteral("ddMMyyyy")));
}

QString focusedName(TF_BoletimAbate* w) {
    QWidget* f = w->ActiveControl();
    if (!f) return QStringLiteral("(none)");
    if (qobject_cast<QRadioButton*>(f)) f = f->parentWidget();
    return f->objectName();
}

// Leaving either date box with another date lists the new period at once,
// and Tab goes on where it was going; leaving it unchanged reads nothing.
TEST_F(BulletinWindowTest, LeavingADateBoxWithAnotherDateListsThatPeriod) {
    const struct {
        const char* name;
        int listedFirst, listedLast;  // days back of the period listed before
        ui::DateEdit* TF_BoletimAbate::*box;
        int typed;        // days back of the date typed
        int first, last;  // the period once the box was left
        const char* next;
    } cases[] = {
        {"an earlier first day", 1, 1, &TF_BoletimAbate::DorvikDateTimeEdit1, 4, 4, 1,
         "DorvikDateTimeEdit2"},
        {"a later last day", 4, 4, &TF_BoletimAbate::DorvikDateTimeEdit2, 1, 4, 1, "RadioGroup1"},
        {"an earlier last day", 4, 1, &TF_BoletimAbate::DorvikDateTimeEdit2, 3, 4, 3,
         "RadioGroup1"},
    };
    const auto day = [](int back) { return today().addDays(-back); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show();
        ASSERT_TRUE(testsupport::activateWindow(window));
        window->RadioGroup1->SetItemIndex(2);
        window->DorvikDateTimeEdit1->SetDate(day(c.listedFirst));
        window->DorvikDateTimeEdit2->SetDate(day(c.listedLast));
        window->B_Localiza->Click();
        const int before = window->MainTable->RecordCount();
        ASSERT_EQ(before, bulletinsBetween(*this, day(c.listedFirst), day(c.listedLast)));
        ASSERT_NE(before, bulletinsBetween(*this, day(c.first), day(c.last)));
        ui::DateEdit* box = window->*c.box;
        typeDate(box, day(c.typed));
        ASSERT_EQ(box->Date(), day(c.typed));
        // Typed, not yet left: the list still shows the period it was read for.
        EXPECT_EQ(window->MainTable->RecordCount(), before);
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(focusedName(window), c.next);
        EXPECT_EQ(window->MainTable->ParamByName("DATA_INICIAL").Value().toDateTime().date(),
                  day(c.first));
        EXPECT_EQ(window->MainTable->ParamByName("DATA_FINAL").Value().toDateTime().date(),
                  day(c.last));
        EXPECT_EQ(window->MainTable->RecordCount(),
                  bulletinsBetween(*this, day(c.first), day(c.last)));
    }

    // Passing through a box without changing its date leaves the list where it stands.
    show();
    ASSERT_TRUE(testsupport::activateWindow(window));
    window->RadioGroup1->SetItemIndex(2);
    window->DorvikDateTimeEdit1->SetDate(today().addDays(-4));
    window->B_Localiza->Click();
    ASSERT_GT(window->MainTable->RecordCount(), 2);
    window->MainTable->SetRecNo(3);
    for (ui::DateEdit* box : {window->DorvikDateTimeEdit1, window->DorvikDateTimeEdit2}) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    EXPECT_EQ(window->MainTable->RecNo(), 3);
}

// The filter offers the list's columns by their titles and keeps the field's
// name in the criterion; the status line says what is filtered, in the
// window's language, and "&Remove Filtro" shows the whole list again
// in the order it was sorted.
TEST_F(BulletinWindowTest, TheStatusLineShowsTheFilterAndRemovesIt) {
    ui::LangDispatcher languages;
    show();
    for (ui::LangComponent* c : window->findChildren<ui::LangComponent*>())
        c->SetDispatcher(&languages);
    ASSERT_TRUE(testsupport::activateWindow(window));
    window->RadioGroup1->SetItemIndex(2);
    window->DorvikDateTimeEdit1->SetDate(today().addDays(-5));
    window->B_Localiza->Click();
    window->CliqueTitulo(window->DBGrid1->Column(2));
    const int all = window->MainTable->RecordCount();
    EXPECT_EQ(window->Label_Filtro->text(), "Sem filtro");
    EXPECT_FALSE(window->B_LimpaFiltro->Enabled());

    QString picked;
    testsupport::whenDialogShows([&](TF_FiltroGlobal2& d) {
        EXPECT_EQ(d.DBComboBox1->Items(), (QStringList{"Número", "Data", "Espécie"}));
        d.Q_Criterio->Append();
        d.DBComboBox1->SetItemIndex(d.DBComboBox1->Items().indexOf("Espécie"));
        picked = d.Q_Criterio->FieldByName("CAMPO").AsString().trimmed();
        d.Q_Criterio->FieldByName("OPERADOR").SetAsString("CONTENDO");
        d.Q_Criterio->FieldByName("VALOR1").SetAsString("BOV");
        d.B_OK->Click();
    });
    window->B_Filtro->Click();
    EXPECT_EQ(picked, "DESCRICAO_GRUPO_ESPECIE");
    const int filtered = window->MainTable->RecordCount();
    ASSERT_GT(filtered, 0);
    ASSERT_LT(filtered, all);
    const struct {
        int language;
        const char* filter;
        const char* none;
    } words[] = {{1, "Filtro: Espécie CONTENDO BOV", "Sem filtro"},
                 {2, "Filtro: Espécie CONTENDO BOV", "Sin filtro"},
                 {3, "Filter: Espécie CONTENDO BOV", "No filter"}};
    for (const auto& w : words) {
        languages.SetActiveLanguage(w.language);
        EXPECT_EQ(window->Label_Filtro->text(), QString::fromUtf8(w.filter)) << w.language;
    }
    languages.SetActiveLanguage(1);
    EXPECT_TRUE(window->B_LimpaFiltro->Enabled());

    QTest::mouseClick(window->B_LimpaFiltro, Qt::LeftButton);
    EXPECT_EQ(window->MainTable->RecordCount(), all);
    EXPECT_EQ(window->MainTable->SQL().last(), "ORDER BY \"DESCRICAO_GRUPO_ESPECIE\"");
    EXPECT_FALSE(window->MainTable->SQL().join('\n').contains("LIKE"));
    EXPECT_EQ(window->MainTable->ParamByName("TIPO_ABATE").Value().toString(), "0");
    EXPECT_FALSE(window->B_LimpaFiltro->Enabled());
    for (const auto& w : words) {
        languages.SetActiveLanguage(w.language);
        EXPECT_EQ(window->Label_Filtro->text(), QString::fromUtf8(w.none)) << w.language;
    }
    languages.SetActiveLanguage(1);

    // The next filter starts without the removed criteria.
    int offered = -1;
    testsupport::whenDialogShows([&](TF_FiltroGlobal2& d) {
        offered = d.Q_Criterio->RecordCount();
        d.B_Cancela->Click();
    });
    window->B_Filtro->Click();
    EXPECT_EQ(offered, 0);
}

// A width the clerk dragged holds over a new listing and comes back the next
// time the window opens; the columns not dragged keep the width the grid
// gives them.
TEST_F(BulletinWindowTest, DraggedColumnWidthsComeBackNextTime) {
    show();
    ASSERT_TRUE(testsupport::activateWindow(window));
    ui::DBGrid* grid = window->DBGrid1;
    const int fitted0 = grid->columnWidth(0), fitted1 = grid->columnWidth(1);
    dragTitleEdge(grid, 1, 60);
    const int dragged = grid->columnWidth(1);
    ASSERT_GT(dragged, fitted1 + 30);
    window->B_Localiza->Click();
    EXPECT_EQ(grid->columnWidth(1), dragged);
    window->Close();

    show();
    EXPECT_EQ(window->DBGrid1->columnWidth(1), dragged);
    EXPECT_EQ(window->DBGrid1->columnWidth(0), fitted0);
}

// The grouping the clerk chose for the generation comes back; a bulletin of
// the list still locks the box to the grouping it was generated with.
TEST_F(BulletinWindowTest, TheGroupingChoiceComesBackNextTime) {
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped);
        suite.setClockOffsetDays(0);  // today: nothing generated yet, the box is free
        show();
        ASSERT_TRUE(testsupport::activateWindow(window));
        ASSERT_TRUE(window->MainTable->IsEmpty());
        ASSERT_TRUE(window->ChkBxGerarPorGrupoEspecie->isEnabled());
        if (window->ChkBxGerarPorGrupoEspecie->Checked() != grouped)
            QTest::mouseClick(window->ChkBxGerarPorGrupoEspecie, Qt::LeftButton);
        ASSERT_EQ(window->ChkBxGerarPorGrupoEspecie->Checked(), grouped);
        window->Close();

        show();
        EXPECT_EQ(window->ChkBxGerarPorGrupoEspecie->Checked(), grouped);
        window->Close();
    }
}

}  // namespace
