#include "bulletin/U_BoletimAbate.h"

#include "bulletin/BoletimAbateStatements.h"
#include "bulletin/BulletinPrintoutOfList.h"
#include "bulletin/ModalWindow.h"
#include "bulletin/U_BoletimAbateDetalhe.h"
#include "bulletin/U_ObservacaoBoletim.h"
#include "bulletin/U_RelBoletimAbate.h"
#include "bulletin/U_RelDemonstICMS.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/RadioGroup.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/UserSettings.h"
#include "printing/BulletinReports.h"
#include "printing/IcmsStatementReport.h"
#include "printing/ProducerInvoiceSummary.h"
#include "printing/SlaughterDayQueries.h"
#include "printing/TextFormPrinter.h"

#include <QLabel>

TF_BoletimAbate* F_BoletimAbate = nullptr;

namespace {}  // namespace

TF_BoletimAbate::TF_BoletimAbate(QObject* owner) : TCF_BoletimAbate(owner) {
    setObjectName("F_BoletimAbate");
    SetCaption(QStringLiteral("Boletim Abate"));
    resize(879, 635);
    SetKeyPreview(true);
    B_Pesquisa_Principal->SetVisible(false);
    Novo1->SetEnabled(false);
    Novo1->SetVisible(false);
    buildQueries();
    buildSelection();
    buildBottomButtons();
    RDprint1 = new textprint::TextPrinter(this);
    RDprint1->setObjectName("RDprint1");
    printing::setUpBulletinTextPrinter(*RDprint1);
    RDprint2 = new textprint::TextPrinter(this);
    RDprint2->setObjectName("RDprint2");
    printing::setUpTextFormPrinter(*RDprint2, printing::kStatementForm,
                                   QStringLiteral("Demonstrativo de Crédito do ICMS"));
}

void TF_BoletimAbate::buildQueries() {
    MainTable->SetSQL(bulletin::listSql());
    UPD_MainTable = bulletin::listUpdates();
    MainTable->BeforeOpen = [this](db::Query& q) { MainTableBeforeOpen(q); };
    MainTable->AfterScroll = [this](db::Query& q) { MainTableAfterScroll(q); };
    MainTable->BeforeDelete = [this](db::Query& q) { MainTableBeforeDelete(q); };

    Q_Empresa = host::moduleQuery(this, "Q_Empresa", bulletin::companySql());
    DS_Empresa = new db::DataSource(Q_Empresa, this);
    DS_Empresa->setObjectName("DS_Empresa");

    Q_MesmaUF = host::moduleQuery(this, "Q_MesmaUF", printing::mesmaUfSql());
    Q_OutrasUF = host::moduleQuery(this, "Q_OutrasUF", printing::outrasUfSql());
    for (db::Query* q : {Q_MesmaUF, Q_OutrasUF}) {
        q->CachedUpdates = true;
        q->ReadOnly = true;
    }
}

