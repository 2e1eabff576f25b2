/*
 * Turns a document into the bytes of an ESC/P printer and picks the printer family from a
 * printer's name. Writer walks copies, pages and lines, takes each line's runs from PageGrid, and
 * puts blanks, font commands and transliterated text into one buffer. It tracks two things as it
 * goes: the font last selected, so that commands are sent on a change alone, and the head's
 * position within the line. printerFamily() is separate from this and works on the settings'
 * keyword list.
 */
#include "platform/textprint/EscP.h"

#include "platform/textprint/PageGrid.h"

#include <cmath>

namespace textprint {

namespace {

QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

// Horizontal positions are counted in 1/120 inch: every pitch the printer
// knows is a whole number of them (17.1 cpi is the printer's 120/7).
int unitsPerChar(TFonte fonte) {
    int units = 12;
    switch (pitchFlag(fonte)) {
        case comp12:
            units = 10;
            break;
        case comp15:
            units = 8;
            break;
        case comp17:
            units = 7;
            break;
        case comp20:
            units = 6;
            break;
        default:
            break;
    }
    return fonte.testFlag(expandido) ? 2 * units : units;
}

// Keeps references to the document and the commands, so both must outlive it. The buffer is never
// cleared, so one Writer serves for one run().
class Writer {
public:
    Writer(const Document& d, const EscPCommands& c)
        : doc_(d),
          cmd_(c),
          baseFont_(TFonte(basePitchFlag(d.settings.FonteTamanhoPadrao)) |
                    d.settings.FonteEstiloPadrao),
          baseUnits_(d.settings.FonteTamanhoPadrao == TamanhoFonte::S17cpp ? 7 : 12) {}

    QByteArray run() {
        const TextPrinterSettings& s = doc_.settings;
        for (int copy = 0; copy < std::max(1, s.NumerodeCopias); ++copy) {
            out_ += cmd_.Inicializar;
            out_ +=
                s.TamanhoQteLPP == LinhasPorPolegada::Oito ? cmd_.AvancaOitavos : cmd_.AvancaSextos;
            // The page length is counted in lines, so the line spacing has to be set first: 66
            // lines are 11 inches at 6 per inch but 8.25 at 8. The count follows as a single byte,
            // hence the clamp to 1..127.
            out_ += cmd_.TamanhoPagina;
            out_ += char(std::clamp(s.TamanhoQteLinhas, 1, 127));
            // Initialising drops the font the printer had, so the remembered one is forgotten too.
            // Without this, a second copy could find its base font "already selected" and send no
            // command for it.
            current_ = TFonte();
            select(baseFont_);
            for (const Page& page : doc_.pages) writePage(page);
        }
        return out_;
    }

private:
    void writePage(const Page& page) {
        const PageGrid grid(page, doc_.settings.TamanhoQteColunas);
        // A page without writes has no lines and yields a bare form feed, so it still uses up one
        // form.
        const int last = page.lastLineUsed();
        for (int line = 1; line <= last; ++line) {
            // Line ends go between lines, not after them, so the last line is left open for the
            // carriage return below.
            if (line > 1) out_ += "\r\n";
            writeLine(grid.segments(line));
        }
        // Carriage return without a line feed: a feed after the form's last
        // line would already sit on the next form, and the feed would skip it.
        if (last > 0) out_ += '\r';
        out_ += cmd_.SaltoPagina;
    }

    // Places each run at its column, measured in base cells, while the position advances by what
    // was really printed. In a 10-cpi base, five characters at 17 cpi from column 1 end at 35; a
    // run at column 7 wants 72, the gap of 37 rounds to 3 blanks, and the run starts at 71. If the
    // head is already past the target, as after expanded text, no blank is sent and the run
    // follows directly.
    void writeLine(const QList<Segment>& segments) {
        int position = 0;
        for (const Segment& seg : segments) {
            const int target = (seg.coluna - 1) * baseUnits_;
            if (position < target) {
                // Blanks in the base pitch; a run in another pitch may have
                // left the head between two cells: the nearest cell wins.
                const int blanks = int(std::lround(double(target - position) / baseUnits_));
                if (blanks > 0) {
                    // Blanks may stay in the current font if it advances like the base and is not
                    // underlined, which saves two font changes around a gap after bold text. An
                    // underlined font would draw a line through the gap.
                    if (!(current_ == baseFont_ ||
                          (unitsPerChar(current_) == baseUnits_ && !current_.testFlag(sublinhado))))
                        select(baseFont_);
                    out_ += QByteArray(blanks, ' ');
                    position += blanks * baseUnits_;
                }
            }
            select(seg.fonte);
            out_ += transliterate(seg.texto);
            position += int(seg.texto.size()) * unitsPerChar(seg.fonte);
        }
    }

