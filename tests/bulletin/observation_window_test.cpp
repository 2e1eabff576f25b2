// The observation window opened from the list: saved with "&Gravar" or
// Escape, dropped when closed otherwise, and a refused save that keeps the
// text and leaves the list's cache as it was.

#include "maintenance_fixture.h"

#include "platform/ui/MenuItem.h"
#include "printing/BulletinReports.h"

namespace {

class ObservationTest : public MaintenanceTest {
protected:
    QString storedObservation(double id) {
        return stored("SELECT OBSERVACAO FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :K",
                      id)
            .toString();
    }
};

TEST_F(ObservationTest, GravarAndEscapeSaveTheObservation) {
    const std::function<void(TF_ObservacaoBoletim*)> saves[] = {
        [](TF_ObservacaoBoletim* w) { w->B_Sair->Click(); },
        [](TF_ObservacaoBoletim* w) { w->Sair1->Click(); },
    };
    int n = 0;
    for (const auto& save : saves) {
        const QString text = QString::fromUtf8("Abate sob inspeção %1\nsegunda linha").arg(++n);
        const double id = bulletin();
        whileModal(window->SpeedButton3, [&](ui::Form* f) {
            auto* w = qobject_cast<TF_ObservacaoBoletim*>(f);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->B_Sair->Caption(), "&Gravar");
            // The title names the bulletin: "Observação Boletim 062/2026".
            EXPECT_EQ(w->Caption(),
                      QString::fromUtf8("Observação Boletim %1/%2")
                          .arg(int(window->MainTable->FieldByName("NUMERO").AsFloat()), 3, 10,
                               QLatin1Char('0'))
                          .arg(int(window->MainTable->FieldByName("ANO").AsFloat())));
            EXPECT_EQ(window->MainTable->State(), db::DataSetState::Edit);
            w->DBMemo1->setFocus();
            w->DBMemo1->SetText(text);
            save(w);
        });
        EXPECT_EQ(storedObservation(id), text);
        EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
        EXPECT_FALSE(window->MainTable->UpdatesPending());
        // Listing again finds it.
        window->B_Localiza->Click();
        ASSERT_TRUE(window->MainTable->Locate("ID_BOLETIM_ABATE", id));
        EXPECT_EQ(window->MainTable->FieldByName("OBSERVACAO").AsString(), text);
    }
    EXPECT_EQ(F_ObservacaoBoletim, nullptr);
}

TEST_F(ObservationTest, ClosedOtherwiseTheTextIsDropped) {
    const double id = bulletin();
    const QString before = storedObservation(id);
    whileModal(window->SpeedButton3, [&](ui::Form* f) {
        auto* w = qobject_cast<TF_ObservacaoBoletim*>(f);
        w->DBMemo1->setFocus();
        w->DBMemo1->SetText("rascunho");
        w->close();  // the title bar's close button
    });
    EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
    EXPECT_EQ(window->MainTable->FieldByName("OBSERVACAO").AsString(), before);
    // A later save of the list has nothing of it to write.
    window->MainTable->ApplyUpdates();
    EXPECT_EQ(storedObservation(id), before);
}

// Another clerk deleted the bulletin meanwhile: the save says so, naming
// it, writes nothing and the window closes on a list without it.
TEST_F(ObservationTest, ASaveOfABulletinDeletedMeanwhileSaysSo) {
    const double id = bulletin();
    const QString name = printing::bulletinName(window->MainTable->FieldByName("NUMERO").AsFloat(),
                                                window->MainTable->FieldByName("ANO").AsFloat());
    suite.connection().execute("DELETE FROM KORVA_PEC.BOLETIM_ABATE WHERE ID_BOLETIM_ABATE = :I",
                               {{"I", id}});
    ui::MessageBoxScript script;
    whileModal(window->SpeedButton3, [&](ui::Form* f) {
        auto* w = qobject_cast<TF_ObservacaoBoletim*>(f);
        w->DBMemo1->setFocus();
        w->DBMemo1->SetText("nova");
        w->B_Sair->Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("O boletim %1 foi alterado ou excluído por outro usuário. Os "
                                 "dados foram recarregados; refaça a alteração.")
                      .arg(name));
        EXPECT_NE(w->ModalResult(), ui::mrNone);
        if (w->isVisible()) w->close();
    });
    EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
    EXPECT_FALSE(window->MainTable->UpdatesPending());
    EXPECT_FALSE(window->MainTable->Locate("ID_BOLETIM_ABATE", id));
}

// The drawn bulletin's box holds a fixed number of lines: a longer
// observation is refused with the counts, kept on screen, and saved once
// shortened; the same text fits the full form but not the ordinance form.
TEST_F(ObservationTest, AnObservationTheFormCannotHoldIsRefusedNotCut) {
    const double id = bulletin();
    const QString before = storedObservation(id);
    const QString sentence = QStringLiteral("Animais recebidos com atraso por chuva na estrada. ");
    QString longText;
    while (printing::observationRoom(longText, false).fits()) longText += sentence;
    ui::MessageBoxScript script;
    whileModal(window->SpeedButton3, [&](ui::Form* f) {
        auto* w = qobject_cast<TF_ObservacaoBoletim*>(f);
        w->DBMemo1->setFocus();
        w->DBMemo1->SetText(longText);
        w->B_Sair->Click();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_TRUE(script.shown()[0].text.startsWith("A observação ocupa"))
            << script.shown()[0].text.toStdString();
        EXPECT_EQ(w->ModalResult(), ui::mrNone);
        EXPECT_EQ(w->DBMemo1->Text(), longText);
        EXPECT_EQ(storedObservation(id), before);
        w->DBMemo1->SetText(longText.left(longText.size() - 2 * sentence.size()));
        w->B_Sair->Click();
    });
    EXPECT_EQ(storedObservation(id), longText.left(longText.size() - 2 * sentence.size()));
    const printing::ObservationRoom full = printing::observationRoom(sentence.repeated(20), false);
    const printing::ObservationRoom ordinance =
        printing::observationRoom(sentence.repeated(20), true);
    EXPECT_TRUE(full.fits());
    EXPECT_FALSE(ordinance.fits());
    EXPECT_LT(ordinance.lines, full.lines);
}

TEST_F(ObservationTest, NothingToObserveOnAnEmptyList) {
    window->DorvikDateTimeEdit1->SetDate(today());
    window->DorvikDateTimeEdit2->SetDate(today());
    window->B_Localiza->Click();
    ASSERT_TRUE(window->MainTable->IsEmpty());
    window->SpeedButton3->Click();  // would wait for a window that never comes
    EXPECT_EQ(F_ObservacaoBoletim, nullptr);
}

class ObservationViewerTest : public MaintenanceTest {
protected:
    ObservationViewerTest() : MaintenanceTest(suitedb::kDemoViewer) {}
};

TEST_F(ObservationViewerTest, WithoutTheUpdateRightTheObservationIsOnlyRead) {
    whileModal(window->SpeedButton3, [&](ui::Form* f) {
        auto* w = qobject_cast<TF_ObservacaoBoletim*>(f);
        EXPECT_TRUE(w->DBMemo1->ReadOnly());
        EXPECT_EQ(window->MainTable->State(), db::DataSetState::Browse);
        w->B_Sair->Click();
    });
    EXPECT_FALSE(window->MainTable->UpdatesPending());
}

}  // namespace
