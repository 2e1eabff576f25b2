// The filter dialog driven through its controls: the navigator, the combo
// boxes of a criterion row, the value boxes and the OK button.

#include "filter_fixture.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/SpeedButton.h"

#include <QLabel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>

namespace filtertest {
namespace {

// Chooses an entry by its text. findText gives -1 for an unknown text, and the assertion then ends
// this helper before the selection changes; it does not end the calling test.
void pick(ui::DBComboBox* box, const QString& item) {
    const int index = box->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    box->SetItemIndex(index);
}

// Reads the current criterion row, so the result depends on where Q_Criterio stands. Blanks around
// the value are dropped.
QString field(TF_FiltroGlobal2& d, const char* name) {
    return d.Q_Criterio->FieldByName(QString::fromLatin1(name)).AsString().trimmed();
}

TEST_F(FilterFixture, CriteriaEnteredThroughTheControls) {
    auto table = mainTable();
    // Starts without criteria. The step runs inside the modal loop and has to close the dialog,
    // here with the final click on OK.
    const FilterRun run = runFilter(*table, {}, [](TF_FiltroGlobal2& d) {
        ASSERT_TRUE(testsupport::activateWindow(&d));
        // The choices are the columns the statement returns. EMPRESA appears only in its inner
        // condition and is not offered.
        EXPECT_EQ(d.DBComboBox1->Items(),
                  (QStringList{"NUMERO", "DESCRICAO_GRUPO_ESPECIE", "DATA_ABATE", "OBS"}));
        // First criterion through the navigator's Insert button.
        QTest::mouseClick(d.DBNavigator1->Button(ui::nbInsert), Qt::LeftButton);
        // A new row arrives filled in: connector, first column and operator.
        EXPECT_EQ(field(d, "CONECTOR"), "E");
        EXPECT_EQ(field(d, "CAMPO"), "NUMERO");
        EXPECT_EQ(field(d, "OPERADOR"), "IGUAL");
        pick(d.DBComboBox2, "MAIOR IGUAL");
        QTest::mouseClick(d.DBEdit1, Qt::LeftButton);
        QTest::keyClicks(d.DBEdit1, "10");
        // Moving below the last row adds the second criterion.
        QTest::keyClick(d.DBEdit1, Qt::Key_Down);
        EXPECT_EQ(d.Q_Criterio->RecordCount(), 2);
        // The new row is also the current one, so the picks below change the second criterion and
        // leave the first alone.
        EXPECT_EQ(d.Q_Criterio->RecNo(), 2);
        EXPECT_EQ(field(d, "CAMPO"), "NUMERO");
        pick(d.DBComboBox3, "OU");
        pick(d.DBComboBox1, "DESCRICAO_GRUPO_ESPECIE");
        pick(d.DBComboBox2, "CONTENDO");
        QTest::mouseClick(d.DBEdit1, Qt::LeftButton);
        QTest::keyClicks(d.DBEdit1, "BOV");
        // The typed text is still in the box when OK is pressed.
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });
    EXPECT_TRUE(run.ok);
    EXPECT_TRUE(run.messages.empty());
    // The number is written bare, while the text is quoted and CONTENDO puts % on both sides. The
    // first row's connector is not written; the second row's OU becomes OR.
    EXPECT_EQ(table->SQL(),
              (baseStatement() + QStringList{filter::kWhereMarker, "WHERE ", "  \"NUMERO\" >= 10",
                                             "OR  \"DESCRICAO_GRUPO_ESPECIE\" LIKE '%BOV%'"}));
    // 10, 12, 15 and 20 meet the first condition; 1 and 2.5 come in through their BOV texts. 2 is
    // SUINOS and meets neither. 30 is BOVINOS but belongs to company 2, and the inner select keeps
    // it out despite the OR.
    EXPECT_EQ(numbers(*table), (QStringList{"1", "2.5", "10", "12", "15", "20"}));
}

TEST_F(FilterFixture, NavigatorDeletesWithoutAsking) {
    auto table = mainTable();
    const FilterRun run =
        runFilter(*table, {{"", "NUMERO", "IGUAL", "1", ""}, {"E", "NUMERO", "IGUAL", "2", ""}},
                  [](TF_FiltroGlobal2& d) {
                      EXPECT_EQ(d.DBNavigator1->VisibleButtons(), ui::nbInsert | ui::nbDelete);
                      // Delete takes the current row, so this decides that the second criterion
                      // goes.
                      d.Q_Criterio->Last();
                      // Has to exist before the click to record a question the delete might ask.
                      ui::MessageBoxScript none;
                      QTest::mouseClick(d.DBNavigator1->Button(ui::nbDelete), Qt::LeftButton);
                      EXPECT_TRUE(none.shown().empty());
                      EXPECT_EQ(d.Q_Criterio->RecordCount(), 1);
                      d.B_OK->Click();
                  });
    EXPECT_TRUE(run.ok);
    // Shows which row went: had the first been deleted, the list would hold 2.
    EXPECT_EQ(numbers(*table), QStringList{"1"});
}

// What choosing an operator does to the value boxes of the row.
TEST_F(FilterFixture, OperatorChoiceGovernsTheValueBoxes) {
    // Every row is first filled with 1 and 2; valor1 and valor2 are what the operator leaves of
    // them. ENTRE keeps both, IGUAL and DENTRO the first, NULO none.
    const struct {
        const char* op;
        const char* valor1;
        const char* valor2;
        bool edit1;
        bool edit2;
    } cases[] = {
        {"ENTRE", "1", "2", true, true},
        {"IGUAL", "1", "", true, false},
        {"DENTRO", "1", "", true, false},
        {"NULO", "", "", false, false},
    };
    QObject owner;
    auto* d = new TF_FiltroGlobal2(&owner);
    // Declared after owner, so the dialog is released while its owner still exists.
    std::unique_ptr<TF_FiltroGlobal2, ui::FormDeleter> guard(d);
    d->Q_Criterio->Open();
    // Set before the first Append, because a new row takes its CAMPO from it.
    d->CampoDefault = "NUMERO";
    ASSERT_TRUE(testsupport::activateWindow(d));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.op);
        d->Q_Criterio->Append();
        EXPECT_EQ(field(*d, "CAMPO"), "NUMERO");
        // Both values go in before the operator is picked, since it is the pick that clears the
        // unused ones.
        d->Q_Criterio->FieldByName("VALOR1").SetAsString("1");
        d->Q_Criterio->FieldByName("VALOR2").SetAsString("2");
        pick(d->DBComboBox2, c.op);
        // Brings what the controls hold into the record before the fields are read.
        ui::UpdateRecord(d->Q_Criterio);
        EXPECT_EQ(field(*d, "VALOR1"), c.valor1);
        EXPECT_EQ(field(*d, "VALOR2"), c.valor2);
        QTest::mouseClick(d->DBEdit1, Qt::LeftButton);
        EXPECT_EQ(d->DBEdit1->ReadOnly(), !c.edit1);
        // A blocked box also shows it by its cursor, so ReadOnly and the shape have to change
        // together.
        EXPECT_EQ(d->DBEdit1->cursor().shape(), c.edit1 ? Qt::IBeamCursor : Qt::ForbiddenCursor);
        d->DBEdit2->setFocus();  // entering the box is enough
        EXPECT_EQ(d->DBEdit2->ReadOnly(), !c.edit2);
        EXPECT_EQ(d->DBEdit2->cursor().shape(), c.edit2 ? Qt::IBeamCursor : Qt::ForbiddenCursor);
        // Stores the row, so the next case appends a fresh one.
        d->Q_Criterio->Post();
    }
}

