#pragma once
// TF_DocumentoICMS ("Número", 328 x 340): the whole document text of the
// ICMS statement line being edited in F_RelDemonstICMS, in a memo. "&OK"
// hands the text to the line, which stays in edit mode and is written when
// it is posted; "&Cancela" undoes every edit of the statement window not
// yet written, the document text included. Enter moves on, as in every
// parameter dialog; it makes no new line in the memo.

#include "framework/C_Filter5.h"

namespace ui {
class DBMemo;
}

class TF_DocumentoICMS : public TFilter5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_DocumentoICMS")
public:
    explicit TF_DocumentoICMS(QObject* owner = nullptr);

    ui::DBMemo* DBMemo1 = nullptr;  // DOCUMENTO_ICMS of F_RelDemonstICMS's DS_RelDemonstICMS

    void SpeedButton1Click(QObject* Sender) override;  // "&Cancela"
};

// The dialog while it is open.
extern TF_DocumentoICMS* F_DocumentoICMS;
