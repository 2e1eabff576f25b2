#include "platform/ui/LangDispatcher.h"

#include <QPointer>
#include <vector>

namespace ui {

namespace {
std::vector<LangDispatcher*>& living() {
    static std::vector<LangDispatcher*> list;
    return list;
}
}  // namespace

LangDispatcher::LangDispatcher(QObject* parent) : QObject(parent) {
    living().push_back(this);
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
    Q_EMIT languageChanged(active_);
}

}  // namespace ui
