#pragma once
// What a printout of one slaughter bulletin reads besides its lines: the
// bulletin row, the company it is printed for and the clerk's choices, and
// the cattle movement A to E both printed forms show.
//
// The list window fills a BulletinToPrint from its current rows
// (bulletinOfList); korva-print loads one by key (loadBulletinToPrint). The
// printouts never look at a window for these values.

#include "bulletin/StoredLines.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class TF_BoletimAbate;

namespace bulletin {

// The "Abate" choice of the list window: item 0, 1 or 2 of its radio group.
enum class KindChoice { Proprio, Terceiro, Todos };

struct BulletinToPrint {
    // The bulletin (a row of KORVA_PEC.BOLETIM_ABATE with its group's name).
    double ID_BOLETIM_ABATE = 0;
    double NUMERO = 0;
    double ANO = 0;
    QDateTime DATA;
    double ID_GRUPO_ESPECIE = 0;
    QString DESCRICAO_GRUPO_ESPECIE;
    double QTDE_SAIDA_EMPE = 0;
    QString DESCRICAO_SAIDA1;
    double QUANTIDADE_SAIDA1 = 0;
    QString DESCRICAO_SAIDA2;
    double QUANTIDADE_SAIDA2 = 0;

    // The company chosen in the list window (a row of its company query).
    double CODIGO_EMPRESA = 0;
    QString UF;
    QString RAZAO_EMPRESA;
    QString INSCRICAO_ESTADUAL;
    QString ENDERECO;
    QString CGC;
    QString CIDADE;
    QString CNAE;
    QVariant PORTARIA_CAT;
    QVariant ANO_PORTARIA_CAT;
    // The company is the user's current one: the "Próprio" box of the text form.
    bool EmpresaAtual = false;

    // Whose report lines the bulletin's are: its own company, day, group,
    // recorded grouping and kind.
    StoredBulletin lines;

    KindChoice choice = KindChoice::Proprio;
    double grouped = 1;  // 1: per species group, 0: all groups

    // "P" for "Próprio", "T" for the other choices: the kind every query gets.
    QString TipoAbate() const {
        return choice == KindChoice::Proprio ? QStringLiteral("P") : QStringLiteral("T");
    }
};

// The list window's current bulletin, selected company and choices.
BulletinToPrint bulletinOfList(TF_BoletimAbate& list);

// The bulletin with key `id`, printed for its own company as the user's
// session sees it, counted by its recorded grouping (`grouped` when it
// recorded none). Throws db::Error when the bulletin does not exist or the
// user may not see its company.
BulletinToPrint loadBulletinToPrint(double id, KindChoice choice, double grouped);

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

// Cuts a value to two decimals (towards zero); the 0.0001 added to the
// cents absorbs the binary representation of decimal values, so 12.34 stays
// 12.34 and 12.349 becomes 12.34.
double Truncar(double Valor);

}  // namespace bulletin
