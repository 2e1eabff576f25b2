// Translation: linked windows follow the dispatcher's language, windows
// created later start in it, named strings, values out of range.

#include "ui_test_support.h"

#include "platform/ui/Form.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/SpeedButton.h"

#include <QCoreApplication>

namespace {

// A small list window with the texts of the list base.
class ListWindow : public ui::Form {
public:
    // Sets the Portuguese texts on the controls first and registers the translations afterwards.
    // That order matters for B_Sair, whose Portuguese text is read from the button at
    // registration.
    ListWindow(QObject* owner, ui::LangDispatcher* dispatcher) : ui::Form(owner) {
        setWindowTitle("EntryGrid5");
        B_Novo = new ui::SpeedButton("B_Novo", "&Novo", "Cria um novo registro", this);
        B_Sair = new ui::SpeedButton("B_Sair", "&Sair", "Fechar a janela", this);
        auto* menu = new ui::PopupMenu(this);
        Novo1 = menu->AddItem("Novo1", "&Novo");
        lang = new ui::LangComponent(this, dispatcher);
        lang->AddCaption(B_Novo, "&Novo", "&Nuevo", "&New");
        lang->AddCaption(Novo1, "&Novo", "&Nuevo", "&New");
        // An empty Portuguese text means "keep what the control shows now", so language 1 must
        // give "&Sair" back after a switch to another language.
        lang->AddCaption(B_Sair, "", "&Salir", "E&xit");  // Portuguese taken from the button
        // With no Spanish or English text given, the hint stays Portuguese in every language.
        // IDS_1 below follows the same rule for named strings.
        lang->AddHint(B_Novo, "Cria um novo registro");   // Portuguese only
        lang->AddString("IDS_0", "Listagem ", "Listado", "Report");
        lang->AddString("IDS_1", "Só português");
    }
    ui::SpeedButton* B_Novo;
    ui::SpeedButton* B_Sair;
    ui::MenuItem* Novo1;
    ui::LangComponent* lang;
};

// Pairs the language asked for with the one that must become active. They differ when the request
// is out of range: asking for 4 gives 1.
struct LanguageCase {
    int language;
    int active;
    QString novo, sair, ids0;
};

class LangSwitch : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(LangSwitch, ChangingTheLanguageRetranslatesOpenWindowsAndLaterOnesStartInIt) {
    const LanguageCase& c = GetParam();
    ui::LangDispatcher dispatcher;
    // Created before the switch, so its texts can change only if the dispatcher notifies it. The
    // dispatcher is declared first and therefore outlives both windows.
    std::unique_ptr<ListWindow, ui::FormDeleter> open(new ListWindow(nullptr, &dispatcher));
    dispatcher.SetActiveLanguage(c.language);
    EXPECT_EQ(dispatcher.ActiveLanguage(), c.active);

    // Created after the switch: it registers its texts while the language is already active and
    // must show them translated without any further notice.
    std::unique_ptr<ListWindow, ui::FormDeleter> later(new ListWindow(nullptr, &dispatcher));
    for (ListWindow* w : {open.get(), later.get()}) {
        EXPECT_EQ(w->B_Novo->Caption(), c.novo);
        EXPECT_EQ(w->Novo1->Caption(), c.novo);
        EXPECT_EQ(w->B_Sair->Caption(), c.sair);
        EXPECT_EQ(w->B_Novo->Hint(), "Cria um novo registro");
        EXPECT_EQ(w->lang->GetTextOrDefault("IDS_0"), c.ids0);
        EXPECT_EQ(w->lang->GetTextOrDefault("IDS_1"), "Só português");
        // A name that was never registered gives an empty text, not an error.
        EXPECT_EQ(w->lang->GetTextOrDefault("IDS_9"), "");
    }

