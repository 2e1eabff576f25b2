#pragma once
// Read-only text showing a field's display text.

#include "platform/ui/DataLink.h"
#include "platform/ui/UiExport.h"

#include <QLabel>

namespace ui {

class KORVA_UI_EXPORT DBText : public QLabel, public DataLink {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBText")
public:
    explicit DBText(QWidget* parent = nullptr);
    void DataChanged() override;
};

}  // namespace ui