void TF_BoletimAbate::buildSelection() {
    Label1 = new QLabel(QStringLiteral("Empresa"), Panel_Selecao);
    Label1->setObjectName("Label1");
    Label1->move(16, 8);
    DBLookupComboBox1->SetListSource(DS_Empresa);
    DBLookupComboBox1->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    DBLookupComboBox1->SetListField(QStringLiteral("RAZAO_SOCIAL"));

    Label2 = new QLabel(QStringLiteral("Data"), Panel_Selecao);
    Label2->setObjectName("Label2");
    Label2->move(456, 8);
    DorvikDateTimeEdit1->OnChange = [this](QObject* s) { DorvikDateTimeEdit1Change(s); };
    DorvikDateTimeEdit2->OnChange = [this](QObject* s) { DorvikDateTimeEdit2Change(s); };
    DorvikDateTimeEdit1->OnExit = [this](QObject* s) { DorvikDateTimeEdit1Exit(s); };
    DorvikDateTimeEdit2->OnExit = [this](QObject* s) { DorvikDateTimeEdit2Exit(s); };

    RadioGroup1 = new ui::RadioGroup(Panel_Selecao);
    RadioGroup1->setObjectName("RadioGroup1");
    RadioGroup1->SetCaption(QStringLiteral("Abate"));
    RadioGroup1->SetColumns(3);
    RadioGroup1->SetItems(
        {QStringLiteral("Próprio"), QStringLiteral("Terceiro"), QStringLiteral("Todos")});
    RadioGroup1->SetItemIndex(0);
    RadioGroup1->setGeometry(16, 52, 300, 56);

    CheckBox1 = new ui::CheckBox(QStringLiteral("Imprime Layout Formulário"), Panel_Selecao);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->SetChecked(true);
    CheckBox1->setGeometry(336, 62, 200, 17);

    ChkBxGerarPorGrupoEspecie =
        new ui::CheckBox(QStringLiteral("Gerar Agrupado por Grupo de Espécie"), Panel_Selecao);
    ChkBxGerarPorGrupoEspecie->setObjectName("ChkBxGerarPorGrupoEspecie");
    ChkBxGerarPorGrupoEspecie->SetChecked(true);
    ChkBxGerarPorGrupoEspecie->SetEnabled(false);
    ChkBxGerarPorGrupoEspecie->setGeometry(336, 84, 260, 17);
    // Kept as the clerk sets it, not as a bulletin of the list locks it.
    ChkBxGerarPorGrupoEspecie->OnClick = [this](QObject*) {
        ui::userSettings().setValue(QStringLiteral("boletim/agrupado"),
                                    ChkBxGerarPorGrupoEspecie->Checked());
    };

    DBGrid1->AddColumn(QStringLiteral("NUMERO_ANO"), QStringLiteral("Número"), 110);
    DBGrid1->AddColumn(QStringLiteral("DATA"), QStringLiteral("Data"), 147);
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO_GRUPO_ESPECIE"), QStringLiteral("Espécie"), 470);
    DBGrid1->SetReadOnly(true);
    DBGrid1->OnDblClick = [this](QObject* s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](const ui::DBGridColumn& c) { CliqueTitulo(c); };

    // Tab and Enter walk the choices as they read on the screen, then the list.
    SetTabOrder({DBLookupComboBox1, DorvikDateTimeEdit1, DorvikDateTimeEdit2, RadioGroup1,
                 CheckBox1, ChkBxGerarPorGrupoEspecie, DBGrid1});
}

void TF_BoletimAbate::buildBottomButtons() {
    Panel_Botoes = new ui::Panel(this, QStringLiteral("Panel_Botoes"));
    Panel_Botoes->SetAlign(ui::Align::Bottom, 41);
    struct Spec {
        // Address of the form's own pointer, which the loop below fills once the button exists.
        ui::SpeedButton** button;
        const char* name;
        const char* caption;  // Portuguese, Spanish, English: an Alt+letter of
        const char* spanish;  // its own in each, beside the list's buttons
        const char* english;
        void (TF_BoletimAbate::*handler)(QObject*);
        int width;
    };
    const Spec specs[] = {
        {&B_ImprimeBoletim, "B_ImprimeBoletim", "Imprimir &Boletim", "Imprimir Bo&letín",
         "Print &Bulletin", &TF_BoletimAbate::B_ImprimeBoletimClick, 130},
        {&B_ImprimeDemonstrativo, "B_ImprimeDemonstrativo", "Imprimir &Demonstrativo",
         "Imprimir &Demostrativo", "Print St&atement",
         &TF_BoletimAbate::B_ImprimeDemonstrativoClick, 160},
        {&SpeedButton1, "SpeedButton1", "&Manutenção Boletim", "&Mantenimiento Boletín",
         "&Maintain Bulletin", &TF_BoletimAbate::SpeedButton1Click, 140},
        {&SpeedButton2, "SpeedButton2", "Ma&nutenção Demonstrativo", "Ma&ntenimiento Demostrativo",
         "Mai&ntain Statement", &TF_BoletimAbate::SpeedButton2Click, 185},
        {&SpeedButton3, "SpeedButton3", "&Observação Boletim", "&Observación Boletín",
         "Bulletin N&otes", &TF_BoletimAbate::SpeedButton3Click, 140},
    };
    int left = 8;
    for (const Spec& s : specs) {
        auto* b = new ui::SpeedButton(Panel_Botoes);
        b->setObjectName(s.name);
        b->SetCaption(QString::fromUtf8(s.caption));
        b->setFixedSize(s.width, 26);
        b->move(left, 7);
        // The handler is captured by value, since `specs` is gone by the time a button is clicked.
        b->OnClick = [this, h = s.handler](QObject* sender) { (this->*h)(sender); };
        siLang_F_EntryGrid5->AddCaption(b, QString::fromUtf8(s.caption),
                                        QString::fromUtf8(s.spanish), QString::fromUtf8(s.english));
        *s.button = b;
        // Each button starts 8 pixels after the one before it: the left edges are 8, 146, 314, 462
        // and 655. A wider caption therefore moves the buttons to its right without further
        // changes.
        left += s.width + 8;
    }
}

