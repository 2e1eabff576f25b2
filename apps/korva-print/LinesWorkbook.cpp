/*
 * Turns the selected bulletins into one workbook, two sheets to a bulletin. writeLinesWorkbook
 * drives it: for each bulletin and kind of line it has the lines stored if need be, opens a query
 * on them, lets linesSheet copy the rows, and heads the sheet with the bulletin's data and totals.
 * The sheets gather in memory and go to the file in one call at the end, so a database failure on
 * the way leaves the output file untouched. The queries run on the module database, which the
 * caller has to have attached.
 */
#include "apps/korva-print/LinesWorkbook.h"

#include "host/ModuleQuery.h"

#include "printing/FiscalModel.h"
#include "printing/StoredLines.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/spreadsheet/Sheet.h"

#include <QFileInfo>

namespace korvaprint {

namespace {

QString companyName(double company) {
    db::Query q;
    host::onModuleDatabase(q);
    q.SetSQL(QStringList{"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"});
    q.ParamByName("E").SetAsFloat(company);
    q.Open();
    return q.FieldByName("RAZAO_SOCIAL").AsString().trimmed();
}

// Pads the number to three digits and keeps a longer one whole: number 7 of 2024 gives 007/2024.
QString bulletinNumber(const BulletinRef& b) {
    return QStringLiteral("%1/%2").arg(b.numero, 3, 10, QChar(u'0')).arg(b.ano);
}

// Only a kind of "T" reads as Terceiro; whatever else is stored, and the "P" that stands for null,
// reads as Próprio. The empty third member means the value carries no number mask.
std::vector<spreadsheet::HeaderLine> headerOf(const BulletinRef& b, const QString& document,
                                              const QString& company) {
    return {{QStringLiteral("Documento"), document, {}},
            {QStringLiteral("Empresa"), company, {}},
            {QStringLiteral("Boletim"), bulletinNumber(b), {}},
            {QStringLiteral("Data"), b.data, {}},
            {QStringLiteral("Grupo de espécie"), b.grupoEspecie, {}},
            {QStringLiteral("Abate"),
             b.tipoAbate == u"T" ? QStringLiteral("Terceiro") : QStringLiteral("Próprio"),
             {}}};
}

// The figures the printed bulletin shows under its lines and on its movement
// page, from the same fiscal model.
std::vector<spreadsheet::HeaderLine> bulletinFigures(const printing::BulletinFiscalModel& m) {
    const QString heads = QStringLiteral("0");
    const QString money = QStringLiteral("#,##0.00");
    const printing::CattleMovement& mv = m.movement;
    // The two credits pass through valueAsShown so that the cell holds the figure the mask
    // displays, not a longer fraction behind it: 1234.567 goes in as 1234.57.
    return {{QStringLiteral("Saldo do boletim anterior (A)"), mv.A, heads},
            {QStringLiteral("Entradas (B)"), mv.B(), heads},
            {QStringLiteral("Subtotal (C)"), mv.C(), heads},
            {QStringLiteral("Saídas (D)"), mv.D(), heads},
            {QStringLiteral("Saldo para o próximo boletim (E)"), mv.E(), heads},
            {QStringLiteral("Crédito utilizado (II)"),
             format::valueAsShown(money, m.upperTotals().credit), money},
            {QStringLiteral("Crédito a utilizar na conta gráfica (IV)"),
             format::valueAsShown(money, m.lowerTotals().credit), money}};
}

// The lines open on `q` as a sheet, in the columns of the maintenance grid.
spreadsheet::Sheet linesSheet(db::Query& q, const std::vector<printing::LineColumn>& columns) {
    spreadsheet::Sheet sheet;
    // Looked up once, in the order of `columns`, so one index serves both lists in the row loop.
    // The pointers belong to `q` and follow its current row.
    std::vector<db::Field*> fields;
    for (const printing::LineColumn& c : columns) {
        sheet.columns.push_back({QString::fromUtf8(c.title), c.width,
                                 c.mask ? QString::fromLatin1(c.mask) : QString()});
        fields.push_back(&q.FieldByName(QString::fromLatin1(c.field)));
    }
    // An amount is the figure its mask shows on the grid and the printout.
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<QVariant> row;
        for (size_t c = 0; c < fields.size(); ++c) {
            const db::Field* f = fields[c];
            // A null becomes an empty cell, which keeps it distinct from a stored zero. Only a
            // float in a masked column is rounded to its mask; other values go in as stored.
            if (f->IsNull())
                row.emplace_back();
            else if (columns[c].mask && f->Kind() == db::FieldKind::Float)
                row.emplace_back(
                    format::valueAsShown(QString::fromLatin1(columns[c].mask), f->AsFloat()));
            else
                row.push_back(f->Value());
        }
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

}  // namespace

// Only the last extension counts, in either case: LINES.XLSX is a spreadsheet, lines.xlsx.txt is
// not. An empty name, as with --printer, is not one either.
bool isSpreadsheetOut(const Options& o) {
    return !o.outFile.isEmpty() && QFileInfo(o.outFile).suffix().toLower() == QLatin1String("xlsx");
}

void writeLinesWorkbook(const Options& o, const QList<BulletinRef>& bulletins) {
    const QString company = companyName(o.company);
    std::vector<spreadsheet::Sheet> sheets;
    struct Lines {
        const char* sheet;
        const char* document;
        bool (*ensure)(const printing::BulletinKey&);
        void (*open)(db::Query&, double);
        const std::vector<printing::LineColumn>& columns;
    };
    // The order matters: the first entry is the one that gets the bulletin figures below, the
    // other gets the statement total.
    const Lines kinds[] = {
        {"Boletim ", "Boletim de Abate", &printing::ensureReportLines, &printing::openReportLines,
         printing::reportLineColumns()},
        {"Demonstrativo ", "Demonstrativo de Crédito do ICMS", &printing::ensureStatementLines,
         &printing::openStatementLines, printing::statementLineColumns()},
    };
    for (const BulletinRef& b : bulletins) {
        const printing::BulletinKey stored = printing::bulletinKey(b.id, o.grouped);
        for (const Lines& lines : kinds) {
            db::Query q;
            // Has to come before open, which reads the stored lines by the bulletin's id and would
            // find none for a bulletin not yet printed.
            lines.ensure(stored);
            lines.open(q, b.id);
            spreadsheet::Sheet sheet = linesSheet(q, lines.columns);
            sheet.name = QString::fromUtf8(lines.sheet) + bulletinNumber(b);
            sheet.header = headerOf(b, QString::fromUtf8(lines.document), company);
            // Tells the kinds apart by address, which works because the loop variable is a
            // reference into `kinds`; a copy would never match.
            if (&lines == &kinds[0]) {
                const auto figures = bulletinFigures(printing::loadBulletinModel(stored));
                sheet.header.insert(sheet.header.end(), figures.begin(), figures.end());
            } else {
                const QString money = QStringLiteral("#,##0.00");
                sheet.header.push_back(
                    {QStringLiteral("Total ou transporte"),
                     format::valueAsShown(money, printing::loadStatementModel(stored).total()),
                     money});
            }
            sheets.push_back(std::move(sheet));
        }
    }
    spreadsheet::writeXlsx(o.outFile, sheets);
}

}  // namespace korvaprint
