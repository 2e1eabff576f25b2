// Keyboard-only work: every button the list window and the detail editor
// show answers its own Alt+letter, in each of the three languages.

#include "detail_fixture.h"

#include "platform/ui/LangComponent.h"
#include "platform/ui/LangDispatcher.h"

#include <QMap>

namespace {

// The visible buttons of w: each has an accelerator, and no two share one.
void expectOwnAccelerators(QWidget* w, int language) {
    QMap<QChar, QString> taken;
    for (ui::SpeedButton* b : w->findChildren<ui::SpeedButton*>()) {
        if (!b->isVisibleTo(w)) continue;
        const QString caption = b->Caption();
        const qsizetype amp = caption.indexOf(u'&');
        if (amp < 0 || amp + 1 >= caption.size()) {
            ADD_FAILURE() << "language " << language << ": no Alt+letter on \""
                          << caption.toStdString() << "\" (" << b->objectName().toStdString()
                          << ")";
            continue;
        }
        const QChar letter = caption.at(amp + 1).toUpper();
        EXPECT_FALSE(taken.contains(letter))
            << "language " << language << ": Alt+" << QString(letter).toStdString() << " on \""
            << caption.toStdString() << "\" and \"" << taken.value(letter).toStdString() << "\"";
        taken.insert(letter, caption);
    }
}

// Switches every language component of w (and of the windows it owns) to
// the test's own dispatcher.
void follow(QObject* w, ui::LangDispatcher& languages) {
    for (ui::LangComponent* c : w->findChildren<ui::LangComponent*>()) c->SetDispatcher(&languages);
}

TEST_F(DetailEditorTest, EveryButtonHasItsOwnAltLetterInEachLanguage) {
    const StoredBulletin b = bulletinOf(1, "P");
    listAt(b);
    ui::LangDispatcher languages;
    follow(window, languages);
    for (int language : {1, 2, 3}) {
        languages.SetActiveLanguage(language);
        expectOwnAccelerators(window, language);
    }
    languages.SetActiveLanguage(1);
    withEditor([&](TF_BoletimAbateDetalhe& e) {
        follow(&e, languages);
        for (int language : {1, 2, 3}) {
            languages.SetActiveLanguage(language);
            expectOwnAccelerators(&e, language);
        }
        languages.SetActiveLanguage(1);
        e.B_Sair->Click();
    });
}

}  // namespace