QString TF_BoletimAbate::slaughterKind() const {
    return RadioGroup1->ItemIndex() == 0 ? QStringLiteral("P") : QStringLiteral("T");
}

QString TF_BoletimAbate::listedSlaughterKind() const {
    switch (RadioGroup1->ItemIndex()) {
        case 0:
            return QStringLiteral("P");
        case 1:
            return QStringLiteral("T");
        default:
            return QStringLiteral("0");
    }
}

double TF_BoletimAbate::perSpeciesGroup() const {
    return ChkBxGerarPorGrupoEspecie->Checked() ? 1 : 0;
}

// ---- creation, showing and closing ----

void TF_BoletimAbate::FormCreate(QObject* Sender) {
    TCF_BoletimAbate::FormCreate(Sender);
    // Kept in a global pointer that B_AlteraClick uses, so the detail window has to exist from
    // here until FormDestroy.
    F_BoletimAbateDetalhe = ui::CreateForm<TF_BoletimAbateDetalhe>(this);
}

void TF_BoletimAbate::FormDestroy(QObject* Sender) {
    TCF_BoletimAbate::FormDestroy(Sender);
    if (F_BoletimAbateDetalhe) F_BoletimAbateDetalhe->Free();
    // Cleared after the release so that a later test of the pointer finds no window instead of a
    // dead one.
    F_BoletimAbateDetalhe = nullptr;
}

// What the clerk chose last time comes back: the window's size and place,
// the widths of the list's columns, the kind of slaughter, the printout's
// form and the grouping of the generation (which a bulletin of the list
// still locks to its own). The company is the session's and the dates are
// today's, as every day's work starts.
void TF_BoletimAbate::FormShow(QObject* Sender) {
    ui::restoreWindowGeometry(this);
    ui::restoreColumnWidths(this);
    const QSettings kept = ui::userSettings();
    RadioGroup1->SetItemIndex(
        std::clamp(kept.value(QStringLiteral("boletim/abate"), 0).toInt(), 0, 2));
    CheckBox1->SetChecked(kept.value(QStringLiteral("boletim/layoutFormulario"), true).toBool());
    ChkBxGerarPorGrupoEspecie->SetChecked(
        kept.value(QStringLiteral("boletim/agrupado"), true).toBool());
    Q_Empresa->Open();
    selectCompany(EmpresaAtual());
    const QDate today = DataHoraServidor().date();
    DorvikDateTimeEdit1->SetDate(today);
    DorvikDateTimeEdit2->SetDate(today);
    ImprimeLetraContinuacao = false;
    B_Localiza->Click();
    TCF_BoletimAbate::FormShow(Sender);
}

void TF_BoletimAbate::FormClose(QObject* Sender, CloseAction& Action) {
    TCF_BoletimAbate::FormClose(Sender, Action);
    ui::saveWindowGeometry(this);
    ui::saveColumnWidths(this);
    QSettings kept = ui::userSettings();
    kept.setValue(QStringLiteral("boletim/abate"), RadioGroup1->ItemIndex());
    kept.setValue(QStringLiteral("boletim/layoutFormulario"), CheckBox1->Checked());
    Q_MesmaUF->Close();
    Q_OutrasUF->Close();
}

void TF_BoletimAbate::selectCompany(int requested) {
    // The box shows the company the list and the generation work on: the
    // user's current one when the user may see it, else the first one the
    // user may see, and the clerk is told which and why.
    DBLookupComboBox1->SetKeyValue(double(requested));
    // A valid index means the box found the requested company, and there is nothing to tell the
    // clerk.
    if (DBLookupComboBox1->currentIndex() >= 0) return;
    // Without any company the box stays unselected; MainTableBeforeOpen then binds 0 and
    // applyGerarRule keeps generation off.
    if (Q_Empresa->IsEmpty()) {
        ui::MessageDlg(QStringLiteral("O usuário não tem permissão em nenhuma empresa."),
                       ui::mtWarning, ui::mbOK);
        return;
    }
    Q_Empresa->First();
    DBLookupComboBox1->SetKeyValue(Q_Empresa->FieldByName("CODIGO_EMPRESA").Value());
    ui::MessageDlg(QStringLiteral("O usuário não tem permissão na empresa %1.\nSerá usada a "
                                  "empresa %2.")
                       .arg(requested)
                       .arg(Q_Empresa->FieldByName("RAZAO_SOCIAL").AsString().trimmed()),
                   ui::mtWarning, ui::mbOK);
}