// The boxes of a criterion row show their longest entry whole, and a value
// box takes at most the criteria table's 40 characters.
TEST_F(FilterFixture, BoxesFitTheirEntriesAndValuesTheirWidth) {
    auto table = mainTable();
    runFilter(*table, {{"E", "DESCRICAO_GRUPO_ESPECIE", "ENTRE", "", ""}}, [](TF_FiltroGlobal2& d) {
        ASSERT_TRUE(testsupport::activateWindow(&d));
        for (ui::DBComboBox* box : {d.DBComboBox3, d.DBComboBox1, d.DBComboBox2}) {
            SCOPED_TRACE(box->objectName().toStdString());
            QStyleOptionComboBox option;
            option.initFrom(box);
            // The style works out the text area from this option: the box without its frame and
            // arrow, which is the room an entry really has.
            option.editable = false;
            const QRect text = box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                            QStyle::SC_ComboBoxEditField, box);
            for (const QString& item : box->Items())
                EXPECT_LE(box->fontMetrics().horizontalAdvance(item), text.width())
                    << item.toStdString();
        }
        // The row stays in order, inside the grid, under its headings.
        const QList<QWidget*> row{d.DBComboBox3, d.DBComboBox1, d.DBComboBox2, d.DBEdit1,
                                  d.DBEdit2};
        // The comparison is strict, so neighbours may neither overlap nor touch.
        for (int i = 1; i < row.size(); ++i)
            EXPECT_GT(row[i]->x(), row[i - 1]->x() + row[i - 1]->width());
        EXPECT_LE(d.DBEdit2->geometry().right(), d.DBCtrlGrid1->width());
        EXPECT_GE(d.DBEdit1->width(), 80);
        // The combo box's x counts from the grid and the label's from the dialog, so the grid's
        // own x is added.
        EXPECT_EQ(d.Label3->x(), d.DBCtrlGrid1->x() + d.DBComboBox2->x());

        for (ui::DBEdit* value : {d.DBEdit1, d.DBEdit2}) {
            EXPECT_EQ(value->maxLength(), filter::kValorWidth);
            value->setFocus();
            // 45 characters are typed into a box that takes 40; the last five must be dropped.
            QTest::keyClicks(value, QString(45, u'x'));
            EXPECT_EQ(value->text(), QString(filter::kValorWidth, u'x'));
        }
        // Ends the modal loop without trying the criteria, whose values are unfit for a statement.
        d.B_Cancela->Click();
    });
}

