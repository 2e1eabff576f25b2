// The error window: its layout, the database's wording in the memo, the
// technical copy and the ways the window closes.

#include "error_fixture.h"

#include "platform/db/Types.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

namespace errortest {
namespace {

using ErroPtr = std::unique_ptr<TF_Erro, ui::FormDeleter>;

// Creates a form and hands it over with FormDeleter as its deleter. The arguments are forwarded
// unchanged, which lets a callback or a std::ref through to the constructor.
template <class T, class... A>
std::unique_ptr<T, ui::FormDeleter> created(A&&... a) {
    return std::unique_ptr<T, ui::FormDeleter>(ui::CreateForm<T>(std::forward<A>(a)...));
}

// Answers the error window with OK, remembering what it showed.
struct Recorded {
    QStringList memoTexts;
    int operator()(ui::Form& w) {
        auto* erro = qobject_cast<TF_Erro*>(&w);
        // A window of another type leaves a visible marker instead of a null access, so the
        // comparison of the texts fails with a clear message.
        memoTexts << (erro ? erro->Memo1->toPlainText() : QStringLiteral("<outra janela>"));
        return ui::mrOk;
    }
};

// A plain test without the fixture: creating the window and checking its layout needs no database.
TEST(ErrorWindowLayout, ComponentsSitWhereTheWindowNeedsThem) {
    ErroPtr f = created<TF_Erro>(nullptr);
    EXPECT_EQ(f->Caption(), QStringLiteral("Mensagem"));
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(f->size(), QSize(479, 208));
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(Qt::white));

    struct Place {
        QWidget* w;
        QRect at;
    };
    // Image1 is 209 high in a window of 208, so its last row lies outside the window. Image2's
    // area of 53 by 57 is larger than its 48 by 49 picture.
    for (const Place& p :
         {Place{f->Image1, {0, 0, 479, 209}}, Place{f->SpeedButton1, {270, 169, 100, 25}},
          Place{f->Image2, {164, 14, 53, 57}}, Place{f->Memo1, {159, 71, 305, 90}}}) {
        SCOPED_TRACE(p.w->objectName().toStdString());
        EXPECT_EQ(p.w->geometry(), p.at);
    }
    EXPECT_EQ(f->Image1->pixmap().size(), QSize(479, 209));
    EXPECT_EQ(f->Image2->pixmap().size(), QSize(48, 49));