// ---- listing ----

void TF_BoletimAbate::B_LocalizaClick(QObject* Sender) {
    TCF_BoletimAbate::B_LocalizaClick(Sender);
    relist();
    // The clerk goes on in the list; its pop-up keys answer from there.
    SetActiveControl(DBGrid1);
}

void TF_BoletimAbate::relist() {
    MainTable->Close();
    MainTable->Open();
    if (MainTable->IsEmpty()) ChkBxGerarPorGrupoEspecie->SetEnabled(true);
}

void TF_BoletimAbate::listChangedPeriod() {
    // A row being edited belongs to a window still open over it.
    const db::DataSetState state = MainTable->State();
    if (state == db::DataSetState::Edit || state == db::DataSetState::Insert) return;
    if (DorvikDateTimeEdit1->Date() == listedFirst_ && DorvikDateTimeEdit2->Date() == listedLast_)
        return;
    relist();
}

// The clerk who changed a date sees that period's list on leaving the box,
// without "&Localiza"; Tab goes on to where it was going.
void TF_BoletimAbate::DorvikDateTimeEdit1Exit(QObject*) {
    listChangedPeriod();
}

void TF_BoletimAbate::DorvikDateTimeEdit2Exit(QObject*) {
    listChangedPeriod();
}

void TF_BoletimAbate::MainTableBeforeOpen(db::Query& DataSet) {
    const bool hasCompany = Q_Empresa->Active() && !Q_Empresa->IsEmpty();
    DataSet.ParamByName("EMPRESA").SetAsFloat(
        hasCompany ? Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat() : 0);
    listedFirst_ = DorvikDateTimeEdit1->Date();
    listedLast_ = DorvikDateTimeEdit2->Date();
    DataSet.ParamByName("DATA_INICIAL").SetAsDate(listedFirst_);
    DataSet.ParamByName("DATA_FINAL").SetAsDate(listedLast_);
    DataSet.ParamByName("TIPO_ABATE").SetAsString(listedSlaughterKind());
}

void TF_BoletimAbate::MainTableAfterOpen(db::Query& DataSet) {
    TCF_BoletimAbate::MainTableAfterOpen(DataSet);
    // Opening changes whether the list is empty, and the generation button depends on that.
    applyGerarRule();
    for (const char* name :
         {"QTDE_SAIDA_EMPE", "QUANTIDADE_SAIDA1", "QUANTIDADE_SAIDA2", "SALDO_PROXIMO_BOLETIM"}) {
        // FindField is used with a null test, so a column absent from the list's query is passed
        // over.
        if (db::Field* f = DataSet.FindField(name)) f->SetDisplayFormat(QStringLiteral("0"));
    }
}

void TF_BoletimAbate::MainTableAfterScroll(db::Query&) {
    // The box follows the bulletin under the cursor, so that GerarAgrupado answers with the flag
    // recorded there.
    applyGroupingRule();
}

void TF_BoletimAbate::Ativa_Desativa_Botoes() {
    TCF_BoletimAbate::Ativa_Desativa_Botoes();
    // Applied after the base class has set the buttons, so that the rule of this window has the
    // last word on B_Novo.
    applyGerarRule();
    // The pop-up menu has no "new" entry here: the generation is a button only.
    Novo1->SetEnabled(false);
}

void TF_BoletimAbate::applyGerarRule() {
    // One day: a blank date is no day at all.
    const QDate first = DorvikDateTimeEdit1->Date();
    // Two blank dates are equal to each other, hence the validity test; once the first is valid,
    // equality vouches for the second. From 12 May to 12 May is one day, from 12 to 13 May is not.
    const bool oneDay = first.isValid() && first == DorvikDateTimeEdit2->Date();
    // A list not opened yet counts as empty. One listed bulletin is enough to hold generation
    // back.
    const bool empty = !MainTable->Active() || MainTable->IsEmpty();
    const bool hasCompany = Q_Empresa->Active() && !Q_Empresa->IsEmpty();
    // Generating creates bulletins: a user without the insert right may not.
    B_Novo->SetEnabled(oneDay && empty && hasCompany && !NO_Insert);
}

