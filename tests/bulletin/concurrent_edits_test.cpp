// Two clerks, one bulletin: every save writes only what its clerk changed and
// never over a change it did not read. For each write path, another session
// changes the same column, deletes the row, or changes a column the clerk
// did not touch, between the read and the save.

#include "detail_fixture.h"

#include "bulletin/U_BoletimAbateCertificadoII.h"
#include "bulletin/U_ObservacaoBoletim.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/MenuItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

// A change to the same column or a deletion must stop the clerk's save; a change to another column
// must not, and both changes then stand.
enum class Meanwhile { SameColumn, Deleted, OtherColumn };

// Gives the test instances readable names. GoogleTest accepts only letters, digits and underscores
// there, and the names must differ from each other.
const char* nameOf(Meanwhile m) {
    switch (m) {
        case Meanwhile::SameColumn:
            return "SameColumn";
        case Meanwhile::Deleted:
            return "Deleted";
        case Meanwhile::OtherColumn:
            break;
    }
    return "OtherColumn";
}

// The part the messages share; the subject before it varies, a numbered bulletin in one case and
// "O registro" in another.
const QString kChangedByOthers = QStringLiteral("foi alterado ou excluído por outro usuário");

class ConcurrentEdits : public DetailEditorTest, public ::testing::WithParamInterface<Meanwhile> {
protected:
    // What another clerk's session does meanwhile.
    void meanwhile(const QString& sql, const QVariantMap& params) {
        // A connection of its own makes this a second session. It is closed when the function
        // returns, before the clerk goes on to save.
        std::unique_ptr<db::Connection> other = suite.openAnother();
        other->execute(sql, params);
    }
    // Returns the first column of the first row. A missing row gives an invalid QVariant, which is
    // null just like a NULL column, so this alone cannot prove that a row is gone.
    QVariant stored(const QString& sql, double key) {
        const auto rows = select(sql, {{"K", key}});
        return rows.empty() ? QVariant() : rows.front().value(0);
    }
    // Selects a constant instead of a column, so an existing bulletin is found whatever its
    // columns hold.
    bool bulletinExists(double id) {
        return !select("SELECT 1 FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K",
                       {{"K", id}})
                    .empty();
    }
};

// The detail editor saves the exits (and the balance they give).
TEST_P(ConcurrentEdits, DetailEditorSavingTheExits) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    const QString exits =
        "SELECT QTDE_SAIDA_EMPE FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K";
    // Declared outside the editor's callback because the messages are still examined after the
    // editor has closed.
    ui::MessageBoxScript script;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        // Typed before the other session acts, so the editor already holds the old value and an
        // unsaved change when the row changes under it.
        typeInto(&e, e.DBEdit1, QStringLiteral("9"));
        switch (GetParam()) {
            case Meanwhile::SameColumn:
                meanwhile(
                    "UPDATE KORVA_PEC.BOLETIM_ABATE SET QTDE_SAIDA_EMPE = 3 WHERE "
                    "ID_BOLETIM_ABATE = :K",
                    {{"K", b.id}});
                break;
            case Meanwhile::Deleted:
                meanwhile("DELETE FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K",
                          {{"K", b.id}});
                break;
            case Meanwhile::OtherColumn:
                meanwhile(
                    "UPDATE KORVA_PEC.BOLETIM_ABATE SET OBSERVACAO = 'do colega' WHERE "
                    "ID_BOLETIM_ABATE = :K",
                    {{"K", b.id}});
                break;
        }
        e.B_Grava->Click();
        // Leaves the callback, not the test: the other two cases are judged in the switch after
        // the editor has closed.
        if (GetParam() != Meanwhile::SameColumn) return;
        // Told, shown the other clerk's 3, and a retry then goes through.
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(
            script.shown()[0].text,
            QStringLiteral("O boletim %1 %2. Os dados foram recarregados; refaça a alteração.")
                .arg(printing::bulletinName(b.numero, b.ano), kChangedByOthers));
        // The refused save wrote nothing: the database has the other clerk's 3, not the 9 that was
        // typed.
        EXPECT_EQ(stored(exits, b.id).toDouble(), 3);
        EXPECT_EQ(e.DBEdit1->Text(), QStringLiteral("3"));
        // The same 9 is now typed over a row read with 3, so what was read matches what is stored
        // and the second save is accepted.
        typeInto(&e, e.DBEdit1, QStringLiteral("9"));
        e.B_Grava->Click();
    });
    switch (GetParam()) {
        case Meanwhile::SameColumn:
            // The value went from the other clerk's 3 to the retried 9.
            EXPECT_EQ(stored(exits, b.id).toDouble(), 9);
            break;
        case Meanwhile::Deleted:
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_TRUE(script.shown()[0].text.contains(kChangedByOthers));
            // The save must not bring the deleted bulletin back by inserting it again.
            EXPECT_FALSE(bulletinExists(b.id));
            break;
        case Meanwhile::OtherColumn:
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
            // Both changes stand: the exits are 9 and the observation is the colleague's. A save
            // that wrote the whole row as first read would have lost the observation.
            EXPECT_EQ(stored(exits, b.id).toDouble(), 9);
            EXPECT_EQ(stored("SELECT OBSERVACAO FROM KORVA_PEC.BOLETIM_ABATE WHERE "
                             "ID_BOLETIM_ABATE = :K",
                             b.id)
                          .toString(),
                      QStringLiteral("do colega"));
            break;
    }
}

