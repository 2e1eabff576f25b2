#pragma once
// The ICMS credit statement of the list's current bulletin, printed by
// "Imprimir &Demonstrativo" in the form the list window's check box
// "Imprime Layout Formulário" chooses.

class TF_BoletimAbate;

namespace bulletin {

// Text mode: the statement computed from the day's purchases, on the list
// window's statement printer RDprint2; closing the document shows its
// preview (or whatever RDprint2's OnFechar does instead).
void printStatementText(TF_BoletimAbate& list);

}  // namespace bulletin
