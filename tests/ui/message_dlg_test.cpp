// Message boxes through the script: recorded texts, queued and default
// answers, captions by type, nesting.

#include "ui_test_support.h"

#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MessageDlg.h"

namespace {

using namespace ui;

// The script answers each MessageDlg call with the next queued value and records the text,
// caption, type and buttons. Trailing blanks in a text are kept as given.
TEST(MessageDlgScript, QueuedAnswersComeBackInOrderAndTextsAreRecorded) {
    MessageBoxScript script{mrNo, mrYes};
    EXPECT_EQ(MessageDlg("Deseja excluir o registro? ", mtConfirmation, mbYesNo, "Atenção"), mrNo);
    // No caption is passed, so the box takes the one belonging to its type, "Confirmação".
    EXPECT_EQ(MessageDlg("Outra?", mtConfirmation, mbYesNo), mrYes);
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].text, "Deseja excluir o registro? ");
    EXPECT_EQ(script.shown()[0].caption, "Atenção");
    EXPECT_EQ(script.shown()[1].caption, "Confirmação");
    EXPECT_EQ(script.pending(), 0);
}

struct DefaultCase {
    MsgDlgButtons buttons;
    int answer;
};

class MessageDlgDefault : public ::testing::TestWithParam<DefaultCase> {};

// An empty queue is no error: the box answers with its default button.
TEST_P(MessageDlgDefault, EmptyQueueGivesTheBoxDefaultButton) {
    MessageBoxScript script;
    EXPECT_EQ(MessageDlg("x", mtInformation, GetParam().buttons), GetParam().answer);
}

// Yes or OK wins when present, otherwise No: mbNo | mbCancel gives mrNo although Cancel is there
// too. A box with no buttons at all, 0, still answers mrOk.
INSTANTIATE_TEST_SUITE_P(Buttons, MessageDlgDefault,
                         ::testing::Values(DefaultCase{mbOK, mrOk}, DefaultCase{mbYesNo, mrYes},
                                           DefaultCase{mbOKCancel, mrOk},
                                           DefaultCase{mbNo | mbCancel, mrNo},
                                           DefaultCase{mbYesNoCancel, mrYes},
                                           DefaultCase{0, mrOk}));

TEST(MessageDlgTexts, CaptionsAndButtonsArePortuguese) {
    const std::pair<MsgDlgType, QString> captions[] = {{mtWarning, "Advertência"},
                                                       {mtError, "Erro"},
                                                       {mtInformation, "Informação"},
                                                       {mtConfirmation, "Confirmação"}};
    for (const auto& [type, caption] : captions) {
        // A fresh script for each round, so that at(0) is the box of this round and not the first
        // one of the loop.
        MessageBoxScript script;
        MessageDlg("x", type, mbOK);
        EXPECT_EQ(script.shown().at(0).caption, caption);
    }
    EXPECT_EQ(buttonText(mbYes), "&Sim");
    EXPECT_EQ(buttonText(mbNo), "&Não");
    EXPECT_EQ(buttonText(mbOK), "OK");
    EXPECT_EQ(buttonText(mbCancel), "Cancelar");
}

// A box shown over a window speaks that window's language (its translation
// component's), captions and buttons alike.
TEST(MessageDlgTexts, CaptionAndButtonsFollowTheWindowTheBoxIsShownOver) {
    const struct {
        int language;
        const char* caption;
        QStringList buttons;
    } cases[] = {
        {1, "Confirmação", {"&Sim", "&Não", "Cancelar"}},
        {2, "Confirmación", {"&Sí", "&No", "Cancelar"}},
        {3, "Confirmation", {"&Yes", "&No", "Cancel"}},
    };
    LangDispatcher languages;
    QWidget window;
    new LangComponent(&window, &languages);
    ASSERT_TRUE(testsupport::activateWindow(&window));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        languages.SetActiveLanguage(c.language);
        MessageBoxScript script;
        MessageDlg("x", mtConfirmation, mbYesNoCancel);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(script.shown()[0].buttonTexts, c.buttons);
    }
}

// Scripts nest, and the innermost one takes both the answer and the record. "dentro" uses up
// inner's mrCancel and leaves outer's mrNo queued; once the block ends, "fora" gets that mrNo.
// Each script's texts therefore hold just its own box.
TEST(MessageDlgScript, InnermostScriptAnswersAndTheOuterOneResumes) {
    MessageBoxScript outer{mrNo};
    {
        MessageBoxScript inner{mrCancel};
        EXPECT_EQ(MessageDlg("dentro", mtWarning, mbOKCancel), mrCancel);
        EXPECT_EQ(inner.texts(), QStringList{"dentro"});
    }
    EXPECT_EQ(MessageDlg("fora", mtConfirmation, mbYesNo), mrNo);
    EXPECT_EQ(outer.texts(), QStringList{"fora"});
}

}  // namespace
