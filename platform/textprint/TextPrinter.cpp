/*
 * Collects positioned writes page by page and hands a copy of the result to a handler. Abrir must
 * come first; Imp and ImpF place text at the given column, ImpD works out its start column, and
 * all of them end in place, which appends to the last page. Fonts are resolved to a pitch before
 * storing, so outputs need no defaults for it. Fechar ends the writing, closes the progress
 * display and then calls OnFechar.
 */
#include "platform/textprint/TextPrinter.h"

#include "platform/textprint/TextPreview.h"

#include <algorithm>
#include <cmath>

namespace textprint {

namespace {

// Integer division rounding half to even, for the right-alignment rule
// (numerator may be negative).
qint64 divideHalfEven(qint64 numerator, qint64 denominator) {
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    // C++ division truncates toward zero, so a negative remainder is shifted to get the floor. For
    // -5 / 10 the quotient becomes -1 with remainder 5; that is a tie on an odd quotient, so the
    // result is 0.
    if (remainder < 0) {
        remainder += denominator;
        --quotient;
    }
    const qint64 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && (quotient % 2 != 0))) ++quotient;
    return quotient;
}

}  // namespace

TTipoFonte pitchFlag(TFonte fonte) {
    for (TTipoFonte f : {normal, comp12, comp17, comp20, comp15})
        if (fonte.testFlag(f)) return f;
    return TTipoFonte(0);
}

double pitchOf(TTipoFonte flag) {
    switch (flag) {
        case comp12:
            return 12;
        case comp15:
            return 15;
        case comp17:
            return 17.1;
        case comp20:
            return 20;
        default:
            return 10;
    }
}

double basePitchOf(TamanhoFonte base) {
    return base == TamanhoFonte::S17cpp ? 17 : 10;
}

TTipoFonte basePitchFlag(TamanhoFonte base) {
    return base == TamanhoFonte::S17cpp ? comp17 : normal;
}

// For 10 characters of comp17 on a 10 cpp grid ending at column 40, w is 5848 and n is
// round(5.358) = 5, so the text starts at 35. At k = 1 the same text starts at 30 and its last
// character falls in column 39. On a 17 cpp grid comp17 is not quite k = 1, since 17 / 17.1 gives
// w = 9942 and n = 9.
int rightAlignedStart(int coluna, qsizetype length, TFonte fonte, TamanhoFonte base) {
    const TTipoFonte pitch = pitchFlag(fonte);
    const double k = pitch ? basePitchOf(base) / pitchOf(pitch) : 1.0;
    const qint64 w = std::llround(k * 10000);
    const qint64 n =
        length == 1 ? divideHalfEven(w, 10000) : divideHalfEven(w * length - 4900, 10000);
    return int(std::max<qint64>(1, coluna - n));
}

TextPrinterSettings::TextPrinterSettings() {
    Mapeamento = {
        QStringLiteral("// impressoras desenhadas pelo driver do sistema"),
        QStringLiteral("GRAFICO=GRAFICO"),
        QStringLiteral("HP=GRAFICO"),
        QStringLiteral("DESKJET=GRAFICO"),
        QStringLiteral("LASERJET=GRAFICO"),
        QStringLiteral("INKJET=GRAFICO"),
        QStringLiteral("STYLUS=GRAFICO"),
        QStringLiteral("EPL=GRAFICO"),
        QStringLiteral("USB=GRAFICO"),
        QStringLiteral("// matriciais Epson de 9 e 24 agulhas"),
        QStringLiteral("EPSON=EPSON"),
        QStringLiteral("GENERICO=EPSON"),
        QStringLiteral("LX-300=EPSON"),
        QStringLiteral("LX-810=EPSON"),
        QStringLiteral("FX-2170=EPSON"),
        QStringLiteral("FX-1170=EPSON"),
        QStringLiteral("LQ-1170=EPSON"),
        QStringLiteral("LQ-2170=EPSON"),
        QStringLiteral("OKIDATA=EPSON"),
        QStringLiteral("RIMA=RIMA"),
        QStringLiteral("EMILIA=RIMA"),
        QStringLiteral("// laser PCL"),
        QStringLiteral("PCL=HP"),
        QStringLiteral("// bobinas de 40 colunas"),
        QStringLiteral("DARUMA=BOBINA"),
        QStringLiteral("SIGTRON=BOBINA"),
        QStringLiteral("SWEDA=BOBINA"),
        QStringLiteral("BEMATECH=BOBINA"),
    };
}

