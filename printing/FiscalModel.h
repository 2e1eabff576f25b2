#pragma once
// The fiscal truth of one slaughter bulletin: every figure that a printed
// form, the detail editor or an export shows is computed here, once, from
// the bulletin's key and its own stored rows, never from what a window
// happens to show.
//
// - BulletinKey names a bulletin the way the database package works on it:
//   its own company, day, species group, recorded grouping and kind.
// - BulletinFiscalModel is the bulletin document: header, company, the
//   stored report lines of both blocks with the certificates, their totals
//   and the cattle movement A to E.
// - StatementModel is its annex, the ICMS credit statement: the stored
//   statement lines and their total.
//
// The stored lines are the truth once they exist; a bulletin printed for
// the first time gets them from the database package first, whichever form
// prints it, so both forms of a document always print the same lines.

#include <QDate>
#include <QString>
#include <QVariant>
#include <vector>

namespace db {
class Query;
}

namespace printing {

// A bulletin as the package fills its lines: KORVA_PEC.BOLETIM_ABATE's key
// with the bulletin's own company, day and species group, the grouping it
// was generated with (1 per species group, 0 all groups together) and its
// kind ("P" own slaughter, also for a bulletin without a recorded kind; "T"
// slaughter for another owner).
struct BulletinKey {
    double id = 0;
    double company = 0;
    QDate day;
    double speciesGroup = 0;
    double grouped = 1;
    QString kind = QStringLiteral("P");

    bool ownSlaughter() const { return kind != QLatin1String("T"); }
};

// The bulletin `id` as stored; `groupedWhenUnrecorded` stands in for a
// grouping the bulletin did not record. Throws db::Error naming the bulletin
// when there is none.
BulletinKey bulletinKey(double id, double groupedWhenUnrecorded);
// The same from the current row of a query over KORVA_PEC.BOLETIM_ABATE (the
// list window's MainTable).
BulletinKey bulletinKeyOfRow(db::Query& row, double groupedWhenUnrecorded);

// The state (UF) of a company.
QString companyState(double company);

// The company a bulletin is issued by, as the forms print it: the address
// with its number, and the parameters' ordinance of the official price list
// before the company's own.
struct Company {
    double code = 0;
    QString uf;
    QString razaoSocial;
    QString endereco;
    QString cidade;
    QString cnae;
    QString cgc;
    QString inscricaoEstadual;
    QVariant portariaCat;
    QVariant anoPortariaCat;
};

// The bulletin whose balance is carried in: the latest earlier bulletin (by
// day, then number) of the same company, species group and kind, across year
// ends. The package numbers bulletins per company across kinds and groups,
// so "the number before" is usually another kind's or group's bulletin.
struct PreviousBulletin {
    bool found = false;
    double numero = 0;
    double ano = 0;
    QVariant balance;  // its SALDO_PROXIMO_BOLETIM, null when never stored

    // What it carries in: its balance, 0 when there is none or it is null.
    double carriedIn() const { return balance.isNull() ? 0.0 : balance.toDouble(); }
    // "070/2026"; empty when there is none.
    QString name() const;
};
PreviousBulletin previousBulletinOf(const BulletinKey& key);

// The cattle movement of a bulletin (heads): A the balance carried in, the
// entries of the day from this state and from others, the heads slaughtered
// and the exits; B, C, D and E follow from them.
struct CattleMovement {
    double A = 0;
    double entriesHere = 0;
    double entriesOther = 0;
    double slaughtered = 0;
    double exitsAlive = 0;
    double exit1 = 0;
    double exit2 = 0;

    double B() const { return entriesHere + entriesOther; }
    double C() const { return A + B(); }
    double D() const { return slaughtered + exitsAlive + exit1 + exit2; }
    double E() const { return C() - D(); }
};

// The movement of a bulletin with its stored exits: A from the previous
// bulletin; the entries are the heads received for the day (the producer
// invoices of the orders slaughtered that day, by the state of their rural
// property); the heads slaughtered are the heads of the stored report lines,
// or, for a bulletin whose lines the package has not filled yet, the day's
// purchases those lines will hold. The detail editor replaces the exits by
// what the clerk types.
CattleMovement movementOf(const BulletinKey& key);

// One stored report line (REL_BOLETIM_ABATE).
struct ReportLine {
    QString group;    // DESCRICAO_ESPECIE_GRUPO
    QString species;  // DESCRICAO_ESPECIE_GADO
    double quantity = 0;
    double unitValue = 0;
    double totalValue = 0;
    double weight = 0;
    double credit = 0;
};

// A credit certificate of a bulletin (BOLETIM_ABATE_CERTIFICADO).
struct Certificate {
    QString number;
    QString uf;
    double credit = 0;
};

// The figures under a block of the bulletin: its purchase lines' heads,
// values and weights, and the credits of its lines and certificates.
struct BlockTotals {
    double heads = 0;
    double value = 0;
    double weight = 0;
    double credit = 0;
};

struct BulletinFiscalModel {
    BulletinKey key;
    double numero = 0;
    double ano = 0;
    QString groupDescription;  // the species group's DESCRICAO
    QString exit1Description;
    QString exit2Description;
    QString observacao;
    Company company;
    PreviousBulletin previous;
    CattleMovement movement;
    // Block I / II: cattle of the company's state ("DE") and the credit
    // certificates used; block III / IV: cattle of other states ("FE") and the
    // certificates of the graphic account.
    std::vector<ReportLine> ownState;
    std::vector<ReportLine> otherStates;
    std::vector<Certificate> creditUsed;      // TIPO 1, box II
    std::vector<Certificate> graphicAccount;  // TIPO 0, box IV

    // "071/2026".
    QString name() const;
    // Block I with box II.
    BlockTotals upperTotals() const;
    // Block III with box IV. Its credit is cut to cents (never rounded up):
    // the credit claimed in the graphic account is not more than its parts.
    BlockTotals lowerTotals() const;
};

// The bulletin's model; fills its report lines through the package first
// when it has none (which commits). Throws db::Error.
BulletinFiscalModel loadBulletinModel(const BulletinKey& key);

// One stored line of the ICMS credit statement (REL_DEMONSTRATIVO_ICMS).
struct StatementLine {
    QDate dataIcms;
    QString especieIcms;
    QString serieIcms;
    QString documento;  // the ICMS document's number(s)
    QString cidade;
    QString uf;
    double baseCalculo = 0;
    double aliquota = 0;
    double icmsPago = 0;
    double numeroNfe = 0;
    QString serie;  // of the entry invoice
    double valorOperacao = 0;
    double icmsIncidente = 0;
    double contaGrafica = 0;  // the credit in the graphic account
};

struct StatementModel {
    BulletinKey key;
    double numero = 0;
    double ano = 0;
    Company company;
    std::vector<StatementLine> lines;  // by entry invoice number

    QString name() const;
    // The "TOTAL OU TRANSPORTE" of the last sheet: the credits of all lines.
    double total() const;
};

// The statement of the bulletin; fills its lines through the package first
// when it has none (which commits). Depends on the bulletin's key only.
StatementModel loadStatementModel(const BulletinKey& key);

// Cuts a value to two decimals (towards zero); the 0.0001 added to the
// cents absorbs the binary representation of decimal values, so 12.34 stays
// 12.34 and 12.349 becomes 12.34.
double Truncar(double Valor);

// "NNN/YYYY" of a bulletin's number and year.
QString bulletinName(double numero, double ano);

}  // namespace printing
