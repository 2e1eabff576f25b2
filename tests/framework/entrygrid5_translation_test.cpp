// The list base's texts in the three languages, following the data
// module's dispatcher.

#include "entrygrid5_fixture.h"

#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QSet>

namespace basetest {
namespace {

// Switches the data module's dispatcher between three languages and checks that an open list
// window shows the matching button, menu and listing texts. Each LanguageCase holds the expected
// texts of one language, and expectTexts compares a window with one such row. The tests cover a
// window open during the switch, one created after it, and one with a caption of its own. Besides
// the texts, expectTexts makes sure that no two visible buttons and no two of the checked menu
// entries share an accelerator letter.
struct LanguageCase {
    int language;
    const char *novo, *altera, *exclui, *localiza, *filtro, *imprime, *sair, *ids0, *exporta;
};

// The row index is the language number minus one. Only the Portuguese listing prefix ends in a
// space, and the window's caption follows it directly, so language 2 gives "ListadoGrupos de
// Espécie".
const LanguageCase kLanguages[] = {
    {1, "&Novo", "&Altera", "&Exclui", "&Localiza", "&Filtro", "&Imprime", "&Sair", "Listagem ",
     "E&xporta"},
    {2, "&Nuevo", "&Edita", "&Borra", "En&contra", "&Filtro", "&Imprime", "&Salir", "Listado",
     "E&xporta"},
    {3, "&New", "&Edit", "&Delete", "&Find", "Fil&ter", "&Print", "E&xit", "Report", "Exp&ort"},
};

void expectTexts(TF_EntryGrid5& w, const LanguageCase& c) {
    SCOPED_TRACE(c.language);
    const std::pair<ui::SpeedButton*, const char*> buttons[] = {
        {w.B_Novo, c.novo},     {w.B_Altera, c.altera},
        {w.B_Exclui, c.exclui}, {w.B_Localiza, c.localiza},
        {w.B_Filtro, c.filtro}, {w.B_Print, c.imprime},
        {w.B_Sair, c.sair},     {w.B_Pesquisa_Principal, "&Pesquisa"}};
    QSet<QChar> accelerators;
    for (const auto& [b, text] : buttons) {
        EXPECT_EQ(b->Caption(), QString::fromUtf8(text));
        // Each visible button answers its own Alt+letter.
        const QString caption = b->Caption();
        const qsizetype amp = caption.indexOf(u'&');
        // Hidden buttons cannot collide, and a caption without an ampersand, or with one at its
        // very end, has no letter. "En&contra" has its ampersand at 2 and yields C.
        if (!b->Visible() || amp < 0 || amp + 1 >= caption.size()) continue;
        const QChar letter = caption.at(amp + 1).toUpper();
        EXPECT_FALSE(accelerators.contains(letter)) << "Alt+" << QString(letter).toStdString();
        accelerators.insert(letter);
    }
    const std::pair<ui::MenuItem*, const char*> entries[] = {
        {w.Novo1, c.novo},     {w.Altera1, c.altera},   {w.Exclui1, c.exclui},
        {w.Filtro1, c.filtro}, {w.Imprime1, c.imprime}, {w.Exporta1, c.exporta},
        {w.Sair1, c.sair}};
    // Menu letters are kept apart from the button letters, as they only have to differ within the
    // menu. In English "E&xit" takes X, which is why "Exp&ort" answers to O.
    QSet<QChar> menuLetters;
    for (const auto& [m, text] : entries) {
        EXPECT_EQ(m->Caption(), QString::fromUtf8(text));
        // Each entry of the open menu answers its own letter.
        const qsizetype amp = m->Caption().indexOf(u'&');
        const QChar letter = m->Caption().at(amp + 1).toUpper();
        EXPECT_FALSE(menuLetters.contains(letter)) << QString(letter).toStdString();
        menuLetters.insert(letter);
    }
    // Hints exist in Portuguese only.
    EXPECT_EQ(w.B_Novo->Hint(), QStringLiteral("Cria um novo registro"));
    EXPECT_EQ(w.ListingTitle(), QString::fromUtf8(c.ids0) + w.Caption());
}

TEST_F(BaseFormsFixture, TextsFollowTheActiveLanguage) {
    auto w = create<TestListWindow>(nullptr);
    w->Show();
    EXPECT_EQ(w->siLang_F_EntryGrid5->Dispatcher(), dataModule->siLangDispatcher_Main);
    for (const LanguageCase& c : kLanguages) {
        dataModule->siLangDispatcher_Main->SetActiveLanguage(c.language);
        expectTexts(*w, c);
    }
    // Going back from language 3 proves that the first language is restored, not merely kept from
    // the window's creation.
    dataModule->siLangDispatcher_Main->SetActiveLanguage(1);
    expectTexts(*w, kLanguages[0]);
}

TEST_F(BaseFormsFixture, WindowCreatedAfterTheSwitchStartsTranslated) {
    // The switch comes before the creation, so the window gets no later change of language to
    // correct its texts.
    dataModule->siLangDispatcher_Main->SetActiveLanguage(2);
    auto w = create<TestListWindow>(nullptr);
    expectTexts(*w, kLanguages[1]);
    EXPECT_EQ(w->ListingTitle(), QStringLiteral("ListadoGrupos de Espécie"));
}

TEST_F(BaseFormsFixture, SubclassTextsWinOverTheBaseOnes) {
    auto w = create<TestListWindow>(nullptr);
    w->siLang_F_EntryGrid5->AddCaption(w->B_Novo, QStringLiteral("&Gerar"));
    EXPECT_EQ(w->B_Novo->Caption(), QStringLiteral("&Gerar"));
    // Language 2 would bring "&Nuevo". The button keeps its own caption while the menu entry
    // follows the language, so the override is bound to one component and not to the text.
    dataModule->siLangDispatcher_Main->SetActiveLanguage(2);
    EXPECT_EQ(w->B_Novo->Caption(), QStringLiteral("&Gerar"));
    EXPECT_EQ(w->Novo1->Caption(), QStringLiteral("&Nuevo"));
}

}  // namespace
}  // namespace basetest
