/*
 * Builds the white strip along a window's top out of small Qt widgets. Build nests a margin panel,
 * a ToolBar and a Bevel in one outer panel and places them with setAlign, while the ToolBar
 * arranges its own controls in a horizontal layout. The returned struct holds plain pointers: the
 * widgets belong to their Qt parents and die with them.
 */
#include "platform/ui/Panels.h"

namespace ui {

Panel::Panel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
}

void Panel::SetColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, color);
    setPalette(p);
    // Without this a plain child widget would not paint its palette's window colour.
    setAutoFillBackground(true);
}

// A negative extent, the default, leaves the size as it was; alignments other than the four edges
// ignore it.
void Panel::SetAlign(Align align, int extent) {
    if (extent >= 0) {
        if (align == Align::Top || align == Align::Bottom)
            setFixedHeight(extent);
        else if (align == Align::Left || align == Align::Right)
            setFixedWidth(extent);
    }
    setAlign(this, align);
}

Bevel::Bevel(QWidget* parent, const QString& name) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

ToolBar::ToolBar(QWidget* parent, const QString& name) : QWidget(parent) {
    setObjectName(name);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    row_->addStretch(1);
}

void ToolBar::Add(QWidget* control) {
    control->setParent(this);
    // The constructor's stretch stays last and keeps the controls packed to the left: the first
    // control goes in at 0, the second at 1.
    row_->insertWidget(row_->count() - 1, control, 0, Qt::AlignTop);
}

Panel* ToolBar::AddSeparator(const QString& name, int width) {
    auto* divider = new Panel(this, name);
    divider->SetColor(Qt::white);
    divider->setFixedSize(width, 26);
    Add(divider);
    return divider;
}

// The trailing stretch is a layout item without a widget, so it is left out.
QList<QWidget*> ToolBar::Controls() const {
    QList<QWidget*> list;
    for (int i = 0; i < row_->count(); ++i)
        if (QWidget* w = row_->itemAt(i)->widget()) list << w;
    return list;
}

ToolBarStrip ToolBarStrip::Build(QWidget* parent) {
    ToolBarStrip s;
    s.Panel_ToolBar = new Panel(parent, QStringLiteral("Panel_ToolBar"));
    s.Panel_ToolBar->SetColor(Qt::white);
    s.Panel_ToolBar->SetAlign(Align::Top, 37);

    s.Panel_TopToolBar = new Panel(s.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    s.Panel_TopToolBar->SetColor(Qt::white);
    s.Panel_TopToolBar->SetAlign(Align::Top, 5);

    s.ToolBar1 = new ToolBar(s.Panel_ToolBar, QStringLiteral("ToolBar1"));
    s.ToolBar1->setAutoFillBackground(true);
    QPalette p = s.ToolBar1->palette();
    p.setColor(QPalette::Window, Qt::white);
    s.ToolBar1->setPalette(p);
    s.ToolBar1->setFixedHeight(30);
    setAlign(s.ToolBar1, Align::Top);

    s.Bevel_Panel = new Bevel(s.Panel_ToolBar, QStringLiteral("Bevel_Panel"));
    s.Bevel_Panel->setFixedHeight(3);
    setAlign(s.Bevel_Panel, Align::Bottom);

    s.Panel_Separator_1 = s.ToolBar1->AddSeparator(QStringLiteral("Panel_Separator_1"), 1);
    return s;
}

}  // namespace ui