// The observation window saves the observation.
TEST_P(ConcurrentEdits, ObservationWindowSavingTheObservation) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    // The observation window finds the list as the module's open list window.
    F_BoletimAbate = window;
    // Clears the global pointer however the test ends, also when an ASSERT returns early, so that
    // no later test finds this window through it.
    struct Forget {
        ~Forget() { F_BoletimAbate = nullptr; }
    } forget;
    const QString observation =
        "SELECT OBSERVACAO FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K";
    ui::MessageBoxScript script;
    // Set up before the click further down because the observation window is modal: the click does
    // not return until it closes, so the steps have to run from inside.
    testsupport::whenReady([] { return F_ObservacaoBoletim && F_ObservacaoBoletim->InModal(); },
                           [&] {
                               TF_ObservacaoBoletim* w = F_ObservacaoBoletim;
                               w->DBMemo1->setFocus();
                               // The text is entered before the other session writes, so the save
                               // starts from an observation that is no longer the stored one.
                               w->DBMemo1->SetText(QStringLiteral("minha"));
                               switch (GetParam()) {
                                   case Meanwhile::SameColumn:
                                       meanwhile(
                                           "UPDATE KORVA_PEC.BOLETIM_ABATE SET OBSERVACAO = "
                                           "'do colega' WHERE ID_BOLETIM_ABATE = :K",
                                           {{"K", b.id}});
                                       break;
                                   case Meanwhile::Deleted:
                                       meanwhile(
                                           "DELETE FROM KORVA_PEC.BOLETIM_ABATE WHERE "
                                           "ID_BOLETIM_ABATE = :K",
                                           {{"K", b.id}});
                                       break;
                                   case Meanwhile::OtherColumn:
                                       meanwhile(
                                           "UPDATE KORVA_PEC.BOLETIM_ABATE SET "
                                           "QTDE_SAIDA_EMPE = 3 WHERE ID_BOLETIM_ABATE = :K",
                                           {{"K", b.id}});
                                       break;
                               }
                               // Leaving through this button is what saves. When the save is
                               // refused the window stays open with the reloaded text, which the
                               // next lines depend on.
                               w->B_Sair->Click();
                               if (GetParam() == Meanwhile::SameColumn) {
                                   // The other clerk's text shows; saving again is a choice.
                                   EXPECT_EQ(w->DBMemo1->Text(), QStringLiteral("do colega"));
                                   w->DBMemo1->SetText(QStringLiteral("minha"));
                                   // The second save starts from the reloaded "do colega", so it
                                   // goes through and the clerk's text replaces it on purpose.
                                   w->B_Sair->Click();
                               }
                               // The modal window has to be gone before the callback ends;
                               // otherwise the click that opened it would keep waiting.
                               if (w->isVisible()) w->close();
                           },
                           window);
    window->SpeedButton3->Click();
    switch (GetParam()) {
        case Meanwhile::SameColumn:
            // Exactly one message: the first save was refused and the repeated one passed without
            // a word.
            ASSERT_EQ(script.shown().size(), 1u);
            EXPECT_TRUE(script.shown()[0].text.contains(kChangedByOthers));
            EXPECT_EQ(stored(observation, b.id).toString(), QStringLiteral("minha"));
            break;
        case Meanwhile::Deleted:
            ASSERT_EQ(script.shown().size(), 1u);
            // As with the exits, a save on a deleted bulletin reports it and does not create the
            // row again.
            EXPECT_FALSE(bulletinExists(b.id));
            break;
        case Meanwhile::OtherColumn:
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
            EXPECT_EQ(stored(observation, b.id).toString(), QStringLiteral("minha"));
            // The observation was saved without writing the exits back, so the 3 stored meanwhile
            // is still there.
            EXPECT_EQ(stored("SELECT QTDE_SAIDA_EMPE FROM KORVA_PEC.BOLETIM_ABATE WHERE "
                             "ID_BOLETIM_ABATE = :K",
                             b.id)
                          .toDouble(),
                      3);
            break;
    }
}

