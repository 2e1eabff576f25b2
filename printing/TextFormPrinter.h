#pragma once
// The text printers of the bulletin list window print on pre-printed
// continuous forms; they share every setting but the grid of their form.

#include "platform/textprint/TextPrinter.h"

namespace printing {

// The grid of one pre-printed form.
struct TextFormGrid {
    int lines;    // per page
    int columns;  // per line
    textprint::TamanhoFonte pitch;
    textprint::TOrientacao orientation;
};

// The slaughter bulletin: portrait, 72 lines of 80 columns at 10 characters
// per inch.
inline constexpr TextFormGrid kBulletinForm{72, 80, textprint::TamanhoFonte::S10cpp,
                                            textprint::TOrientacao::poPortrait};

// The ICMS credit statement: landscape, 50 lines of 215 columns at 17
// characters per inch.
inline constexpr TextFormGrid kStatementForm{50, 215, textprint::TamanhoFonte::S17cpp,
                                             textprint::TOrientacao::poLandscape};

// Gives `printer` the form's grid and the settings shared by the forms:
// six lines per inch, margins of 10 mm, the grid shrunk to fit drawn paper,
// one copy, an Epson dot-matrix model, accents transliterated for it, the
// preview when the document is closed, and `title` as the job's title.
void setUpTextFormPrinter(textprint::TextPrinter& printer, const TextFormGrid& grid,
                          const QString& title);

// RDprint1 of the list window: the bulletin's form, titled "Boletim de Abate".
void setUpBulletinTextPrinter(textprint::TextPrinter& RDprint1);

}  // namespace printing
