#pragma once
// Read-only text showing a field's display text.

#include "platform/ui/DataLink.h"

#include <QLabel>

namespace ui {

class DBText : public QLabel, public DataLink {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TDBText")
public:
    explicit DBText(QWidget* parent = nullptr);
    void DataChanged() override;
};

}  // namespace ui
