#pragma once
// TF_BoletimAbate: the bulletin list window, the module's main window and
// the hub of the bulletin windows. The clerk picks a company, a period and a
// kind of slaughter, lists the bulletins, generates a day's bulletins through
// the database package, and deletes a bulletin with all its rows.
//
// Other bulletin windows read from it: MainTable / DS_MainTable (the current
// bulletin), Q_Empresa (the selected company), RadioGroup1 (the kind of
// slaughter) and ChkBxGerarPorGrupoEspecie (the grouping choice), and the
// day's slaughter queries Q_MesmaUF and Q_OutrasUF.

#include "bulletin/C_BoletimAbate.h"
#include "platform/ui/Components.h"

#include <QDateTime>
#include <QString>

class QLabel;
class TF_BoletimAbateDetalhe;
namespace printing {
class BulletinReports;
class IcmsStatementReport;
}  // namespace printing
namespace textprint {
class TextPrinter;
}
namespace ui {
class CheckBox;
class RadioGroup;
}  // namespace ui

class TF_BoletimAbate : public TCF_BoletimAbate {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_BoletimAbate")
public:
    explicit TF_BoletimAbate(QObject* owner = nullptr);

    QLabel* Label1 = nullptr;               // "Empresa"
    QLabel* Label2 = nullptr;               // "Data"
    ui::RadioGroup* RadioGroup1 = nullptr;  // "Abate": "Próprio", "Terceiro", "Todos"
    ui::CheckBox* CheckBox1 = nullptr;      // "Imprime Layout Formulário"
    ui::CheckBox* ChkBxGerarPorGrupoEspecie = nullptr;

    ui::Panel* Panel_Botoes = nullptr;  // bottom, 41 high
    ui::SpeedButton* B_ImprimeBoletim = nullptr;
    ui::SpeedButton* B_ImprimeDemonstrativo = nullptr;
    ui::SpeedButton* SpeedButton1 = nullptr;  // "Manutenção Boletim"
    ui::SpeedButton* SpeedButton2 = nullptr;  // "Manutenção Demonstrativo"
    ui::SpeedButton* SpeedButton3 = nullptr;  // "Observação Boletim"

    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    db::Query* Q_MesmaUF = nullptr;
    db::Query* Q_OutrasUF = nullptr;

    // The bulletin's printouts: the text printer of the continuous form and
    // the graphical reports ppReport1 / ppReport3 with their queries, built
    // when first printed.
    textprint::TextPrinter* RDprint1 = nullptr;
    ui::BuiltOnFirstUse<printing::BulletinReports> bulletinReports{this};

    bool ImprimeLetraContinuacao = false;

    // The ICMS credit statement: its text-mode printer (landscape, 50 lines
    // of 215 columns at 17 characters per inch) and the statement drawn whole
    // (ppReport2), built when first printed.
    textprint::TextPrinter* RDprint2 = nullptr;
    ui::BuiltOnFirstUse<printing::IcmsStatementReport> statementReport{this};

    // The detail editor, created with the window and released with it.
    TF_BoletimAbateDetalhe* F_BoletimAbateDetalhe = nullptr;

    // The producer invoices of one purchase (Concatena_NFP): the numbers as
    // one text with runs collapsed; the data of the last invoice and the
    // sums stay in these fields until the next call. The printouts read the
    // same summary from printing::summarizeProducerInvoices, without a window.
    QString Concatena_NFP(double OC, double Pecuarista, double Fazenda);
    QString SerieNFP;
    QString CidadeNFP;
    QString UF_NFP;
    double TotalBaseNFP_OC = 0;
    double TotalIcmsNFP_OC = 0;
    double AliquotaIcmsNFP = 0;
    QDateTime DataEmissaoNFP;

    // The kind of slaughter the database procedures and the day's slaughter
    // queries get: "P" for "Próprio", "T" for any other choice.
    QString slaughterKind() const;
    // The kind the list itself filters by: "P", "T", or "0" for "Todos".
    QString listedSlaughterKind() const;
    // 1 to generate and count per species group, else 0.
    double perSpeciesGroup() const;

    void B_NovoClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    void B_PrintClick(QObject* Sender) override;
    void B_ImprimeBoletimClick(QObject* Sender);
    void B_ImprimeDemonstrativoClick(QObject* Sender);
    void SpeedButton1Click(QObject* Sender);
    void SpeedButton2Click(QObject* Sender);
    void SpeedButton3Click(QObject* Sender);
    void DBGrid1DblClick(QObject* Sender);
    void DorvikDateTimeEdit1Change(QObject* Sender);
    void DorvikDateTimeEdit2Change(QObject* Sender);
    // Leaving a date box with a period other than the one listed lists it.
    void DorvikDateTimeEdit1Exit(QObject* Sender);
    void DorvikDateTimeEdit2Exit(QObject* Sender);

    void MainTableBeforeOpen(db::Query& DataSet);
    void MainTableAfterOpen(db::Query& DataSet) override;
    void MainTableAfterScroll(db::Query& DataSet);
    void MainTableBeforeDelete(db::Query& DataSet);
    void MainTableAfterDelete(db::Query& DataSet) override;
    void Ativa_Desativa_Botoes() override;

protected:
    void FormCreate(QObject* Sender) override;
    void FormDestroy(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, CloseAction& Action) override;

private:
    // What the clerk is told after "&Gerar", naming the bulletins made.
    static QString generatedMessage(const QStringList& numbers);
    void buildSelection();
    void buildBottomButtons();
    void buildQueries();
    // Reads the list again for the current choices, as "&Localiza" does,
    // leaving the focus where it is.
    void relist();
    // Lists again when the dates differ from the period last listed.
    void listChangedPeriod();
    // Shows the requested company in the company box, or the one used instead.
    void selectCompany(int requested);
    // "&Gerar" only for one day with an empty list (and the insert right).
    void applyGerarRule();
    void applyGroupingRule();
    QDate listedFirst_, listedLast_;  // the period of the list's last opening
};

// The clerk's message when a save or delete of the current bulletin of
// `bulletins` found it changed or deleted by another session.
QString bulletinChangedByOthers(db::Query& bulletins);

// The open bulletin list window (the newest one when several are open).
extern TF_BoletimAbate* F_BoletimAbate;
