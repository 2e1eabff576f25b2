#include "apps/korva-print/StatementDocument.h"

#include "bulletin/IcmsStatementData.h"
#include "bulletin/IcmsStatementPrintout.h"
#include "bulletin/IcmsStatementReport.h"
#include "bulletin/IcmsStatementText.h"
#include "bulletin/TextFormPrinter.h"
#include "bulletin/U_BoletimAbate.h"
#include "platform/db/Query.h"
#include "platform/report/Layout.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/RadioGroup.h"

#include <memory>

namespace korvaprint {

namespace {

const QString kTitle = QStringLiteral("Demonstrativo de Crédito do ICMS");

// The bulletin list window, hidden, standing on one bulletin at a time.
class HiddenList {
public:
    explicit HiddenList(const Options& o) : window_(ui::CreateForm<TF_BoletimAbate>()) {
        TF_BoletimAbate& w = *window_;
        w.Q_Empresa->Open();
        w.DBLookupComboBox1->SetKeyValue(o.company);
        if (w.Q_Empresa->IsEmpty() ||
            w.Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat() != o.company)
            throw textprint::Error(QStringLiteral("O usuário %1 não tem permissão na empresa %2.")
                                       .arg(o.user, QString::number(o.company, 'g', 15)));
        w.ChkBxGerarPorGrupoEspecie->SetChecked(o.grouped == 1);
    }

    TF_BoletimAbate& on(const BulletinRef& b) {
        TF_BoletimAbate& w = *window_;
        w.DorvikDateTimeEdit1->SetDate(b.data);
        w.DorvikDateTimeEdit2->SetDate(b.data);
        w.RadioGroup1->SetItemIndex(b.tipoAbate == QLatin1String("T") ? 1 : 0);
        w.MainTable->Close();
        w.MainTable->Open();
        if (!w.MainTable->Locate(QStringLiteral("ID_BOLETIM_ABATE"), b.id))
            throw textprint::Error(QStringLiteral("O boletim %1/%2 não foi encontrado.")
                                       .arg(b.numero, 3, 10, QChar('0'))
                                       .arg(b.ano));
        return w;
    }

private:
    std::unique_ptr<TF_BoletimAbate, ui::FormDeleter> window_;
};

}  // namespace

void writeStatementText(textprint::TextPrinter& printer, const QList<BulletinRef>& bulletins,
                        const Options& options) {
    const bool progress = printer.MostrarProgresso;
    bulletin::setUpTextFormPrinter(printer, bulletin::kStatementForm, kTitle);
    printer.MostrarProgresso = progress;
    HiddenList list(options);
    bool first = true;
    for (const BulletinRef& b : bulletins) {
        TF_BoletimAbate& w = list.on(b);
        const QList<bulletin::StatementRow> rows = w.DemonstrativoICMS->Linhas();
        if (!first) printer.Novapagina();
        first = false;
        bulletin::writeStatementText(printer, w.DemonstrativoICMS->Cabecalho(), rows);
    }
}

report::Document statementForm(const QList<BulletinRef>& bulletins, const Options& options) {
    HiddenList list(options);
    report::Document all;
    all.title = kTitle;
    for (const BulletinRef& b : bulletins) {
        TF_BoletimAbate& w = list.on(b);
        bulletin::prepareStatementForm(w);
        report::Document one = report::layout(w.RelatorioDemonstrativo->ppReport2);
        for (report::Page& page : one.pages) all.pages.push_back(std::move(page));
    }
    return all;
}

}  // namespace korvaprint
