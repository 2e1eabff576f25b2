// The record editor base over a list of species groups: saving in one
// transaction, a failed save, the question before losing changes, deleting
// with confirmation, the read-only mode and its undoing, the exit check
// before saving, the pop-up shortcuts, title-click sorting, texts, layout.

#include "entrygrid5_fixture.h"

#include "framework/TitleSort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Components.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "suitedb/SuiteDb.h"
#include "tests/support/ModalSteps.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace basetest {
namespace {

using testsupport::whenReady;

// The list window holds the table and the editor works on that same table through its data source.
// A test can therefore look at a change in three places: the editor's boxes, the table's current
// row and the database.
class DetailGridTest : public BaseFormsFixture {
protected:
    void SetUp() override {
        BaseFormsFixture::SetUp();
        list = create<TestListWindow>(nullptr);
        // The row is found by its key from before the edit, so a change to the key itself still
        // hits the right row.
        list->UPD_MainTable.ModifySQL = {QStringLiteral(
            "UPDATE KORVA_PEC.GRUPO_ESPECIE SET ID_GRUPO_ESPECIE = :ID_GRUPO_ESPECIE, "
            "DESCRICAO = :DESCRICAO WHERE ID_GRUPO_ESPECIE = :OLD_ID_GRUPO_ESPECIE")};
        list->UPD_MainTable.InsertSQL = {
            QStringLiteral("INSERT INTO KORVA_PEC.GRUPO_ESPECIE (ID_GRUPO_ESPECIE, DESCRICAO) "
                           "VALUES (:ID_GRUPO_ESPECIE, :DESCRICAO)")};
        list->MainTable->Open();
        editor = create<TestDetailWindow>(nullptr, list->DS_MainTable);
    }
    void TearDown() override {
        // The editor was built on the list's data source, so it goes first, and both go before the
        // base fixture is taken down.
        editor.reset();
        list.reset();
        BaseFormsFixture::TearDown();
    }

    // Runs fn inside the editor's next modal run, once it shows. A run that
    // fn leaves open, nobody having asked to close it, is closed with its
    // changes dropped.
    void whileShown(std::function<void()> fn) {
        // Call this before NovoRegistro, AlteraRegistro or ConsultaRegistro. Those run the window
        // modally and return only when it has closed, so a step arranged afterwards would come too
        // late.
        TestDetailWindow* e = editor.get();
        // Both conditions are needed: the window has to be on screen and its modal run has to have
        // begun before keys and clicks mean anything.
        whenReady([e] { return e->isVisible() && e->InModal(); },
                  [e, fn] {
                      fn();
                      // If fn has already saved or asked to leave, the modal result is set and the
                      // window is left to finish by itself. Otherwise Cancela comes before Close,
                      // because closing with changes would bring up the question.
                      if (e->isVisible() && e->ModalResult() == ui::mrNone) {
                          e->Cancela();
                          e->Close();
                      }
                  },
                  e);
    }

    // Gives the editor the focus and types into a box as the user would.
    void typeInto(ui::DBEdit* box, const QString& text) {
        // A failed ASSERT in a helper leaves only the helper. The test that called it goes on,
        // with the failure recorded.
        ASSERT_TRUE(testsupport::activateWindow(editor.get()));
        box->setFocus(Qt::TabFocusReason);
        // With everything selected, the typed text replaces the old one; without this it would be
        // mixed with the text already in the box.
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    // This asks the database, not the open table, so a row that exists only in the window does not
    // count. The result is 0 or 1 for a key.
    double groupCount(double id) {
        return conn
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM KORVA_PEC.GRUPO_ESPECIE WHERE "
                                    "ID_GRUPO_ESPECIE = :I"),
                     {{QStringLiteral("I"), id}})
            .toDouble();
    }
    // Use this for what was saved and shownDescricao for what the table holds at its current row.
    // After a failed save the two must differ.
    QString storedDescricao(double id) {
        return conn
            ->scalar(QStringLiteral("SELECT DESCRICAO FROM KORVA_PEC.GRUPO_ESPECIE WHERE "
                                    "ID_GRUPO_ESPECIE = :I"),
                     {{QStringLiteral("I"), id}})
            .toString();
    }
    void goTo(double id) {
        // Moves the table's current row, which is the one AlteraRegistro, ConsultaRegistro and
        // ExcluiRegistro then work on.
        ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("ID_GRUPO_ESPECIE"), id));
    }
    QString shownDescricao() { return list->MainTable->FieldByName("DESCRICAO").AsString(); }
    db::DataSetState state() { return list->MainTable->State(); }
    bool inTransaction() { return conn->backend().inTransaction(); }

    FormPtr<TestListWindow> list;
    FormPtr<TestDetailWindow> editor;
};

