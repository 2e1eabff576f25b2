/*
 * Places the statement's rows and footer on the form's grid and wraps invoice numbers to their
 * column. The writer keeps one line cursor, r_, which starts at the first row line of each sheet
 * and moves down as rows are written. The credit total runs on across sheets, and each sheet ends
 * with a footer showing it so far.
 */
#include "bulletin/IcmsStatementText.h"

#include "platform/format/Format.h"
#include "platform/textprint/TextPrinter.h"

#include <algorithm>

namespace bulletin {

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
    return d.toString(QStringLiteral("dd/MM/yyyy")).left(5);
}

class StatementWriter {
public:
    StatementWriter(textprint::TextPrinter& p, const StatementHeading& h) : p_(p), h_(h) {}

    void write(const QList<StatementRow>& rows) {
        startSheet();
        double total = 0;
        for (const StatementRow& row : rows) {
            const QStringList numbers = invoiceNumberLines(row.documento);
            const int height = int(numbers.size());
            // A row that would pass the last row line of the sheet goes on
            // the next sheet, whole; a sheet keeps at least one row.
            if (r_ > kFirstRowLine && r_ + height - 1 > kLastRowLine) {
                // The total is printed before the pending row is added, so it covers just the rows
                // already on this sheet and earlier ones.
                footer(total);
                p_.Novapagina();
                startSheet();
            }
            writeRow(row, numbers);
            total += row.contaGrafica;
            ++r_;
        }
        footer(total);
    }

private:
    void startSheet() {
        p_.Imp(kYearLine, 9, format::formatGeneral(h_.ano));
        r_ = kFirstRowLine;
    }

    // Leaves r_ on the row's last line; write() then steps past it. Date, kind and series stand on
    // the first line, city and amounts on the last. Complementary rows print no numbers but still
    // advance r_, matching the height measured beforehand.
    void writeRow(const StatementRow& row, const QStringList& numbers) {
        if (!row.complementar) {
            p_.Imp(r_, 5, dayAndMonth(row.dataIcms));
            p_.Imp(r_, 15, row.especieIcms);
        }
        p_.Imp(r_, 22, row.serieIcms);
        for (qsizetype i = 0; i < numbers.size(); ++i) {
            if (i > 0) ++r_;
            if (!row.complementar) p_.ImpD(r_, 39, numbers[i], comp17);
        }
        p_.Imp(r_, 41, row.cidade);
        p_.Imp(r_, 64, row.uf);
        p_.ImpD(r_, 91, money(row.baseCalculo), comp17);
        p_.Imp(r_, 95, format::formatGeneral(row.aliquota));
        p_.ImpD(r_, 120, money(row.icmsPago), comp17);
        p_.Imp(r_, 126, format::formatFloat(QStringLiteral("0"), row.numeroNfe));
        p_.Imp(r_, 137, QStringLiteral("NFF2"));
        if (!row.complementar) p_.ImpD(r_, 162, money(row.valorOperacao), comp17);
        p_.ImpD(r_, 185, money(row.icmsIncidente), comp17);
        p_.ImpD(r_, 208, money(row.contaGrafica), comp17);
    }

    // The "TOTAL OU TRANSPORTE" box and the identification block.
    void footer(double total) {
        const int r = std::max(r_, kTotalLine);
        p_.ImpD(r, 208, money(total), comp17);
        p_.Imp(r + 3, 44, h_.razaoEmpresa);
        p_.Imp(r + 3, 134, h_.data.toString(QStringLiteral("dd/MM/yyyy")));
        p_.ImpD(r + 4, 11, format::formatFloat(QStringLiteral("000"), h_.numero), comp17);
        p_.Imp(r + 4, 15, format::formatGeneral(h_.ano));
        p_.Imp(r + 4, 23, format::formatGeneral(h_.data.day()));
        p_.Imp(r + 4, 30, format::formatGeneral(h_.data.month()));
        p_.Imp(r + 4, 35, format::formatGeneral(h_.data.year()));
        p_.Imp(r + 5, 44, h_.endereco);
        p_.Imp(r + 7, 44, h_.cidade);
        p_.Imp(r + 9, 44, h_.cnae);
        p_.Imp(r + 9, 66, h_.cgc);
        p_.Imp(r + 9, 104, h_.inscricaoEstadual);
    }

    textprint::TextPrinter& p_;
    const StatementHeading& h_;
    int r_ = kFirstRowLine;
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
        // In "101 a 103 e 105" the 13th character starts a word, so cut is 13: twelve characters
        // are taken and "105" remains. Stopping at p = 2 keeps cut - 1 at 1 or more, so each pass
        // shortens the text and the loop ends.
        for (qsizetype p = kInvoiceColumnWidth; p >= 2 && !cut; --p)
            if (head.at(p - 1) == QLatin1Char(' ') || head.at(p - 2) == QLatin1Char(' ')) cut = p;
        if (cut) {
            lines << head.left(cut - 1).trimmed();
            rest = rest.mid(cut - 1);
        } else {
            // With no blank to cut at, the text is split at exactly 13 characters, even inside a
            // number.
            lines << head;
            rest = rest.mid(kInvoiceColumnWidth);
        }
    }
    lines << rest;
    return lines;
}

void writeStatementText(textprint::TextPrinter& printer, const StatementHeading& heading,
                        const QList<StatementRow>& rows) {
    StatementWriter(printer, heading).write(rows);
}

}  // namespace bulletin
