#pragma once
// TCF_BoletimAbate: the intermediate list window of the bulletins: the
// company box, the two date edits of the period, the grid, and "&Gerar" on
// the base's "new" button. TF_BoletimAbate adds everything else.

#include "framework/C_EntryGrid5.h"

class QLabel;
namespace ui {
class DateEdit;
class DBLookupComboBox;
}  // namespace ui

class TCF_BoletimAbate : public TF_EntryGrid5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TCF_BoletimAbate")
public:
    explicit TCF_BoletimAbate(QObject* owner = nullptr);

    ui::Panel* Panel_Selecao = nullptr;  // 116 high, below the toolbar
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::DateEdit* DorvikDateTimeEdit1 = nullptr;
    ui::DateEdit* DorvikDateTimeEdit2 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;

    // The generation step of this class: nothing; the window's own runs after it.
    virtual void B_NovoClick(QObject* Sender);
};
