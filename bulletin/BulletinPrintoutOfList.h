#pragma once
// The bulletin printout started in the list window ("Imprimir &Boletim" and
// "&Imprime"): the list's current bulletin, drawn whole in the preview when
// "Imprime Layout Formulário" is ticked, else as data for the pre-printed
// continuous form through the window's text printer RDprint1.

class TF_BoletimAbate;

namespace bulletin {

// Refuses with a message when the list has no bulletin. Database and printer
// errors pass to the caller (the window's error handling).
void printBulletinOfList(TF_BoletimAbate& list);

}  // namespace bulletin
