#pragma once
// The print entries of the bulletin list window: the list's current
// bulletin printed in the form the check box "Imprime Layout Formulário"
// chooses. The window only names the bulletin; its figures come from the
// bulletin's fiscal model (printing/FiscalModel.h), whatever the list's
// company, period, kind or grouping boxes show meanwhile.

#include "printing/FiscalModel.h"

class TF_BoletimAbate;

namespace bulletin {

// The key of the list's current bulletin (the list must have one).
printing::BulletinKey currentBulletinKey(TF_BoletimAbate& list);

// "Imprimir &Boletim": the graphical form in the preview window, or the text
// form on the list window's RDprint1.
void printBulletinOfList(TF_BoletimAbate& list);

}  // namespace bulletin
