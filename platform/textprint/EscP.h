#pragma once
// The byte stream of a dot-matrix printer (ESC/P), and the choice between
// that stream and drawn pages by the printer's name.

#include "platform/textprint/TextPrinter.h"
#include "platform/textprint/TextprintExport.h"

#include <QByteArray>

namespace textprint {

// The printer commands, as lists of decimal byte values.
struct KORVA_TEXTPRINT_EXPORT EscPCommands {
    QByteArray AvancaOitavos, AvancaSextos, SaltoPagina, TamanhoPagina, Negrito, Italico,
        Sublinhado, Expandido, Normal10, Comprimir12, Comprimir15, Comprimir17, Comprimir20, Reset,
        Inicializar;
    // The custom model "Modelo Personalizado - (Epson)".
    static const EscPCommands& epson();
};

// Plain ASCII for the printer: accented letters lose their accents ("ç" to
// "c"), other characters outside ASCII become "?", control characters a blank.
KORVA_TEXTPRINT_EXPORT QByteArray transliterate(const QString& text);

// The document as the printer's bytes: initialise, line spacing, page length
// (the document's lines per page), base pitch; then each page's lines 1 to
// the last one written, each run of cells in its pitch and style, blanks in
// the base pitch up to the next run; a form feed after every page. The whole
// document repeats NumerodeCopias times.
KORVA_TEXTPRINT_EXPORT QByteArray escpBytes(const Document& document,
                                            const EscPCommands& commands = EscPCommands::epson());

// Command families a printer's name selects through the settings' keyword
// list (Mapeamento): the first keyword, in list order, that the name holds
// (regardless of case) wins; without one, the family of the printer model
// (Impressora).
enum class PrinterFamily { Grafico, Epson, Rima, Hp, Bobina };
KORVA_TEXTPRINT_EXPORT PrinterFamily printerFamily(const QString& printerName,
                                                   const TextPrinterSettings& settings);

}  // namespace textprint
