#include "platform/ui/LangDispatcher.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <vector>

namespace ui {

namespace {
std::vector<LangDispatcher*>& living() {
    static std::vector<LangDispatcher*> list;
    return list;
}
// Qt's own texts (the buttons and labels of its file dialogs, the context
// menu of an edit box) in the active language, from the translations Qt
// ships; English is their base. Without the files they stay English.
void followWithQtTexts(int language) {
    static QPointer<QTranslator> installed;
    if (!QCoreApplication::instance()) return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    const char* locale = language == 1 ? "pt_BR" : language == 2 ? "es" : nullptr;
    if (!locale) return;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QString::fromLatin1(locale)), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
}

}  // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {
    living().push_back(this);
    if (Default() == this) followWithQtTexts(active_);
}

LangDispatcher::~LangDispatcher() {
    std::erase(living(), this);
}

LangDispatcher* LangDispatcher::Default() {
    auto& list = living();
    return list.empty() ? nullptr : list.front();
}

void LangDispatcher::SetActiveLanguage(int language) {
    if (language < 1 || language > LanguageCount()) language = 1;
    if (language == active_) return;
    active_ = language;
    if (Default() == this) followWithQtTexts(active_);
    Q_EMIT languageChanged(active_);
}

}  // namespace ui
