#pragma once
// TF_ObservacaoBoletim ("Observação Boletim", 398 x 210): the free-text
// OBSERVACAO of the list's current bulletin in a memo bound to the list's
// DS_MainTable. The list puts the row into edit mode before showing it.
// "&Gravar" (also Escape) posts the row and writes it through the list's
// update statement; a write the database refuses keeps the window open with
// the text as typed, and the list's cache as it was. A user without the
// update right reads the observation only.

#include "framework/C_Form5.h"

namespace ui {
class DBMemo;
}

class TF_ObservacaoBoletim : public TF_Single_Form5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_ObservacaoBoletim")
public:
    explicit TF_ObservacaoBoletim(QObject* owner = nullptr);

    ui::DBMemo* DBMemo1 = nullptr;  // OBSERVACAO of F_BoletimAbate's DS_MainTable

    void B_SairClick(QObject* Sender) override;  // "&Gravar"
};

// The window while it is open.
extern TF_ObservacaoBoletim* F_ObservacaoBoletim;