void TF_BoletimAbate::applyGroupingRule() {
    if (MainTable->IsEmpty()) return;
    // A recorded 1 or 0 sets the tick and locks the box, because the bulletin was made that way.
    // Any other number changes nothing.
    const db::Field& grouped = MainTable->FieldByName("AGRUPADO_GRUPO_ESPECIE");
    if (grouped.IsNull()) {
        // Unlocked without touching the tick: what the box showed before remains until the clerk
        // changes it, and the line fills for this bulletin use it.
        ChkBxGerarPorGrupoEspecie->SetEnabled(true);
    } else if (grouped.AsFloat() == 1) {
        ChkBxGerarPorGrupoEspecie->SetChecked(true);
        ChkBxGerarPorGrupoEspecie->SetEnabled(false);
    } else if (grouped.AsFloat() == 0) {
        ChkBxGerarPorGrupoEspecie->SetChecked(false);
        ChkBxGerarPorGrupoEspecie->SetEnabled(false);
    }
}

void TF_BoletimAbate::DorvikDateTimeEdit1Change(QObject*) {
    // Only the button is brought up to date; the rows stay those of the last listing until
    // B_Localiza is clicked.
    applyGerarRule();
}

void TF_BoletimAbate::DorvikDateTimeEdit2Change(QObject*) {
    applyGerarRule();
}

// ---- generation ----

void TF_BoletimAbate::B_NovoClick(QObject* Sender) {
    TCF_BoletimAbate::B_NovoClick(Sender);
    db::Query block;
    host::onModuleDatabase(block);
    block.SetSQL(bulletin::generateSql());
    block.ParamByName("EMPRESA").SetAsFloat(Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat());
    block.ParamByName("DATA").SetAsDate(DorvikDateTimeEdit1->Date());
    block.ParamByName("GERAR_AGRUPADO_GRUPO_ESPECIE").SetAsFloat(perSpeciesGroup());
    block.ParamByName("TIPO_ABATE").SetAsString(slaughterKind());
    block.ExecSQL();
    B_Localiza->Click();
    // Generation runs on an empty list: what the list shows now is what it made.
    QStringList made;
    for (MainTable->First(); !MainTable->Eof(); MainTable->Next())
        made << printing::bulletinName(MainTable->FieldByName("NUMERO").AsFloat(),
                                       MainTable->FieldByName("ANO").AsFloat());
    MainTable->First();
    ui::MessageDlg(generatedMessage(made), ui::mtInformation, ui::mbOK);
}

// "2 boletins gerados: 013/2027 e 014/2027."
QString TF_BoletimAbate::generatedMessage(const QStringList& numbers) {
    if (numbers.isEmpty())
        return QStringLiteral(
            "Nenhum boletim foi gerado: o dia não tem compras de gado deste tipo de abate.");
    if (numbers.size() == 1) return QStringLiteral("1 boletim gerado: %1.").arg(numbers.front());
    return QStringLiteral("%1 boletins gerados: %2 e %3.")
        .arg(numbers.size())
        .arg(numbers.mid(0, numbers.size() - 1).join(QStringLiteral(", ")), numbers.back());
}

// ---- opening and deleting ----

void TF_BoletimAbate::B_AlteraClick(QObject* Sender) {
    TCF_BoletimAbate::B_AlteraClick(Sender);
    F_BoletimAbateDetalhe->AlteraRegistro(MainTable);
}

void TF_BoletimAbate::DBGrid1DblClick(QObject*) {
    // Goes through the button, so a double click opens the bulletin only where the button would.
    if (B_Altera->isEnabled()) B_Altera->Click();
}

