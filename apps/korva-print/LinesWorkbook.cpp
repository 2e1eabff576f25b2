#include "apps/korva-print/LinesWorkbook.h"

#include "bulletin/StoredLines.h"
#include "platform/db/Query.h"
#include "platform/spreadsheet/Sheet.h"

#include <QFileInfo>

namespace korvaprint {

namespace {

QString companyName(double company) {
    db::Query q;
    q.DatabaseName = QStringLiteral("Data_Base");
    q.SetSQL(QStringList{"SELECT RAZAO_SOCIAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E"});
    q.ParamByName("E").SetAsFloat(company);
    q.Open();
    return q.FieldByName("RAZAO_SOCIAL").AsString().trimmed();
}

QString bulletinNumber(const BulletinRef& b) {
    return QStringLiteral("%1/%2").arg(b.numero, 3, 10, QChar(u'0')).arg(b.ano);
}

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

// The lines open on `q` as a sheet, in the columns of the maintenance grid.
spreadsheet::Sheet linesSheet(db::Query& q, const std::vector<bulletin::LineColumn>& columns) {
    spreadsheet::Sheet sheet;
    std::vector<db::Field*> fields;
    for (const bulletin::LineColumn& c : columns) {
        sheet.columns.push_back({QString::fromUtf8(c.title), c.width,
                                 c.mask ? QString::fromLatin1(c.mask) : QString()});
        fields.push_back(&q.FieldByName(QString::fromLatin1(c.field)));
    }
    for (q.First(); !q.Eof(); q.Next()) {
        std::vector<QVariant> row;
        for (db::Field* f : fields) row.push_back(f->IsNull() ? QVariant() : f->Value());
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

}  // namespace

bool isSpreadsheetOut(const Options& o) {
    return !o.outFile.isEmpty() && QFileInfo(o.outFile).suffix().toLower() == QLatin1String("xlsx");
}

void writeLinesWorkbook(const Options& o, const QList<BulletinRef>& bulletins) {
    const QString company = companyName(o.company);
    std::vector<spreadsheet::Sheet> sheets;
    for (const BulletinRef& b : bulletins) {
        const bulletin::StoredBulletin stored = bulletin::storedBulletin(b.id, o.grouped);
        const QString number = bulletinNumber(b);
        db::Query q;

        bulletin::ensureReportLines(stored);
        bulletin::openReportLines(q, b.id);
        spreadsheet::Sheet report = linesSheet(q, bulletin::reportLineColumns());
        report.name = QStringLiteral("Boletim ") + number;
        report.header = headerOf(b, QStringLiteral("Boletim de Abate"), company);
        sheets.push_back(std::move(report));

        bulletin::ensureStatementLines(stored);
        bulletin::openStatementLines(q, b.id);
        spreadsheet::Sheet statement = linesSheet(q, bulletin::statementLineColumns());
        statement.name = QStringLiteral("Demonstrativo ") + number;
        statement.header = headerOf(b, QStringLiteral("Demonstrativo de Crédito do ICMS"), company);
        sheets.push_back(std::move(statement));
    }
    spreadsheet::writeXlsx(o.outFile, sheets);
}

}  // namespace korvaprint