// A certificate editor saves a certificate's value.
TEST_P(ConcurrentEdits, CertificateEditorSavingAValue) {
    const StoredBulletin b = bulletinOf(1, "P");
    // Added before the list and the editors read anything. The insert names no columns, so the
    // values must follow the table's column order; the credit starts at 10. The fixed key lets the
    // other session and the checks address this one row.
    execute(
        "INSERT INTO KORVA_PEC.BOLETIM_ABATE_CERTIFICADO VALUES (990001, :B, 'C-1', 'SP', "
        "10, 1)",
        {{"B", b.id}});
    listAt(b);
    const QString value =
        "SELECT VALOR_CREDITO FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO WHERE "
        "ID_BOLETIM_ABATE_CERTIFICADO = :K";
    ui::MessageBoxScript script;
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        // The certificate editor is worked from inside the detail editor, so its save is finished
        // before the detail editor's own button is clicked below.
        inCertificateEditor(e.F_BoletimAbateCertificadoII, [&](TCF_BoletimAbateCertificado& c) {
            typeInto(&c, c.DBEdit3, QStringLiteral("99"));
            switch (GetParam()) {
                case Meanwhile::SameColumn:
                    meanwhile(
                        "UPDATE KORVA_PEC.BOLETIM_ABATE_CERTIFICADO SET VALOR_CREDITO = 50 "
                        "WHERE ID_BOLETIM_ABATE_CERTIFICADO = 990001",
                        {});
                    break;
                case Meanwhile::Deleted:
                    meanwhile(
                        "DELETE FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO WHERE "
                        "ID_BOLETIM_ABATE_CERTIFICADO = 990001",
                        {});
                    break;
                case Meanwhile::OtherColumn:
                    meanwhile(
                        "UPDATE KORVA_PEC.BOLETIM_ABATE_CERTIFICADO SET NUMERO_CERTIFICADO = "
                        "'C-2' WHERE ID_BOLETIM_ABATE_CERTIFICADO = 990001",
                        {});
                    break;
            }
            c.B_Grava->Click();
            // The credit was read as 10, the other session made it 50 and the clerk typed 99. The
            // refused save shows 50; typing 99 again on that basis stores it.
            if (GetParam() == Meanwhile::SameColumn) {
                EXPECT_EQ(c.DBEdit3->Text(), QStringLiteral("50"));
                typeInto(&c, c.DBEdit3, QStringLiteral("99"));
                c.B_Grava->Click();
            }
        });
        e.SpeedButton5->Click();
    });
    switch (GetParam()) {
        case Meanwhile::SameColumn:
            ASSERT_EQ(script.shown().size(), 1u);
            // This message speaks of a record and names no bulletin, so the fixed words are looked
            // for inside the text instead of comparing the whole of it.
            EXPECT_TRUE(script.shown()[0].text.contains(
                QStringLiteral("O registro foi alterado ou excluído por outro usuário")))
                << script.shown()[0].text.toStdString();
            EXPECT_EQ(stored(value, 990001).toDouble(), 99);
            break;
        case Meanwhile::Deleted:
            // At least one message is required, and more are accepted, unlike in the other cases.
            ASSERT_GE(script.shown().size(), 1u);
            // The credit was stored as 10 and typed as 99, so a null here means the row was not
            // written back.
            EXPECT_TRUE(stored(value, 990001).isNull());
            break;
        case Meanwhile::OtherColumn:
            EXPECT_TRUE(script.shown().empty()) << script.texts().join('\n').toStdString();
            EXPECT_EQ(stored(value, 990001).toDouble(), 99);
            // The certificate's number and its credit came from different sessions, and both are
            // kept in the one row.
            EXPECT_EQ(stored("SELECT NUMERO_CERTIFICADO FROM KORVA_PEC.BOLETIM_ABATE_CERTIFICADO "
                             "WHERE ID_BOLETIM_ABATE_CERTIFICADO = :K",
                             990001)
                          .toString(),
                      QStringLiteral("C-2"));
            break;
    }
}

