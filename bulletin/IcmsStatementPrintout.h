#pragma once
// The ICMS credit statement of the list's current bulletin, printed by
// "Imprimir &Demonstrativo" in the form the list window's check box
// "Imprime Layout Formulário" chooses. Both forms print the bulletin's
// stored statement lines, filled by the database package at its first
// printout and kept from then on with the corrections made by hand.

class TF_BoletimAbate;

namespace bulletin {

// Text mode, on the list window's statement printer RDprint2; closing the
// document shows its preview (or whatever RDprint2's OnFechar does instead).
void printStatementText(TF_BoletimAbate& list);

// Form layout: the statement in the list window's ppReport2.
void prepareStatementForm(TF_BoletimAbate& list);
// The same, shown in the module's preview window (modal).
void previewStatementForm(TF_BoletimAbate& list);

}  // namespace bulletin