    // Styles are not switched off one by one: any change sends Reset, then the pitch, then each
    // style wanted. Reset must come first, or it would cancel what follows.
    void select(TFonte fonte) {
        if (fonte == current_) return;
        out_ += cmd_.Reset;
        switch (pitchFlag(fonte)) {
            case comp12:
                out_ += cmd_.Comprimir12;
                break;
            case comp15:
                out_ += cmd_.Comprimir15;
                break;
            case comp17:
                out_ += cmd_.Comprimir17;
                break;
            case comp20:
                out_ += cmd_.Comprimir20;
                break;
            default:
                out_ += cmd_.Normal10;
                break;
        }
        if (fonte.testFlag(negrito)) out_ += cmd_.Negrito;
        if (fonte.testFlag(italico)) out_ += cmd_.Italico;
        if (fonte.testFlag(sublinhado)) out_ += cmd_.Sublinhado;
        if (fonte.testFlag(expandido)) out_ += cmd_.Expandido;
        current_ = fonte;
    }

    const Document& doc_;
    const EscPCommands& cmd_;
    const TFonte baseFont_;
    const int baseUnits_;
    TFonte current_;
    QByteArray out_;
};

}  // namespace

const EscPCommands& EscPCommands::epson() {
    // The values are matched to the struct's fields by position. As they all have the same type, a
    // swapped pair would compile without a word, so a new field needs its value at the same place
    // in this list.
    static const EscPCommands c{
        bytes({27, 48}),                                      // AvancaOitavos
        bytes({27, 50}),                                      // AvancaSextos
        bytes({12}),                                          // SaltoPagina
        bytes({27, 67}),                                      // TamanhoPagina: the count follows
        bytes({27, 69}),                                      // Negrito
        bytes({27, 52}),                                      // Italico
        bytes({27, 45, 49}),                                  // Sublinhado
        bytes({27, 14}),                                      // Expandido
        bytes({18, 27, 80}),                                  // Normal10
        bytes({18, 27, 77}),                                  // Comprimir12
        bytes({18, 27, 103}),                                 // Comprimir15 (ESC g)
        bytes({27, 80, 27, 15}),                              // Comprimir17
        bytes({27, 77, 27, 15}),                              // Comprimir20
        bytes({27, 80, 18, 20, 27, 53, 27, 70, 27, 45, 48}),  // Reset
        bytes({27, 64}),                                      // Inicializar
    };
    return c;
}

QByteArray transliterate(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < 32 || u == 127) {
            out += ' ';  // a control character would be taken for a command
        } else if (u < 128) {
            out += char(u);
        } else {
            QByteArray plain;
            // Compatibility decomposition splits a letter from its marks and the filter keeps the
            // ASCII part: "ç" leaves "c", "º" leaves "o", a no-break space leaves a plain blank.
            // "€" leaves nothing and prints as "?".
            for (QChar d : QString(ch).normalized(QString::NormalizationForm_KD))
                if (d.unicode() >= 32 && d.unicode() < 127) plain += char(d.unicode());
            out += plain.isEmpty() ? QByteArray("?") : plain;
        }
    }
    return out;
}

QByteArray escpBytes(const Document& document, const EscPCommands& commands) {
    return Writer(document, commands).run();
}

namespace {
// An empty or unknown name counts as Epson, so a misspelt family still gets the byte stream.
PrinterFamily familyNamed(const QString& name) {
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("GRAFICO")) return PrinterFamily::Grafico;
    if (n == QLatin1String("RIMA")) return PrinterFamily::Rima;
    if (n == QLatin1String("HP")) return PrinterFamily::Hp;
    if (n == QLatin1String("BOBINA")) return PrinterFamily::Bobina;
    return PrinterFamily::Epson;
}
}  // namespace

PrinterFamily printerFamily(const QString& printerName, const TextPrinterSettings& settings) {
    for (const QString& line : settings.Mapeamento) {
        const QString l = line.trimmed();
        // Lines starting with // are comments in the list.
        if (l.startsWith(QLatin1String("//"))) continue;
        const qsizetype eq = l.indexOf('=');
        // Skips lines without "=" and those with nothing before it. An empty keyword is contained
        // in every printer name and would end the search for all of them.
        if (eq <= 0) continue;
        // For the line "laser = GRAFICO", a queue called "Laser-Sala2" is graphical. The first hit
        // decides even when its family name is unknown.
        if (printerName.contains(l.left(eq).trimmed(), Qt::CaseInsensitive))
            return familyNamed(l.mid(eq + 1));
    }
    return familyNamed(settings.Impressora);
}

}  // namespace textprint