// Gives 0 for a page without writes; the writes are scanned because they may come in any line
// order.
int Page::lastLineUsed() const {
    int last = 0;
    for (const Write& w : writes) last = std::max(last, w.linha);
    return last;
}

TextPrinter::TextPrinter(QObject* owner) : QObject(owner) {
    OnFechar = showOrPrint;
    OnProgresso = showProductionProgress;
}

void TextPrinter::Abrir() {
    // Drops the pages of the previous document and starts with one blank page, so that place can
    // rely on last(). Settings stay as they are.
    pages_ = {Page{}};
    open_ = true;
}

TFonte TextPrinter::resolved(TFonte fonte) const {
    // A font that names a pitch is taken as it is, without the default style. Otherwise the base
    // pitch and default style are added to it: negrito alone on a 10 cpp grid becomes negrito,
    // normal and FonteEstiloPadrao.
    if (pitchFlag(fonte)) return fonte;
    return fonte | basePitchFlag(FonteTamanhoPadrao) | FonteEstiloPadrao;
}

void TextPrinter::place(int linha, int coluna, const QString& texto, TFonte fonte,
                        const QColor& cor) {
    if (!open_) throw Error(QStringLiteral("O documento de impressão não foi aberto."));
    pages_.last().writes.append(Write{linha, coluna, texto, fonte, cor});
}

namespace {
// Lines up to 999 are accepted (the printouts decide where they break
// pages); columns must lie on the grid.
bool onGrid(int linha, int coluna, int colunas) {
    return linha >= 1 && linha <= 999 && coluna >= 1 && coluna <= colunas;
}
}  // namespace

void TextPrinter::Imp(int Linha, int Coluna, const QString& texto, const QColor& Cor) {
    ImpF(Linha, Coluna, texto, TFonte(), Cor);
}

void TextPrinter::ImpF(int Linha, int Coluna, const QString& texto, TFonte Fonte,
                       const QColor& Cor) {
    // Empty or off-grid text is dropped silently, before place checks that a document is open.
    if (texto.isEmpty() || !onGrid(Linha, Coluna, TamanhoQteColunas)) return;
    place(Linha, Coluna, texto, resolved(Fonte), Cor);
}

void TextPrinter::ImpD(int Linha, int Coluna, const QString& texto, TFonte Fonte,
                       const QColor& Cor) {
    // The grid check applies to the right-hand column given by the caller, not to the computed
    // start, which rightAlignedStart keeps at 1 or more.
    if (texto.isEmpty() || !onGrid(Linha, Coluna, TamanhoQteColunas)) return;
    const TFonte fonte = resolved(Fonte);
    place(Linha, rightAlignedStart(Coluna, texto.size(), fonte, FonteTamanhoPadrao), texto, fonte,
          Cor);
}

void TextPrinter::Novapagina() {
    if (!open_) throw Error(QStringLiteral("O documento de impressão não foi aberto."));
    pages_.append(Page{});
    // The count includes the new page, so the first call reports 2 and never the 0 that means
    // finished.
    if (MostrarProgresso && OnProgresso) OnProgresso(int(pages_.size()));
}

Document TextPrinter::document() const {
    Document d;
    // Copies just the settings part of this object, so later changes to the printer do not reach
    // the document.
    d.settings = *this;
    d.pages = pages_;
    // A page opened last and never written to (a final Novapagina) would
    // only waste a form.
    if (d.pages.size() > 1 && d.pages.last().writes.isEmpty()) d.pages.removeLast();
    return d;
}

void TextPrinter::Fechar() {
    if (!open_) throw Error(QStringLiteral("O documento de impressão não foi aberto."));
    // Closed before any handler runs, so a handler may call Abrir again and an exception leaves no
    // document open. Progress ends first because OnFechar may stay in a modal preview.
    open_ = false;
    if (MostrarProgresso && OnProgresso) OnProgresso(0);
    if (OnFechar) OnFechar(document());
}

}  // namespace textprint
