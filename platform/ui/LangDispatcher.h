#pragma once
// The translation dispatcher: the module's languages and the active one.
// Every window's translation component (LangComponent) links to a dispatcher
// and re-translates its window whenever the active language changes.
//
// Languages are numbered from 1: 1 "Portuguese", 2 "Spanish", 3 "English".
// A value outside 1..3 makes language 1 active (Portuguese is every text's
// base language, so the windows always show a known text).

#include "platform/ui/UiExport.h"

#include <QObject>
#include <QStringList>

namespace ui {

class KORVA_UI_EXPORT LangDispatcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TLangDispatcher")
public:
    explicit LangDispatcher(QObject* parent = nullptr);
    ~LangDispatcher() override;

    // The dispatcher components link to when not told otherwise: the first
    // one created that still lives.
    static LangDispatcher* Default();

    QStringList Languages() const { return {"Portuguese", "Spanish", "English"}; }
    int LanguageCount() const { return 3; }
    int ActiveLanguage() const { return active_; }
    void SetActiveLanguage(int language);

Q_SIGNALS:
    void languageChanged(int language);

private:
    int active_ = 1;
};

}  // namespace ui