TEST_F(FilterFixture, DialogLayout) {
    QObject owner;
    auto* d = new TF_FiltroGlobal2(&owner);
    std::unique_ptr<TF_FiltroGlobal2, ui::FormDeleter> guard(d);
    EXPECT_EQ(d->Caption(), "Filtro");
    EXPECT_EQ(d->Owner(), &owner);
    EXPECT_EQ(d->size(), QSize(602, 309));
    EXPECT_EQ(d->B_OK->Caption(), "&OK");
    EXPECT_EQ(d->B_Cancela->Caption(), "&Cancela");
    EXPECT_EQ(d->DBComboBox3->Items(), (QStringList{"E", "OU"}));
    // The box offers the same list that the filter code provides, so the two cannot drift apart.
    EXPECT_EQ(d->DBComboBox2->Items(), filter::operatorWords());
    EXPECT_EQ(d->DBCtrlGrid1->RowCount(), 8);
    EXPECT_EQ(d->DBCtrlGrid1->PanelHeight(), 29);
    for (const char* name :
         {"B_OK", "B_Cancela", "DBNavigator1", "DBCtrlGrid1", "DBComboBox1", "DBComboBox2",
          "DBComboBox3", "DBEdit1", "DBEdit2", "Q_Criterio", "DS_Criterio", "QryTeste"})
        EXPECT_NE(d->FindComponent(name), nullptr) << name;
    // The criteria are changed in memory only: the update object is comments.
    EXPECT_EQ(d->Q_Criterio->UpdateObject, &d->Upd_Criterio);
    EXPECT_TRUE(d->Q_Criterio->CachedUpdates);
    EXPECT_EQ(d->Upd_Criterio.InsertSQL, QStringList{"/* inserido para permitir inserir */"});
    d->Q_Criterio->Open();
    // The order matters as well as the names: the fixture writes criteria by field position,
    // CONECTOR first.
    EXPECT_EQ(d->Q_Criterio->FieldNames().join(',').toUpper(),
              "CONECTOR,CAMPO,OPERADOR,VALOR1,VALOR2");
    EXPECT_TRUE(d->Q_Criterio->IsEmpty());
}

}  // namespace
}  // namespace filtertest
