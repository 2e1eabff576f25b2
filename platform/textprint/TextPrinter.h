#pragma once
// The text printer: characters placed on a page grid of lines and columns,
// so that they fall into the boxes of a pre-printed continuous form.
//
// A TextPrinter holds its settings (the fields of TextPrinterSettings, set by
// the owner window and its printouts) and the document being written with
// the six operations Abrir, Imp, ImpF, ImpD, Novapagina and Fechar. Lines are
// counted from 1 at the top of a page, columns from 1 at the left, one column
// being one character cell of the base pitch (FonteTamanhoPadrao). Writes to
// a page may come in any order; a later write over an earlier one wins.
//
// The finished Document feeds four outputs, all built on the same cell grid
// (PageGrid.h): the preview window, PDF, the ESC/P byte stream of a
// dot-matrix printer and a plain grid dump.

#include "platform/textprint/TextprintExport.h"

#include <QColor>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

namespace textprint {

// A failure of the text printer (a file that cannot be written, a printer
// queue that refuses the job). The text is in Portuguese, for the clerk.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// The flags of a font set, in this order from bit 0.
enum TTipoFonte : unsigned {
    negrito = 1u << 0,
    italico = 1u << 1,
    sublinhado = 1u << 2,
    expandido = 1u << 3,
    normal = 1u << 4,  // 10 characters per inch
    comp12 = 1u << 5,
    comp17 = 1u << 6,
    comp20 = 1u << 7,
    comp15 = 1u << 8,
};
Q_DECLARE_FLAGS(TFonte, TTipoFonte)
Q_DECLARE_OPERATORS_FOR_FLAGS(TFonte)

inline constexpr unsigned kPitchFlags = normal | comp12 | comp17 | comp20 | comp15;
inline constexpr unsigned kStyleFlags = negrito | italico | sublinhado | expandido;

// The base pitch of a grid: one column is one character of it.
enum class TamanhoFonte { S10cpp, S17cpp };
// Line spacing.
enum class LinhasPorPolegada { Seis, Oito };
enum class TOrientacao { poPortrait, poLandscape };
enum class TAcentuacao { Transliterate, Keep };

// The pitch flag of a font set (the first pitch flag in bit order), or 0.
TTipoFonte pitchFlag(TFonte fonte);
// Characters per inch of a pitch flag: 10, 12, 15, 17.1 or 20.
double pitchOf(TTipoFonte flag);
// Characters per inch of a base pitch: 10 or 17.
double basePitchOf(TamanhoFonte base);
// The pitch flag that prints in the base pitch.
TTipoFonte basePitchFlag(TamanhoFonte base);

// Start column of a right-aligned text: see TextPrinter::ImpD.
KORVA_TEXTPRINT_EXPORT int rightAlignedStart(int coluna, qsizetype length, TFonte fonte,
                                             TamanhoFonte base);

// Settings of one text printer. The owner sets them; the printouts may set
// the page size and pitch again before Abrir.
struct KORVA_TEXTPRINT_EXPORT TextPrinterSettings {
    int TamanhoQteLinhas = 66;   // lines per page
    int TamanhoQteColunas = 80;  // columns per line
    LinhasPorPolegada TamanhoQteLPP = LinhasPorPolegada::Seis;
    TamanhoFonte FonteTamanhoPadrao = TamanhoFonte::S10cpp;
    TFonte FonteEstiloPadrao;  // style of writes that name no pitch
    TOrientacao Orientacao = TOrientacao::poPortrait;
    // Typeface of drawn pages: the metric twin of Courier New.
    QString FonteGrafica = QStringLiteral("Liberation Mono");
    // Drawn pages: shrink the grid to fit the paper inside the margins.
    bool ReduzParaCaber = true;
    QPageSize::PageSizeId Papel = QPageSize::A4;
    struct {
        double Left = 10, Right = 10, Top = 10, Bottom = 10;  // millimetres
    } Margens;
    int NumerodeCopias = 1;
    // Printer model whose commands the byte stream uses.
    QString Impressora = QStringLiteral("Epson");
    // Print through the system's print queues (always so on this platform).
    bool UsaGerenciadorImpr = true;
    bool MostrarProgresso = true;
    TAcentuacao Acentuacao = TAcentuacao::Transliterate;
    QString TitulodoRelatorio;  // job and PDF title
    // Printer name keywords and the command family each selects; lines
    // starting "//" are comments. See EscP.h.
    QStringList Mapeamento;

    struct {
        bool Preview = true;  // Fechar shows the preview instead of printing
        QString CaptionPreview = QStringLiteral("Visualização da Impressão");
        int PreviewZoom = 100;
        QColor CorPapelPreview = Qt::white;
        QColor CorLetraPreview = Qt::black;
    } OpcoesPreview;

    TextPrinterSettings();
};

// One write as it lands on a page: the start column is final (right
// alignment already applied) and the font set holds a pitch.
struct Write {
    int linha = 0;
    int coluna = 0;
    QString texto;
    TFonte fonte;
    QColor cor;  // invalid: the letter colour of the output
};

struct Page {
    QList<Write> writes;
    int lastLineUsed() const;
};

// A finished document: its pages and the settings it was written with.
struct Document {
    TextPrinterSettings settings;
    QList<Page> pages;
};

class KORVA_TEXTPRINT_EXPORT TextPrinter : public QObject, public TextPrinterSettings {
    Q_OBJECT
public:
    explicit TextPrinter(QObject* owner = nullptr);

    // Starts a new document on page 1; writes before it are refused.
    void Abrir();
    // Writes texto with its first character in column Coluna of line Linha
    // of the current page, in the default pitch and style.
    void Imp(int Linha, int Coluna, const QString& texto, const QColor& Cor = QColor());
    // As Imp, in the pitch and style of Fonte.
    void ImpF(int Linha, int Coluna, const QString& texto, TFonte Fonte,
              const QColor& Cor = QColor());
    // Writes texto in the pitch of Fonte, right-aligned against column
    // Coluna: with L characters and k = base pitch / pitch of Fonte, w =
    // round(k * 10000), the text starts n columns left of Coluna, n =
    // round(w * L / 10000) for one character and round((w * L - 4900) / 10000)
    // for more, rounding half to even; never left of column 1.
    void ImpD(int Linha, int Coluna, const QString& texto, TFonte Fonte,
              const QColor& Cor = QColor());
    // Closes the current page; later writes go to a new page.
    void Novapagina();
    // Ends the document and hands it to OnFechar.
    void Fechar();

    bool Aberto() const { return open_; }
    // The document as written so far (after Fechar: the whole document).
    Document document() const;

    // What Fechar does with the finished document. Default: the preview
    // window (OpcoesPreview.Preview) or the system's default printer.
    std::function<void(const Document&)> OnFechar;

    // Progress while a long document is written: the page being started,
    // 0 when the document is finished.
    // Default (MostrarProgresso with a GUI): a progress window.
    std::function<void(int page)> OnProgresso;

private:
    void place(int linha, int coluna, const QString& texto, TFonte fonte, const QColor& cor);
    TFonte resolved(TFonte fonte) const;

    bool open_ = false;
    QList<Page> pages_;
};

}  // namespace textprint