void TF_BoletimAbate::B_ExcluiClick(QObject* Sender) {
    TCF_BoletimAbate::B_ExcluiClick(Sender);
    // The question names the bulletin, so that a clerk who moved in the list
    // by mistake sees it before anything goes.
    const QString question =
        QStringLiteral("Deseja excluir o registro? \nBoletim %1, de %2.")
            .arg(
                printing::bulletinName(MainTable->FieldByName("NUMERO").AsFloat(),
                                       MainTable->FieldByName("ANO").AsFloat()),
                MainTable->FieldByName("DATA").AsDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    if (ui::MessageDlg(question, ui::mtConfirmation, ui::mbYesNo, QStringLiteral("Atenção")) !=
        ui::mrYes)
        return;
    // The dependent rows and the header go together or not at all.
    db::TransactionGuard transaction(*MainTable->DatabaseObject());
    try {
        // This one call runs the whole deletion: MainTableBeforeDelete removes the dependent rows,
        // then MainTableAfterDelete sends the header's own deletion. Both happen before the
        // commit, so an exception from either ends in the catch clauses below.
        MainTable->Delete();
        transaction.commit();
    } catch (const db::ConcurrentChange&) {
        // Another clerk changed or deleted it since the list read it: nothing
        // goes, and the list shows what the database holds now.
        transaction.rollback();
        // The text is built before the reload, because it takes the number and year from the
        // current row, which the reload may replace.
        const QString what = bulletinChangedByOthers(*MainTable);
        MainTable->Reload();
        // Thrown again with the text for the clerk. An exception leaving one catch clause is not
        // caught by the next, so the general clause does not run a second rollback.
        throw db::ConcurrentChange(what);
    } catch (...) {
        // Back to the database as it was first, then the row comes back to
        // the list as the database holds it (also when the commit failed
        // after the delete was applied).
        transaction.rollback();
        MainTable->CancelUpdates();
        throw;
    }
}

void TF_BoletimAbate::MainTableBeforeDelete(db::Query& DataSet) {
    const double id = DataSet.FieldByName("ID_BOLETIM_ABATE").AsFloat();
    for (const QStringList& sql : bulletin::dependentRowDeletes()) {
        db::Query q;
        host::onModuleDatabase(q);
        q.SetSQL(sql);
        q.ParamByName("id_boletim_abate").SetAsFloat(id);
        q.ExecSQL();
    }
}

void TF_BoletimAbate::MainTableAfterDelete(db::Query& DataSet) {
    TCF_BoletimAbate::MainTableAfterDelete(DataSet);
    // Sends the deletion held by the list to the database. Without it the commit in B_ExcluiClick
    // would store the loss of the dependent rows while the header stayed.
    DataSet.ApplyUpdates();
}

// ---- printouts and the other bulletin windows ----

void TF_BoletimAbate::B_PrintClick(QObject* Sender) {
    B_ImprimeBoletimClick(Sender);
}

void TF_BoletimAbate::B_ImprimeBoletimClick(QObject*) {
    bulletin::printBulletinOfList(*this);
}

void TF_BoletimAbate::SpeedButton1Click(QObject*) {
    bulletin::showModalWindow(this, F_RelBoletimAbate);
}

void TF_BoletimAbate::SpeedButton2Click(QObject*) {
    bulletin::showModalWindow(this, F_RelDemonstICMS);
}

void TF_BoletimAbate::SpeedButton3Click(QObject*) {
    if (MainTable->IsEmpty()) return;
    // Without the update right the observation is only read.
    if (!NO_Update) MainTable->Edit();
    // Closed without "&Gravar": what was typed goes, instead of waiting in
    // the row for the next save of the list to write it unseen.
    struct DropUnsaved {
        db::Query* q;
        // Done in a destructor so that it also happens when the window is left by an exception.
        ~DropUnsaved() {
            // A row that was saved, or was never put into edit for lack of the update right, is no
            // longer or not in this state and is left alone.
            if (q->State() == db::DataSetState::Edit) ui::guardAlways(q, [this] { q->Cancel(); });
        }
    } dropUnsaved{MainTable};
    bulletin::showModalWindow(this, F_ObservacaoBoletim);
}

// ---- another clerk's change ----

QString bulletinChangedByOthers(db::Query& bulletins) {
    return QStringLiteral(
               "O boletim %1 foi alterado ou excluído por outro usuário. Os dados "
               "foram recarregados; refaça a alteração.")
        .arg(printing::bulletinName(bulletins.FieldByName("NUMERO").AsFloat(),
                                    bulletins.FieldByName("ANO").AsFloat()));
}

// ---- the producer-invoice summary ----

QString TF_BoletimAbate::Concatena_NFP(double OC, double Pecuarista, double Fazenda) {
    const printing::ProducerInvoices s =
        printing::summarizeProducerInvoices(OC, Pecuarista, Fazenda, slaughterKind());
    SerieNFP = s.serie;
    CidadeNFP = s.city;
    UF_NFP = s.uf;
    TotalBaseNFP_OC = s.totalBase;
    TotalIcmsNFP_OC = s.totalIcms;
    AliquotaIcmsNFP = s.rate;
    DataEmissaoNFP = s.issued;
    return s.numbers;
}
