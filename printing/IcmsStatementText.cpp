#include "printing/IcmsStatementText.h"

#include "platform/format/Format.h"
#include "platform/textprint/TextPrinter.h"
#include "printing/TextFormPrinter.h"

#include <algorithm>

namespace printing {

namespace {

using textprint::comp17;

constexpr int kYearLine = 3;
constexpr int kFirstRowLine = 5;
constexpr int kLastRowLine = 36;
constexpr int kTotalLine = 37;
constexpr qsizetype kInvoiceColumnWidth = 13;

const QString kMoney = QStringLiteral("###,###,##0.00");

QString money(double value) {
    return format::formatFloat(kMoney, value);
}

QString dayAndMonth(const QDate& d) {
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")).left(5) : QString();
}

// A text cut to the cells from `column` up to the blank before `next`.
QString within(const QString& text, int column, int next) {
    return text.left(std::max(0, next - column - 1));
}

class StatementWriter {
public:
    StatementWriter(textprint::TextPrinter& p, const StatementModel& s) : p_(p), s_(s) {}

    void write() {
        startSheet();
        for (const StatementLine& row : s_.lines) {
            const QStringList numbers = invoiceNumberLines(row.documento);
            const int height = int(numbers.size());
            // A row that would pass the last row line of the sheet goes on
            // the next sheet, whole, unless it is taller than a sheet holds.
            if (r_ > kFirstRowLine && r_ + height - 1 > kLastRowLine &&
                height <= kLastRowLine - kFirstRowLine + 1)
                nextSheet();
            writeRow(row, numbers);
            total_ += row.contaGrafica;
            ++r_;
        }
        footer();
    }

private:
    void startSheet() {
        p_.Imp(kYearLine, 9, format::formatGeneral(s_.ano));
        r_ = kFirstRowLine;
    }

    // The total so far is carried to the next sheet.
    void nextSheet() {
        footer();
        p_.Novapagina();
        startSheet();
    }

    void writeRow(const StatementLine& row, const QStringList& numbers) {
        p_.Imp(r_, 5, dayAndMonth(row.dataIcms));
        p_.Imp(r_, 15, within(row.especieIcms, 15, 22));
        p_.Imp(r_, 22, row.serieIcms.left(3));
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (i > 0) ++r_;
            // A document longer than a sheet goes on in the next one; the
            // row's figures stand beside its last part.
            if (r_ > kLastRowLine) nextSheet();
            p_.ImpD(r_, 39, numbers[i], comp17);
        }
        p_.Imp(r_, 41, within(row.cidade, 41, 64));
        p_.Imp(r_, 64, row.uf.left(2));
        p_.ImpD(r_, 91, money(row.baseCalculo), comp17);
        p_.Imp(r_, 95, format::formatGeneral(row.aliquota));
        p_.ImpD(r_, 120, money(row.icmsPago), comp17);
        p_.Imp(r_, 126, format::formatFloat(QStringLiteral("0"), row.numeroNfe));
        p_.Imp(r_, 137, QStringLiteral("NFF2"));
        p_.ImpD(r_, 162, money(row.valorOperacao), comp17);
        p_.ImpD(r_, 185, money(row.icmsIncidente), comp17);
        p_.ImpD(r_, 208, money(row.contaGrafica), comp17);
    }

    // The "TOTAL OU TRANSPORTE" box and the identification block.
    void footer() {
        const int r = std::max(r_, kTotalLine);
        const Company& c = s_.company;
        const QDate day = s_.key.day;
        p_.ImpD(r, 208, money(total_), comp17);
        p_.Imp(r + 3, 44, within(c.razaoSocial, 44, 134));
        p_.Imp(r + 3, 134, day.toString(QStringLiteral("dd/MM/yyyy")));
        p_.ImpD(r + 4, 11, format::formatFloat(QStringLiteral("000"), s_.numero), comp17);
        p_.Imp(r + 4, 15, format::formatGeneral(s_.ano));
        p_.Imp(r + 4, 23, format::formatGeneral(day.day()));
        p_.Imp(r + 4, 30, format::formatGeneral(day.month()));
        p_.Imp(r + 4, 35, format::formatGeneral(day.year()));
        p_.Imp(r + 5, 44, c.endereco);
        p_.Imp(r + 7, 44, c.cidade);
        p_.Imp(r + 9, 44, within(c.cnae, 44, 66));
        p_.Imp(r + 9, 66, within(c.cgc, 66, 104));
        p_.Imp(r + 9, 104, c.inscricaoEstadual);
    }

    textprint::TextPrinter& p_;
    const StatementModel& s_;
    int r_ = kFirstRowLine;
    double total_ = 0;
};

}  // namespace

QStringList invoiceNumberLines(const QString& text) {
    QStringList lines;
    QString rest = text;
    while (rest.size() > kInvoiceColumnWidth) {
        const QString head = rest.left(kInvoiceColumnWidth);
        // The rightmost place, from the second character on, where a blank
        // stands or a word begins after one.
        qsizetype cut = 0;
        for (qsizetype p = kInvoiceColumnWidth; p >= 2 && !cut; --p)
            if (head.at(p - 1) == QLatin1Char(' ') || head.at(p - 2) == QLatin1Char(' ')) cut = p;
        if (cut) {
            lines << head.left(cut - 1).trimmed();
            rest = rest.mid(cut - 1);
        } else {
            lines << head;
            rest = rest.mid(kInvoiceColumnWidth);
        }
    }
    lines << rest;
    return lines;
}

void writeStatementText(textprint::TextPrinter& printer, const StatementModel& statement) {
    StatementWriter(printer, statement).write();
}

void printStatementText(textprint::TextPrinter& printer, const StatementModel& statement) {
    printer.TamanhoQteLinhas = kStatementForm.lines;
    printer.Abrir();
    writeStatementText(printer, statement);
    // The sheet opened here stays blank: the text printer drops a last page
    // nothing was written on, so no blank form is fed.
    printer.Novapagina();
    printer.Fechar();
}

}  // namespace printing
