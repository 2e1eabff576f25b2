/*
 * Shows the recorded inconsistencies in a grid and prints them on request. One query feeds both:
 * the constructor links it to the grid through the data source and, in buildRelatorio, to the
 * report's pipeline. FormCreate opens that query and works out the company and period texts, which
 * RelatorioBeforePrint later copies into the report's header labels.
 */
#include "errorwindow/U_ProcessarContabilizacaoInconsistencia.h"

#include "errorwindow/ErrorWindowStatements.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/format/Format.h"
#include "platform/report/Layout.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Render.h"
#include "platform/ui/AlignLayout.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"

// Set by TF_Erro::ProcessarInconsistencias, which also empties it and frees the window.
TF_ProcessarContabilizacaoInconsistencia* F_ProcessarContabilizacaoInconsistencia = nullptr;

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QObject* owner)
    : TF_Single_Form5(owner) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    SetCaption(QStringLiteral("Inconsistências Contábeis"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    resize(885, 560);

    ToolButton1 = ToolBar1->AddSeparator(QStringLiteral("ToolButton1"), 8);
    B_Imprime = new ui::SpeedButton(QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"),
                                    QStringLiteral("Imprimir o relatório"));
    ToolBar1->Add(B_Imprime);
    B_Imprime->OnClick = [this](QObject* sender) { B_ImprimeClick(sender); };

    // The query has to exist before the data source, and the data source before the grid, since
    // each is handed to the next.
    Q_Inconsistencia = host::moduleQuery(this, QStringLiteral("Q_Inconsistencia"),
                                         errorwindow::inconsistenciesSql());
    DS_Inconsistencia = new db::DataSource(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));

    cxGrid1 = new ui::Panel(this, QStringLiteral("cxGrid1"));
    ui::setAlign(cxGrid1, ui::Align::Client);
    cxGrid1DBTableView1 = new ui::ViewGrid(cxGrid1);
    cxGrid1DBTableView1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    ui::setAlign(cxGrid1DBTableView1, ui::Align::Client);
    cxGrid1DBTableView1->SetDataSource(DS_Inconsistencia);
    struct Column {
        const char* name;
        const char* caption;
        const char* field;
        int width;  // 0: the rest of the view
    };
    // The fixed widths add up to 491, so at the opening width of 885 about 394 pixels are left for
    // the description, less borders and scroll bar. DESCRICAO is the 250-character cut made by the
    // statement; the report prints the uncut DESCRICAO_ERRO instead.
    const Column columns[] = {
        {"cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 76},
        {"cxGrid1DBTableView1DATA", "Data", "DATA", 74},
        {"cxGrid1DBTableView1CHAVE", "Chave", "CHAVE", 69},
        {"cxGrid1DBTableView1ESPECIE", "Espécie", "ESPECIE", 126},
        {"cxGrid1DBTableView1DOCUMENTO", "Documento", "DOCUMENTO", 146},
        {"cxGrid1DBTableView1DESCRICAO", "Descrição", "DESCRICAO", 0},
    };
    for (const Column& c : columns)
        cxGrid1DBTableView1->AddColumn(QString::fromUtf8(c.name), QString::fromUtf8(c.caption),
                                       QString::fromUtf8(c.field), c.width);
    cxGrid1DBTableView1->SetFooterVisible(true);
    cxGrid1DBTableView1->SetFooterSummary(0, ui::SummaryKind::Count, QStringLiteral("Total:,0"));
    // Comes after the query is created, because the report's pipeline is built on
    // Q_Inconsistencia.
    buildRelatorio();
}

void TF_ProcessarContabilizacaoInconsistencia::FormCreate(QObject* Sender) {
    // The list is open from the start, as the window's query is set to be.
    Q_Inconsistencia->Open();
    TF_Single_Form5::FormCreate(Sender);
    // Both texts are taken once, at creation, so every print from this window carries the same
    // company and period, even if the current company changes while it is open.
    sEmpresaContabil = NomeEmpresa(EmpresaAtual());
    sPeriodoContabil = format::dateToStr(DataHoraServidor().date()) + QStringLiteral(" a ") +
                       format::dateToStr(DataHoraServidor().date());
}

void TF_ProcessarContabilizacaoInconsistencia::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick(QObject*) {
    report::printWithDialog(report::layout(Relatorio), this);
}

// buildRelatorio creates these two labels empty and hooks this handler to the report's
// BeforePrint; without it the header would show the captions "Empresa:" and "Período:" with
// nothing beside them.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(QObject*) {
    pplbEmpresa->Text = sEmpresaContabil;
    pplbPeriodo->Text = sPeriodoContabil;
}
