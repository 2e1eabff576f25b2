#pragma once
// The list of the inconsistencies that the database recorded for a failed
// accounting posting. The error window creates it, shows it modally when the
// list has rows and frees it; it lives only while one such error is handled.

#include "framework/C_Form5.h"

#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"

#include <QString>
#include <memory>

namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class Panel;
class SpeedButton;
class ViewGrid;
}  // namespace ui

class TF_ProcessarContabilizacaoInconsistencia : public TF_Single_Form5 {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_ProcessarContabilizacaoInconsistencia")
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QObject* owner = nullptr);

    // ---- components ----
    ui::Panel* ToolButton1 = nullptr;  // divider after B_Sair
    ui::SpeedButton* B_Imprime = nullptr;
    ui::Panel* cxGrid1 = nullptr;
    ui::ViewGrid* cxGrid1DBTableView1 = nullptr;
    db::DataSource* DS_Inconsistencia = nullptr;
    db::Query* Q_Inconsistencia = nullptr;  // opened when the window is created
    // The printed list: A4 portrait, one line per inconsistency, the
    // description wrapping and stretching its line.
    report::Report Relatorio;
    std::unique_ptr<report::QueryPipeline> Q_Relatorio;  // over Q_Inconsistencia
    report::Item* pplbEmpresa = nullptr;                 // company in the header
    report::Item* pplbPeriodo = nullptr;                 // period in the header

    // ---- texts of the printed list ----
    QString sEmpresaContabil;  // the current company's name, or "<Todas>"
    QString sPeriodoContabil;  // "dd/mm/yyyy a dd/mm/yyyy", the server's day twice

    // ---- handlers ----
    // Prints the list on a printer chosen in the system print dialog (no preview).
    void B_ImprimeClick(QObject* Sender);
    void RelatorioBeforePrint(QObject* Sender);

protected:
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;

private:
    void buildRelatorio();  // U_ProcessarContabilizacaoInconsistencia_Relatorio.cpp
};

// The window while an accounting error is handled; nullptr otherwise.
extern TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia;