    // And back: every linked window returns to Portuguese.
    dispatcher.SetActiveLanguage(1);
    EXPECT_EQ(open->B_Novo->Caption(), "&Novo");
    EXPECT_EQ(later->B_Sair->Caption(), "&Sair");
}

// The valid languages are 1 to 3. The values 0, 4 and -7 lie just below, just above and far
// outside that range, and each falls back to 1, Portuguese.
INSTANTIATE_TEST_SUITE_P(Languages, LangSwitch,
                         ::testing::Values(LanguageCase{1, 1, "&Novo", "&Sair", "Listagem "},
                                           LanguageCase{2, 2, "&Nuevo", "&Salir", "Listado"},
                                           LanguageCase{3, 3, "&New", "E&xit", "Report"},
                                           LanguageCase{0, 1, "&Novo", "&Sair", "Listagem "},
                                           LanguageCase{4, 1, "&Novo", "&Sair", "Listagem "},
                                           LanguageCase{-7, 1, "&Novo", "&Sair", "Listagem "}));

// The first check needs a state in which no dispatcher is alive, so every other test must have
// destroyed its own by then.
TEST(LangDispatcherTest, LanguagesAndTheDefaultDispatcher) {
    EXPECT_EQ(ui::LangDispatcher::Default(), nullptr);
    ui::LangDispatcher main;
    EXPECT_EQ(main.Languages(), (QStringList{"Portuguese", "Spanish", "English"}));
    EXPECT_EQ(main.ActiveLanguage(), 1);
    // A second dispatcher doesn't take over as the default; the first one keeps that role while it
    // lives. Application objects work the other way round, with the newest as the current one.
    ui::LangDispatcher other;
    EXPECT_EQ(ui::LangDispatcher::Default(), &main);
    main.SetActiveLanguage(2);
    QWidget w;
    w.setWindowTitle("Filtro");
    // Declared after the widget it translates, so it is destroyed before it.
    ui::LangComponent lang(&w);  // links to the default dispatcher
    // Spanish is active at this moment, so the empty second text is used at once and must not
    // blank the window title.
    lang.AddCaption(&w, "Filtro", "", "Filter");
    EXPECT_EQ(w.windowTitle(), "Filtro");  // empty Spanish text keeps the Portuguese one
    main.SetActiveLanguage(3);
    EXPECT_EQ(w.windowTitle(), "Filter");
}

// The component is created inside the block with English active and used after its dispatcher is
// gone. It must notice the loss and return to language 1 instead of using a dangling pointer; its
// registered texts remain, so IDS_0 changes from "Report" to "Listagem ".
TEST(LangDispatcherTest, ComponentOutlivingItsDispatcherKeepsWorkingInPortuguese) {
    QWidget w;
    ui::LangComponent* lang;
    {
        ui::LangDispatcher d;
        d.SetActiveLanguage(3);
        lang = new ui::LangComponent(&w, &d);
        lang->AddString("IDS_0", "Listagem ", "Listado", "Report");
        EXPECT_EQ(lang->GetTextOrDefault("IDS_0"), "Report");
    }
    EXPECT_EQ(lang->ActiveLanguage(), 1);
    EXPECT_EQ(lang->GetTextOrDefault("IDS_0"), "Listagem ");
}

}  // namespace

// Qt's own dialogs follow the language: the buttons of a file or message
// dialog come from Qt's translations (Portuguese and Spanish; English is
// their base).
TEST(LangDispatcherTest, QtOwnTextsFollowTheActiveLanguage) {
    ui::LangDispatcher dispatcher;
    // Looks the text up anew on each call, so each check sees the translation in force at that
    // moment. The first check comes before any SetActiveLanguage: creating the dispatcher is
    // enough to get Portuguese.
    auto save = [] { return QCoreApplication::translate("QPlatformTheme", "Save"); };
    EXPECT_EQ(save(), QStringLiteral("Salvar"));
    dispatcher.SetActiveLanguage(2);
    EXPECT_EQ(save(), QStringLiteral("Guardar"));
    dispatcher.SetActiveLanguage(3);
    EXPECT_EQ(save(), QStringLiteral("Save"));
    // Going back must also undo the earlier switches, or "Save" would remain in English.
    dispatcher.SetActiveLanguage(1);
    EXPECT_EQ(save(), QStringLiteral("Salvar"));
}