    EXPECT_EQ(f->SpeedButton1->Caption(), QStringLiteral("&OK"));
    EXPECT_EQ(f->SpeedButton1->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(f->SpeedButton1->font().bold());
    EXPECT_EQ(f->SpeedButton1->palette().color(QPalette::ButtonText), QColor(0, 0, 128));

    EXPECT_TRUE(f->Memo1->isReadOnly());
    EXPECT_EQ(f->Memo1->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(f->Memo1->palette().color(QPalette::Text), QColor(0, 0, 128));

    const QList<ui::MenuItem*> items = f->PopupMenu1->Items();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], f->Copiarinformaestcnicas1);
    EXPECT_EQ(items[0]->Caption(), QStringLiteral("Copiar informações técnicas"));
    EXPECT_EQ(items[1], f->Fechar1);
    EXPECT_EQ(items[1]->Caption(), QStringLiteral("Fechar"));
    EXPECT_EQ(items[1]->ShortCut(), QKeySequence(Qt::Key_Return));
    // The action must also belong to the memo, not just to the popup menu, so that its Return
    // shortcut works while the memo has the focus.
    EXPECT_TRUE(f->Memo1->actions().contains(f->Fechar1));
}

// Pairs a raw database text with the exact wording expected in the memo; the name becomes the
// suffix of the test's name.
struct WordingCase {
    const char* name;
    QString raw;
    QString shown;
};

class ErrorWording : public ErrorWindowTest, public ::testing::WithParamInterface<WordingCase> {};

// The memo holds exactly what the database's wording function returned for
// the raw text, also nothing; the raw text is kept for the technical copy.
TEST_P(ErrorWording, MemoShowsWhatTheMessageFunctionReturned) {
    // A rule whose message is only the rest of the line: nothing after the
    // pattern words the error as an empty text.
    conn->execute(QStringLiteral("INSERT INTO REGRA_MENSAGEM_ERRO VALUES (1, 'SEM TEXTO:', '%1')"));
    Recorded recorded;
    // Passed by reference because std::function stores a copy of what it is given; without
    // std::ref the texts would be collected in that copy and `recorded` would stay empty.
    auto f = created<AnsweredErrorWindow>(std::ref(recorded));
    // Text from an earlier error makes the empty wording a real check: the memo has to be cleared,
    // not merely left alone.
    f->Memo1->setPlainText(QStringLiteral("texto de um erro anterior"));
    f->Translate(nullptr, db::Error(GetParam().raw));
    EXPECT_EQ(f->shownCount, 1);
    // Fatal, because the next line reads element 0.
    ASSERT_EQ(recorded.memoTexts.size(), 1);
    EXPECT_EQ(recorded.memoTexts[0], GetParam().shown);
    EXPECT_EQ(f->Memo1->toPlainText(), GetParam().shown);
    EXPECT_EQ(f->sMensagemTecnica, GetParam().raw);
}

// The first case keeps the column named in the raw text, while the ORA-00001 case gives the same
// sentence without the constraint's name. Text that matches no rule comes back whole, including
// quotes and SQL words, which must be treated as data. "SEM TEXTO:" matches the rule added above
// and has nothing after it, so %1 is empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorWording,
    ::testing::Values(WordingCase{"DuplicateKey",
                                  "UNIQUE constraint failed: BOLETIM_ABATE.CODIGO_EMPRESA",
                                  "Registro duplicado: já existe um registro com esta chave "
                                  "(BOLETIM_ABATE.CODIGO_EMPRESA)."},
                      WordingCase{"OracleDuplicateKey",
                                  "ORA-00001: unique constraint (KORVA_PEC.PK_BOLETIM) violated",
                                  "Registro duplicado: já existe um registro com esta chave."},
                      WordingCase{"UnknownTextComesBackUnchanged",
                                  "Falha inesperada no cálculo do saldo",
                                  "Falha inesperada no cálculo do saldo"},
                      WordingCase{"QuotesAndStatementWordsStayText", "x'); DELETE FROM USUARIO; --",
                                  "x'); DELETE FROM USUARIO; --"},
                      WordingCase{"EmptyReturnGivesEmptyMemo", "SEM TEXTO:", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The technical copy: both headings, the shown text, an empty line and the
// raw text, each followed by a line break, as plain text only.
TEST_F(ErrorWindowTest, TechnicalCopyPutsBothMessagesOnTheClipboard) {
    struct Case {
        QString raw;
        QString expected;
    };
    const Case cases[] = {
        {"ORA-00001: unique constraint (KORVA_PEC.PK_BOLETIM) violated",
         "****** Mensagem Exibida ******\nRegistro duplicado: já existe um registro com esta "
         "chave.\n\n"
         "****** Mensagem Técnica ******\nORA-00001: unique constraint (KORVA_PEC.PK_BOLETIM) "
         "violated\n"},
        {"linha um\nlinha dois",
         "****** Mensagem Exibida ******\nlinha um\nlinha dois\n\n"
         "****** Mensagem Técnica ******\nlinha um\nlinha dois\n"},
    };
    // One window serves both cases, so the second copy also shows that the texts of the first
    // error were replaced.
    auto f = created<AnsweredErrorWindow>([](ui::Form&) { return ui::mrOk; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.toStdString());
        // Emptied first, so that a copy that does nothing cannot pass on the content of the
        // previous round.
        QGuiApplication::clipboard()->clear();
        f->Translate(nullptr, db::Error(c.raw));
        // Translate has already returned by now; the copy works from the memo and
        // sMensagemTecnica, which keep their values after the window was answered.
        f->Copiarinformaestcnicas1->trigger();
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(mime, nullptr);
        EXPECT_EQ(mime->formats(), QStringList{QStringLiteral("text/plain")});
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.expected);
    }
}

// The window really shown modally: Enter (through "Fechar") and "&OK" both
// close it with the result OK.
TEST_F(ErrorWindowTest, EnterAndOkCloseTheShownWindow) {
    enum class How { Enter, OkButton };
    for (How how : {How::Enter, How::OkButton}) {
        SCOPED_TRACE(how == How::Enter ? "Enter" : "OK");
        auto f = created<TF_Erro>(nullptr);
        // Tells the two ways apart: Enter must trigger Fechar1 once, while the button closes the
        // window without it.
        int fechar = 0;
        QObject::connect(f->Fechar1, &QAction::triggered, [&] { ++fechar; });
        bool active = false;
        // Scheduled before Translate, which blocks in the modal loop where this callback then
        // runs. The locals it refers to stay alive because Translate returns after the window has
        // closed.
        QTimer::singleShot(0, [&] {
            active = QTest::qWaitForWindowActive(f.get());
            if (how == How::Enter)
                QTest::keyClick(f->Memo1, Qt::Key_Return);
            else
                QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
        });
        HangGuard hang;
        f->Translate(nullptr, db::Error("Falha qualquer"));
        EXPECT_TRUE(active);
        EXPECT_FALSE(hang.fired());
        // The guard would leave mrAbort here, so mrOk shows that the key or the click closed the
        // window.
        EXPECT_EQ(f->ModalResult(), ui::mrOk);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(fechar, how == How::Enter ? 1 : 0);
        EXPECT_EQ(f->Memo1->toPlainText(), QStringLiteral("Falha qualquer"));
    }
}

// A failing wording function: its error leaves Translate and nothing is shown.
TEST_F(ErrorWindowTest, FailingMessageFunctionRaisesAndShowsNothing) {
    // The wording function needs this table, so dropping it makes the translation itself fail. The
    // caller then gets a database error, and the window must not open with a half-prepared
    // message.
    conn->execute(QStringLiteral("DROP TABLE REGRA_MENSAGEM_ERRO"));
    auto f = created<AnsweredErrorWindow>([](ui::Form&) { return ui::mrOk; });
    EXPECT_THROW(f->Translate(nullptr, db::Error("ORA-00001: chave")), db::Error);
    EXPECT_EQ(f->shownCount, 0);
    EXPECT_FALSE(f->isVisible());
}

}  // namespace
}  // namespace errortest
