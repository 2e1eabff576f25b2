#pragma once
// Containers of the suite's windows: panels, the bevel line, the tool bar
// and the white toolbar strip every base window carries at its top.

#include "platform/ui/AlignLayout.h"
#include "platform/ui/UiExport.h"

#include <QFrame>
#include <QHBoxLayout>

namespace ui {

class SpeedButton;

// A plain container with a background colour (no bevel).
class KORVA_UI_EXPORT Panel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TPanel")
public:
    explicit Panel(QWidget* parent = nullptr, const QString& name = QString());
    void SetColor(const QColor& color);
    // Aligned to an edge with a fixed extent across it (height for top and
    // bottom, width for left and right).
    void SetAlign(Align align, int extent = -1);
};

// A sunken line drawn along the bottom of its area.
class KORVA_UI_EXPORT Bevel : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TBevel")
public:
    explicit Bevel(QWidget* parent = nullptr, const QString& name = QString());
};

// A row of buttons and dividers, left to right.
class KORVA_UI_EXPORT ToolBar : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TToolBar")
public:
    explicit ToolBar(QWidget* parent = nullptr, const QString& name = QString());
    // Appends a control (a button, a divider).
    void Add(QWidget* control);
    // Appends a white divider `width` wide, 26 high.
    Panel* AddSeparator(const QString& name, int width);
    QList<QWidget*> Controls() const;

private:
    QHBoxLayout* row_;
};

// The 37-high white strip along a window's top: a 5-high white margin, the
// tool bar (30 high, white, buttons 26 high), and a bottom line 3 high.
struct KORVA_UI_EXPORT ToolBarStrip {
    Panel* Panel_ToolBar = nullptr;
    Panel* Panel_TopToolBar = nullptr;
    ToolBar* ToolBar1 = nullptr;
    Bevel* Bevel_Panel = nullptr;
    Panel* Panel_Separator_1 = nullptr;  // 1 wide, first in the tool bar

    // Builds the strip in `parent`, aligned to its top.
    static ToolBarStrip Build(QWidget* parent);
};

}  // namespace ui