// The list deletes a bulletin: refused when another clerk changed or
// deleted it since the list read it.
TEST_P(ConcurrentEdits, ListDeletingABulletin) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    switch (GetParam()) {
        // A delete removes the whole row, so a change to any column matters and the two cases are
        // one here, unlike in the saves above.
        case Meanwhile::SameColumn:
        case Meanwhile::OtherColumn:
            meanwhile(
                "UPDATE KORVA_PEC.BOLETIM_ABATE SET OBSERVACAO = 'do colega' WHERE "
                "ID_BOLETIM_ABATE = :K",
                {{"K", b.id}});
            break;
        case Meanwhile::Deleted:
            meanwhile("DELETE FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K",
                      {{"K", b.id}});
            break;
    }
    // One Yes is given, for the question; the second box only reports what happened.
    ui::MessageBoxScript script{ui::mrYes};
    window->B_Exclui->Click();
    // Has to stop the test when it fails, because the second message is read by its index right
    // after.
    ASSERT_EQ(script.shown().size(), 2u);  // the question, then what happened
    EXPECT_TRUE(script.shown()[1].text.contains(kChangedByOthers))
        << script.shown()[1].text.toStdString();
    // The list shows the database as it is now; the other clerk's change stands.
    EXPECT_EQ(window->MainTable->Locate("ID_BOLETIM_ABATE", b.id),
              GetParam() != Meanwhile::Deleted);
    // A changed bulletin survives the refused delete, and one that the other clerk deleted stays
    // deleted.
    EXPECT_EQ(bulletinExists(b.id), GetParam() != Meanwhile::Deleted);
    // There is nothing left to retry when the bulletin is already gone.
    if (GetParam() != Meanwhile::Deleted) {
        // A second try, on what was read now, goes through.
        ui::MessageBoxScript again{ui::mrYes};
        // The refused attempt made the list read the row again, so this delete starts from the
        // colleague's version and is accepted.
        window->B_Exclui->Click();
        EXPECT_FALSE(bulletinExists(b.id));
    }
}

// Runs each TEST_P above once for each of the three values, with names ending in the case, such as
// ListDeletingABulletin/Deleted.
INSTANTIATE_TEST_SUITE_P(EveryWritePath, ConcurrentEdits,
                         ::testing::Values(Meanwhile::SameColumn, Meanwhile::Deleted,
                                           Meanwhile::OtherColumn),
                         [](const auto& info) { return std::string(nameOf(info.param)); });

// The other clerk is another process: A reads, korva-db changes the
// observation, A saves the exits; both changes are stored.
TEST_F(DetailEditorTest, AnotherProcessesChangeStandsBesideTheClerksOwn) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    // The tool is expected in the same directory as the test program, so both have to be built
    // there.
    const QString tool = QDir(QCoreApplication::applicationDirPath()).filePath("korva-db");
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        // The editor has read the bulletin and holds the clerk's 9 before the other process
        // starts, which makes this a real overlap.
        typeInto(&e, e.DBEdit1, QStringLiteral("9"));
        QProcess other;
        // The id is a double and is written out with no decimals. The default format keeps six
        // digits and would turn 1234567 into 1.23457e+06.
        other.start(tool, {"sql", suite.path(),
                           QStringLiteral("UPDATE KORVA_PEC.BOLETIM_ABATE SET OBSERVACAO = "
                                          "'outro processo' WHERE ID_BOLETIM_ABATE = %1")
                               .arg(b.id, 0, 'f', 0)});
        // The other process must be finished before the clerk saves, or the order of the two
        // writes would be left to chance.
        ASSERT_TRUE(other.waitForFinished(30000));
        ASSERT_EQ(other.exitCode(), 0) << other.readAllStandardError().toStdString();
        e.B_Grava->Click();
    });
    const QVariantList row = storedRow(b.id);
    // The values are read by position, so these two checks depend on the column order of
    // storedRow: the exits come right after kBalance, and the observation is at index 8.
    EXPECT_EQ(row.at(kBalance + 1).toDouble(), 9);
    EXPECT_EQ(row.at(8).toString(), QStringLiteral("outro processo"));
}

}  // namespace