TEST_F(DetailGridTest, LayoutMenusAndToolbar) {
    EXPECT_EQ(editor->Caption(), QStringLiteral("Grupo de Espécie"));
    // The editor above belongs to a subclass with its own caption, so the defaults are read from a
    // window of the base class itself.
    auto bare = create<TF_DetailGrid5>(nullptr);
    EXPECT_EQ(bare->Caption(), QStringLiteral("F_DetailGrid5"));
    EXPECT_EQ(bare->size(), QSize(525, 347));
    EXPECT_EQ(bare->minimumSize(), bare->maximumSize()) << "single border: not sizeable";
    EXPECT_TRUE(bare->KeyPreview());
    EXPECT_EQ(bare->PopupMenu(), bare->PopupMenu1);

    QStringList bar;
    for (QWidget* w : bare->ToolBar1->Controls()) bar << w->objectName();
    EXPECT_EQ(bar, (QStringList{"Template_Separator1", "B_Novo", "B_Grava", "Template_Separator2",
                                "B_Sair"}));
    EXPECT_EQ(bare->B_Novo->Hint(), QStringLiteral("Gravar e inserir um registro"));
    EXPECT_EQ(bare->B_Grava->Hint(), QStringLiteral("Gravar e fechar a tela"));
    EXPECT_EQ(bare->B_Sair->Hint(), QStringLiteral("Fechar a janela"));

    // Novo1 and Adiciona1 share Insert. They sit in different menus, the window's and the one
    // meant for grids, so the focus decides which one answers.
    const struct {
        ui::MenuItem* item;
        const char* caption;
        QKeySequence key;
    } entries[] = {
        {bare->Novo1, "&Novo", QKeySequence(Qt::Key_Insert)},
        {bare->Grava1, "&Grava", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {bare->Sair1, "&Sair", QKeySequence(Qt::Key_Escape)},
        {bare->Adiciona1, "&Adiciona", QKeySequence(Qt::Key_Insert)},
        {bare->Modifica1, "&Modifica", QKeySequence(Qt::Key_Return)},
        {bare->Exclui1, "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
    };
    for (const auto& e : entries) {
        EXPECT_EQ(e.item->Caption(), QString::fromUtf8(e.caption));
        EXPECT_EQ(e.item->ShortCut(), e.key) << e.caption;
    }
    QStringList first;
    for (ui::MenuItem* m : bare->PopupMenu1->Items()) first << m->objectName();
    EXPECT_EQ(first, (QStringList{"Novo1", "Grava1", "Sair1", "N1"}));
    QStringList second;
    for (ui::MenuItem* m : bare->PopupMenu2->Items()) second << m->objectName();
    EXPECT_EQ(second, (QStringList{"Adiciona1", "Modifica1", "Exclui1"}));
}

TEST_F(DetailGridTest, SavesANewRowAndAChangedRowThenCloses) {
    struct Case {
        const char* name;
        bool insert;
        double id;
        const char* typed;
    } cases[] = {{"new", true, 9, "SUINOS"}, {"changed", false, 3, "AVES DE CORTE"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::MessageBoxScript script;
        std::vector<bool> commits;
        // The flag tells a delete from a save. Both cases here save, so the list must end up
        // holding a single false: one call, not a delete.
        editor->OnCommit = [&](bool deleting) {
            commits.push_back(deleting);
            EXPECT_TRUE(inTransaction()) << "OnCommit runs inside the transaction";
        };
        whileShown([&] {
            // A new row has no key until it is typed, while the changed row keeps the 3 it already
            // has.
            if (c.insert) typeInto(editor->Edit_ID, QString::number(c.id));
            typeInto(editor->Edit_Descricao, QString::fromLatin1(c.typed));
            editor->B_Grava->Click();
        });
        // Both calls return only after the save button, clicked by the step above, has closed the
        // window, so the checks below see the final state.
        if (c.insert) {
            editor->NovoRegistro(list->MainTable);
        } else {
            goTo(c.id);
            editor->AlteraRegistro(list->MainTable);
        }
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(storedDescricao(c.id), QString::fromLatin1(c.typed));
        EXPECT_EQ(commits, std::vector<bool>{false});
        EXPECT_EQ(state(), db::DataSetState::Browse);
        // The table must not hold on to the change after it has been stored, or a later save could
        // send it a second time.
        EXPECT_FALSE(list->MainTable->UpdatesPending());
        EXPECT_EQ(list->MainTable->RecordUpdateStatus(), db::UpdateStatus::Unmodified);
        EXPECT_FALSE(inTransaction());
        EXPECT_TRUE(script.shown().empty()) << "a saved row asks nothing when the window closes";
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
}

TEST_F(DetailGridTest, AFailedSaveKeepsTheTypedRowInEditModeAndInsertsNothingMore) {
    ui::MessageBoxScript script;
    // Counted before the run, so that the rejected row can be seen to appear during it and to be
    // gone after it.
    const int rows = list->MainTable->RecordCount();
    int showsDuringRun = 0;
    whileShown([&] {
        // Group 1 exists: the insert breaks the key.
        typeInto(editor->Edit_ID, QStringLiteral("1"));
        typeInto(editor->Edit_Descricao, QStringLiteral("REPETIDO"));
        editor->B_Grava->Click();
        EXPECT_EQ(errors.size(), 1);
        EXPECT_TRUE(editor->isVisible());
        // The state is Edit and not Insert: the typed row already stands in the table, though the
        // database refused it, and the user goes on correcting that same row.
        EXPECT_EQ(state(), db::DataSetState::Edit);
        EXPECT_EQ(shownDescricao(), QStringLiteral("REPETIDO"));
        EXPECT_EQ(editor->Edit_Descricao->Text(), QStringLiteral("REPETIDO"));

        showsDuringRun = editor->shows;
        editor->B_Novo->Click();  // save and start another: stops at the save
        // The second button tries the same save again and fails the same way, hence a second
        // error. It must stop there, before it starts another row.
        EXPECT_EQ(errors.size(), 2);
        EXPECT_EQ(state(), db::DataSetState::Edit);
        EXPECT_EQ(list->MainTable->RecordCount(), rows + 1) << "no second new row";
        EXPECT_EQ(editor->shows, showsDuringRun) << "the show handler did not run again";
        EXPECT_FALSE(inTransaction());
    });
    editor->NovoRegistro(list->MainTable);
    EXPECT_EQ(storedDescricao(1), QStringLiteral("BOVINOS"));
    // The existing group must be untouched: still one row with key 1 and its old text.
    EXPECT_EQ(groupCount(1), 1);
    EXPECT_EQ(list->MainTable->RecordCount(), rows) << "the unsaved row goes with the run";
}

TEST_F(DetailGridTest, AFailureBeforeTheCommitRollsEverythingBack) {
    ui::MessageBoxScript script;
    // OnCommit writes in the transaction, then fails.
    editor->OnCommit = [&](bool) {
        // This row serves as a marker. It is written inside the transaction, so if it can still be
        // found after the failure, the rollback did not take place.
        conn->execute(QStringLiteral("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (50, 'TEMP')"));
        throw db::Error(QStringLiteral("Falha ao registrar a gravação"));
    };
    goTo(3);
    whileShown([&] {
        typeInto(editor->Edit_Descricao, QStringLiteral("GALINACEOS"));
        editor->B_Grava->Click();
        EXPECT_EQ(errors, QStringList{QStringLiteral("Falha ao registrar a gravação")});
        EXPECT_TRUE(editor->isVisible());
        // Only the database goes back. The table stays in Edit with the typed text, so the user
        // can try again without typing it anew.
        EXPECT_EQ(state(), db::DataSetState::Edit);
        EXPECT_EQ(shownDescricao(), QStringLiteral("GALINACEOS"));
        EXPECT_EQ(groupCount(50), 0);
        EXPECT_EQ(storedDescricao(3), QStringLiteral("AVES"));
        EXPECT_FALSE(inTransaction());
    });
    editor->AlteraRegistro(list->MainTable);
}

TEST_F(DetailGridTest, ClosingWithChangesAsksFirst) {
    // Cancel keeps the window open with the typed text, No closes it and puts the old text back,
    // and Yes saves and then closes.
    struct Case {
        const char* name;
        int answer;
        bool staysOpen;
        const char* stored;  // afterwards
        const char* shown;   // in the list's row afterwards
    } cases[] = {
        {"Cancel", ui::mrCancel, true, "AVES", "PASSAROS"},
        {"No", ui::mrNo, false, "AVES", "AVES"},
        {"Yes", ui::mrYes, false, "PASSAROS", "PASSAROS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier round may have stored another text, so the row is reset for each answer. The
        // table is then reopened to read it again, as it was loaded before this statement ran.
        conn->execute(QStringLiteral(
            "UPDATE KORVA_PEC.GRUPO_ESPECIE SET DESCRICAO = 'AVES' WHERE ID_GRUPO_ESPECIE = 3"));
        list->MainTable->Close();
        list->MainTable->Open();
        goTo(3);
        // The script answers the message box in place of a user and records its text and buttons
        // for the checks below.
        ui::MessageBoxScript script{c.answer};
        bool openAfterAnswer = false;
        QString shownWhileOpen;
        whileShown([&] {
            typeInto(editor->Edit_Descricao, QStringLiteral("PASSAROS"));
            editor->B_Sair->Click();
            TestDetailWindow* e = editor.get();
            // For Cancel the window has to be looked at after the answer, so a second step waits
            // until the script has recorded the question. It then drops the changes and closes, as
            // nothing else would end the modal run.
            if (c.staysOpen)
                whenReady([&] { return !script.shown().empty(); },
                          [&, e] {
                              openAfterAnswer = e->isVisible();
                              shownWhileOpen = shownDescricao();
                              e->Cancela();
                              e->Close();
                          },
                          e);
        });
        editor->AlteraRegistro(list->MainTable);
        // An ASSERT, because the next lines read the first entry, which must exist.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("Dados alterados. Deseja gravar o registro?"));
        EXPECT_EQ(script.shown()[0].buttons, ui::mbYesNoCancel);
        EXPECT_EQ(openAfterAnswer, c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(shownWhileOpen, QStringLiteral("PASSAROS"));
        }
        EXPECT_EQ(storedDescricao(3), QString::fromLatin1(c.stored));
        goTo(3);
        if (!c.staysOpen) {
            EXPECT_EQ(shownDescricao(), QString::fromLatin1(c.shown));
        }
        EXPECT_EQ(state(), db::DataSetState::Browse);
    }
}

TEST_F(DetailGridTest, ClosingAnUntouchedRowAsksNothing) {
    ui::MessageBoxScript script;
    // Opening a row for change does not count as a change by itself; the question must come only
    // after something was typed.
    goTo(3);
    whileShown([&] { editor->B_Sair->Click(); });
    editor->AlteraRegistro(list->MainTable);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(state(), db::DataSetState::Browse);
}

TEST_F(DetailGridTest, DeleteAsksOrTakesTheGivenAnswer) {
    // The argument retorno counts only when nothing is asked. "asked, no" passes mrYes there and
    // the row must still stay. "not asked, 0" has a Yes waiting in the script, which must not be
    // used.
    struct Case {
        const char* name;
        bool pergunta;
        int retorno;
        int answer;  // when asked
        bool deleted;
    } cases[] = {
        {"asked, yes", true, 0, ui::mrYes, true},
        {"asked, no", true, ui::mrYes, ui::mrNo, false},
        {"not asked, 6", false, 6, ui::mrNo, true},
        {"not asked, 0", false, 0, ui::mrYes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds that delete take group 4 away, so it is put back when missing. Group 1 would
        // not do, as species refer to it and its delete fails.
        if (groupCount(4) == 0)
            conn->execute(
                QStringLiteral("INSERT INTO KORVA_PEC.GRUPO_ESPECIE VALUES (4, 'CAPRINOS')"));
        list->MainTable->Close();
        list->MainTable->Open();
        // Counted after reopening, so that a row just put back is included.
        const int rows = list->MainTable->RecordCount();
        goTo(4);
        std::vector<bool> commits;
        editor->OnCommit = [&](bool deleting) { commits.push_back(deleting); };
        ui::MessageBoxScript script{c.answer};
        editor->ExcluiRegistro(list->MainTable, c.pergunta, c.retorno);

        // Deleting works on the list's current row without showing the editor.
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(script.shown().size(), c.pergunta ? 1u : 0u);
        if (c.pergunta) {
            EXPECT_EQ(script.shown()[0].text, QStringLiteral("Deseja excluir registro?"));
            EXPECT_EQ(script.shown()[0].buttons, ui::mbYesNo);
        }
        EXPECT_EQ(groupCount(4), c.deleted ? 0 : 1);
        EXPECT_EQ(list->MainTable->RecordCount(), c.deleted ? rows - 1 : rows);
        // When the answer is no, OnCommit must not run at all; when the row goes, it runs once
        // with true.
        EXPECT_EQ(commits, c.deleted ? std::vector<bool>{true} : std::vector<bool>{});
        EXPECT_FALSE(list->MainTable->UpdatesPending());
        EXPECT_FALSE(inTransaction());
    }
}

TEST_F(DetailGridTest, AFailedDeleteBringsTheRowBackAndPassesTheError) {
    const int rows = list->MainTable->RecordCount();
    goTo(1);  // its species refer to it
    // Here the error reaches the caller as an exception. In the save tests it comes from a button
    // click and ends up in the errors list instead.
    EXPECT_THROW(editor->ExcluiRegistro(list->MainTable, false, ui::mrYes), db::Error);
    // The row must be back in the table as well, not just still in the database, and no delete may
    // be left pending for the next save.
    EXPECT_EQ(list->MainTable->RecordCount(), rows);
    EXPECT_TRUE(list->MainTable->Locate(QStringLiteral("ID_GRUPO_ESPECIE"), 1.0));
    EXPECT_FALSE(list->MainTable->UpdatesPending());
    EXPECT_EQ(groupCount(1), 1);
    EXPECT_FALSE(inTransaction());
}

// Enabled state of a button or menu entry, read-only state of a grid.
QMap<QString, bool> lockStates(TF_DetailGrid5& w) {
    // Mind that true has two meanings: a button or menu entry can be used, but a grid is locked.
    // Keys are object names, so two snapshots of the same window can be compared as a whole. In a
    // locked window B_Sair and DBGrid1 are true and B_Novo is false.
    QMap<QString, bool> states;
    for (QObject* c : w.Components()) {
        if (auto* b = qobject_cast<ui::SpeedButton*>(c))
            states.insert(c->objectName(), b->Enabled());
        if (auto* m = qobject_cast<ui::MenuItem*>(c)) states.insert(c->objectName(), m->Enabled());
        if (auto* g = qobject_cast<ui::DBGrid*>(c)) states.insert(c->objectName(), g->ReadOnly());
    }
    return states;
}

TEST_F(DetailGridTest, WithoutTheUpdateRightEverythingButTheExitIsLockedUntilTheNextNew) {
    // States a subclass chose: a disabled button, an editable grid.
    editor->B_Novo->SetEnabled(false);
    editor->body.DBGrid1->SetReadOnly(false);
    // Taken before the viewer logs in, so it holds the states the window must return to at the
    // end, including the button that was already off.
    const QMap<QString, bool> before = lockStates(*editor);
    login(suitedb::kDemoViewer);

    ui::MessageBoxScript script;
    // Two openings matter: the second finds the controls already locked. If it remembered those
    // states as the ones to restore, the last comparison in this test would fail.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        goTo(3);
        QMap<QString, bool> during;
        whileShown([&] {
            during = lockStates(*editor);
            // Typing is tried on purpose. It must change neither the row shown nor the stored one,
            // and leaving must not bring up the question.
            typeInto(editor->Edit_Descricao, QStringLiteral("NADA"));
            editor->B_Sair->Click();
        });
        editor->AlteraRegistro(list->MainTable);
        // With an empty map the loop below would check nothing and pass.
        ASSERT_FALSE(during.isEmpty());
        for (auto it = during.cbegin(); it != during.cend(); ++it) {
            const bool isGrid = it.key() == QLatin1String("DBGrid1");
            const bool isExit =
                it.key() == QLatin1String("B_Sair") || it.key() == QLatin1String("Sair1");
            // Grids read-only, buttons and entries disabled, the exit usable.
            EXPECT_EQ(it.value(), isGrid || isExit) << it.key().toStdString();
        }
        EXPECT_TRUE(script.shown().empty()) << "nothing to ask: nothing can be saved";
        EXPECT_EQ(state(), db::DataSetState::Browse);
        EXPECT_EQ(shownDescricao(), QStringLiteral("AVES"));
        EXPECT_EQ(storedDescricao(3), QStringLiteral("AVES"));
    }
    // One show for each of the two openings, so locking the window neither drops nor doubles the
    // show handler.
    EXPECT_EQ(editor->shows, 2);

    login(suitedb::kDemoClerk);
    QMap<QString, bool> afterNew;
    // The step only takes the snapshot; whileShown then cancels the new row and closes, so nothing
    // is stored.
    whileShown([&] { afterNew = lockStates(*editor); });
    editor->NovoRegistro(list->MainTable);
    EXPECT_EQ(afterNew, before) << "back to the states before the first read-only opening";
    EXPECT_EQ(editor->shows, 3) << "the show handler is back";
}

TEST_F(DetailGridTest, ConsultationDisablesSavingForItsRunOnly) {
    goTo(3);
    // The flags start as true, so if the step inside the run did not happen, the check that all
    // are false would fail.
    bool novo = true, grava = true, novo1 = true, grava1 = true;
    whileShown([&] {
        novo = editor->B_Novo->Enabled();
        grava = editor->B_Grava->Enabled();
        novo1 = editor->Novo1->Enabled();
        grava1 = editor->Grava1->Enabled();
        // Looking at a row leaves the table in Browse, whereas AlteraRegistro is meant for
        // changing it.
        EXPECT_EQ(state(), db::DataSetState::Browse);
    });
    editor->ConsultaRegistro(list->MainTable);
    EXPECT_FALSE(novo || grava || novo1 || grava1);
    // The same editor is used again for changes, so the locks must be lifted once the run is over.
    EXPECT_TRUE(editor->B_Novo->Enabled() && editor->B_Grava->Enabled());
    EXPECT_TRUE(editor->Novo1->Enabled() && editor->Grava1->Enabled());
}

TEST_F(DetailGridTest, SavingRunsTheFocusedFieldsExitCheckOnce) {
    ui::MessageBoxScript script;
    int checks = 0;
    // A save needs the check of the box being typed in, and leaving that box as the window closes
    // would call for it again. The counter must still end at one.
    editor->Edit_Descricao->OnExit = [&](QObject* sender) {
        EXPECT_EQ(sender, editor->Edit_Descricao);
        ++checks;
    };
    goTo(3);
    whileShown([&] {
        typeInto(editor->Edit_Descricao, QStringLiteral("AVES DE POSTURA"));
        editor->B_Grava->Click();
    });
    editor->AlteraRegistro(list->MainTable);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(storedDescricao(3), QStringLiteral("AVES DE POSTURA"));
}

TEST_F(DetailGridTest, AFailingExitCheckStopsTheSaveAndKeepsHandlerAndFocus) {
    ui::MessageBoxScript script{ui::mrNo};
    int checks = 0;
    editor->Edit_Descricao->OnExit = [&](QObject*) {
        ++checks;
        // AB has two characters, so the check throws and the save must stop before anything
        // reaches the database.
        if (editor->Edit_Descricao->Text().size() < 3)
            throw db::Error(QStringLiteral("Descrição curta demais"));
    };
    goTo(3);
    whileShown([&] {
        typeInto(editor->Edit_Descricao, QStringLiteral("AB"));
        editor->B_Grava->Click();
        EXPECT_EQ(errors, QStringList{QStringLiteral("Descrição curta demais")});
        EXPECT_TRUE(editor->isVisible());
        EXPECT_TRUE(editor->Edit_Descricao->hasFocus());
        // The handler must still be set after the failure; if the save had taken it off and left
        // it so, the box would no longer be checked.
        EXPECT_TRUE(bool(editor->Edit_Descricao->OnExit)) << "the exit check is back";
        EXPECT_EQ(storedDescricao(3), QStringLiteral("AVES"));
        // The check still runs when the user leaves the box.
        editor->Edit_ID->setFocus(Qt::TabFocusReason);
        // One call came from the save and one from leaving the box, and each failed, which also
        // makes two errors.
        EXPECT_EQ(checks, 2);
        EXPECT_EQ(errors.size(), 2);
    });
    editor->AlteraRegistro(list->MainTable);
    EXPECT_EQ(storedDescricao(3), QStringLiteral("AVES"));
}

// The pop-up shortcuts with the focus on a control of the window.
TEST_F(DetailGridTest, PopupShortcutsWorkFromTheFocusedControl) {
    enum class Focus { Description, Grid };
    // Each row is one key press. The same key can differ by focus: Insert in a box saves and
    // starts a new row, but on the grid it only runs Adiciona.
    struct Case {
        const char* name;
        Focus focus;
        QKeyCombination key;
        const char* logged;  // grid menu entry run, "" for none
        bool closed;         // the run ended
        const char* stored;  // group 3 afterwards
    } cases[] = {
        {"Escape closes", Focus::Description, QKeyCombination(Qt::Key_Escape), "", true, "AVES"},
        {"Ctrl+S saves and closes", Focus::Description, QKeyCombination(Qt::CTRL, Qt::Key_S), "",
         true, "AVES NOVAS"},
        {"Insert saves and starts a new row", Focus::Description, QKeyCombination(Qt::Key_Insert),
         "", false, "AVES NOVAS"},
        {"Enter in a box moves on", Focus::Description, QKeyCombination(Qt::Key_Return), "", false,
         "AVES"},
        {"Insert on the grid adds", Focus::Grid, QKeyCombination(Qt::Key_Insert), "Adiciona", false,
         "AVES"},
        {"Enter on the grid modifies", Focus::Grid, QKeyCombination(Qt::Key_Return), "Modifica",
         false, "AVES"},
        {"Ctrl+Delete on the grid deletes", Focus::Grid, QKeyCombination(Qt::CTRL, Qt::Key_Delete),
         "Exclui", false, "AVES"},
    };
    QStringList log;
    // This gives the grid its own menu, so with the focus there its shortcuts answer Insert, Enter
    // and Ctrl+Delete.
    ui::SetPopupMenu(editor->body.DBGrid1, editor->PopupMenu2);
    // The three handlers only log their names, so the rows show which entry ran and no data is
    // changed by it.
    editor->Adiciona1->OnClick = [&](QObject*) { log << QStringLiteral("Adiciona"); };
    editor->Modifica1->OnClick = [&](QObject*) { log << QStringLiteral("Modifica"); };
    editor->Exclui1->OnClick = [&](QObject*) { log << QStringLiteral("Exclui"); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn->execute(QStringLiteral(
            "UPDATE KORVA_PEC.GRUPO_ESPECIE SET DESCRICAO = 'AVES' WHERE ID_GRUPO_ESPECIE = 3"));
        list->MainTable->Close();
        list->MainTable->Open();
        goTo(3);
        log.clear();
        // With the grid's menu answering Insert, the window's "new" entry
        // is off, as in an editor whose grids add the rows.
        editor->Novo1->SetEnabled(c.focus == Focus::Description);
        // Escape after typing brings up the question about saving. The scripted No closes the
        // window without storing, which is why that row expects the old text.
        ui::MessageBoxScript script{ui::mrNo};
        bool closed = false;
        whileShown([&] {
            if (c.focus == Focus::Description) {
                typeInto(editor->Edit_Descricao, QStringLiteral("AVES NOVAS"));
            } else {
                ASSERT_TRUE(testsupport::activateWindow(editor.get()));
                editor->body.DBGrid1->setFocus(Qt::TabFocusReason);
            }
            // The key goes to whichever widget really holds the focus, as a user's key press
            // would.
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
            // Read right after the key, before whileShown closes a window left open. A window that
            // is still visible but already has a modal result counts as closed, since its run is
            // ending.
            closed = !editor->isVisible() || editor->ModalResult() != ui::mrNone;
        });
        editor->AlteraRegistro(list->MainTable);
        EXPECT_EQ(log.join(','), QString::fromLatin1(c.logged));
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(storedDescricao(3), QString::fromLatin1(c.stored));
    }
}

// withOrderBy works on a list of lines alone, so this test needs neither a window nor a database.
TEST(DetailGridSort, TheWhereMarkerGoesInOnlyBeforeTheFirstSort) {
    using framework::kOrderByMarker;
    using framework::kWhereMarker;
    const QString by = framework::orderByLine(QStringLiteral("UF"));
    // With no earlier sort the two markers and the ORDER BY line are added at the end. With one,
    // only the line after the order marker is replaced, so "VALOR" gives way to "UF". In the third
    // row a WHERE marker is already there, but without a sort another is still added.
    struct Case {
        const char* name;
        QStringList sql, expected;
    } cases[] = {
        {"unsorted",
         {"SELECT *", " WHERE TIPO = 1"},
         {"SELECT *", " WHERE TIPO = 1", kWhereMarker, kOrderByMarker, by}},
        {"sorted before",
         {"SELECT *", kWhereMarker, kOrderByMarker, "ORDER BY \"VALOR\""},
         {"SELECT *", kWhereMarker, kOrderByMarker, by}},
        {"filtered, unsorted: the statement is not searched for the WHERE marker",
         {"SELECT *", kWhereMarker, " AND X = 1"},
         {"SELECT *", kWhereMarker, " AND X = 1", kWhereMarker, kOrderByMarker, by}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framework::withOrderBy(c.sql, by, framework::WhereMarker::WhenNotSorted),
                  c.expected)
            << c.name;
    }
}

TEST_F(DetailGridTest, TitleClickSortsTheGridsQuery) {
    // A grid that has not been sorted reports -1, not column 0.
    EXPECT_EQ(editor->body.DBGrid1->SortedBy(), -1);
    editor->CliqueTitulo(editor->body.DBGrid1->Column(1));
    // The second click on the same title checks that the statement does not grow: each marker must
    // still be there once, with one ORDER BY line at the end.
    editor->CliqueTitulo(editor->body.DBGrid1->Column(1));
    EXPECT_EQ(editor->body.DBGrid1->SortedBy(), 1);  // the title shows the arrow
    const QStringList sql = list->MainTable->SQL();
    EXPECT_EQ(sql.count(framework::kWhereMarker), 1);
    EXPECT_EQ(sql.count(framework::kOrderByMarker), 1);
    EXPECT_EQ(sql.last(), QStringLiteral("ORDER BY \"DESCRICAO\""));
    // The SQL was changed, so the query must have been opened again. A closed table would give the
    // loop below nothing to check.
    ASSERT_TRUE(list->MainTable->Active());
    QString previous;
    // The order is ascending after two clicks too, so a second click does not turn it round. The
    // first comparison is against an empty text and passes whatever the row holds.
    for (list->MainTable->First(); !list->MainTable->Eof(); list->MainTable->Next()) {
        EXPECT_LE(previous, shownDescricao());
        previous = shownDescricao();
    }
}

TEST_F(DetailGridTest, TextsFollowTheActiveLanguage) {
    // One row for each language number, with the captions exactly as expected. "&Grava" and
    // "&Modifica" are the same in all three, so those two alone would not show that a switch took
    // place.
    const struct {
        int language;
        const char *novo, *grava, *sair, *adiciona, *modifica, *exclui, *ids0, *ids1;
    } languages[] = {
        {1, "&Novo", "&Grava", "&Sair", "&Adiciona", "&Modifica", "&Exclui",
         "Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"},
        {2, "&Nuevo", "&Grava", "&Salir", "&Añade", "&Modifica", "&Borra",
         "Desea borrar el registro?", "Desea gravar el registro?"},
        {3, "&New", "&Grava", "E&xit", "&Adds", "&Modifica", "&Delete", "Do you delete record?",
         "Do you save record?"},
    };
    // The extra menu is made before the language changes, so its entries have to follow the switch
    // just like those of the first menu. The number given is added to their names, as in
    // Adiciona9.
    const TF_DetailGrid5::GridMenu second = editor->AddGridMenu(QStringLiteral("PopupMenu9"), 9);
    EXPECT_EQ(second.Adiciona->objectName(), QStringLiteral("Adiciona9"));
    for (const auto& l : languages) {
        SCOPED_TRACE(l.language);
        dataModule->siLangDispatcher_Main->SetActiveLanguage(l.language);
        // Built anew after each switch, because the captions are read here and kept as texts; a
        // list made once would go on holding the first language.
        const std::pair<QString, const char*> texts[] = {
            {editor->B_Novo->Caption(), l.novo},
            {editor->Novo1->Caption(), l.novo},
            {editor->B_Grava->Caption(), l.grava},
            {editor->Grava1->Caption(), l.grava},
            {editor->B_Sair->Caption(), l.sair},
            {editor->Sair1->Caption(), l.sair},
            {editor->Adiciona1->Caption(), l.adiciona},
            {second.Adiciona->Caption(), l.adiciona},
            {editor->Modifica1->Caption(), l.modifica},
            {second.Modifica->Caption(), l.modifica},
            {editor->Exclui1->Caption(), l.exclui},
            {second.Exclui->Caption(), l.exclui},
            {editor->siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), l.ids0},
            {editor->siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"), l.ids1},
        };
        for (const auto& [shown, expected] : texts) EXPECT_EQ(shown, QString::fromUtf8(expected));
    }
    // Back to language 1, in which the other tests expect their captions and questions.
    dataModule->siLangDispatcher_Main->SetActiveLanguage(1);
}

}  // namespace
}  // namespace basetest
