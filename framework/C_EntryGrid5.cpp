#include "framework/C_EntryGrid5.h"

#include "framework/C_FiltroGlobal2.h"
#include "framework/EnterKeyRule.h"
#include "framework/FilterCriteria.h"
#include "framework/FormSupport.h"
#include "framework/GridExport.h"
#include "framework/MenuTable.h"
#include "framework/TitleSort.h"
#include "framework/U_Listagem5.h"
#include "framework/UserRights.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/ViewGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <memory>

namespace {

// Copies a criteria row set into another by position: the target is closed
// and reopened (which empties it), then gets one posted row per source row.
void copyCriteria(db::Query& source, db::Query& target) {
    // The target's old rows must go first, or each copy would add to the previous one. Columns are
    // matched by position up to the shorter of the two sets, so both queries need the same column
    // order. With three source rows the target ends with three posted rows; with none it ends
    // empty. The source's cursor is left at its end.
    target.Close();
    target.Open();
    const int fields = std::min(source.FieldCount(), target.FieldCount());
    source.First();
    while (!source.Eof()) {
        target.Append();
        for (int i = 0; i < fields; ++i) target.Fields(i).SetValue(source.Fields(i).Value());
        source.Next();
        target.Post();
    }
}

const auto addButton = &framework::addToolButton;

}  // namespace

TF_EntryGrid5::TF_EntryGrid5(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_EntryGrid5"));
    SetCaption(QStringLiteral("EntryGrid5"));
    resize(619, 323);
    framework::applyFormFont(this, Qt::black);
    buildMenu();
    buildQueries();
    buildToolBar();
    buildFilterState();
    buildTranslations();
}

TF_EntryGrid5::~TF_EntryGrid5() = default;

void TF_EntryGrid5::buildMenu() {
    PopupMenu1 = new ui::PopupMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    using Entry = framework::MenuEntry<TF_EntryGrid5>;
    framework::addMenuEntries<TF_EntryGrid5>(
        this, PopupMenu1,
        {
            Entry{&Novo1, "Novo1", "&Novo", QKeySequence(Qt::Key_Insert),
                  &TF_EntryGrid5::Novo1Click},
            Entry{&Altera1, "Altera1", "&Altera", QKeySequence(Qt::ALT | Qt::Key_Return),
                  &TF_EntryGrid5::Altera1Click},
            Entry{&Exclui1, "Exclui1", "&Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete),
                  &TF_EntryGrid5::Exclui1Click},
            Entry{&N1, "N1", nullptr},
            Entry{&Filtro1, "Filtro1", "&Filtro", QKeySequence(Qt::CTRL | Qt::Key_F),
                  &TF_EntryGrid5::Filtro1Click},
            Entry{&Imprime1, "Imprime1", "&Imprime", QKeySequence(Qt::CTRL | Qt::Key_P),
                  &TF_EntryGrid5::Imprime1Click},
        });
    Exporta1 = framework::addExportEntry(PopupMenu1);
    Exporta1->SetEnabled(false);  // until the list has rows
    Exporta1->OnClick = [this](QObject* s) { Exporta1Click(s); };
    framework::addMenuEntries<TF_EntryGrid5>(
        this, PopupMenu1,
        {
            Entry{&N2, "N2", nullptr},
            Entry{&Sair1, "Sair1", "&Sair", QKeySequence(Qt::ALT | Qt::Key_F4),
                  &TF_EntryGrid5::Sair1Click},
        });
    SetPopupMenu(PopupMenu1);
}

void TF_EntryGrid5::buildQueries() {
    MainTable = host::moduleQuery(this, QStringLiteral("MainTable"));
    MainTable->CachedUpdates = true;
    MainTable->UpdateObject = &UPD_MainTable;
    MainTable->AfterOpen = [this](db::Query& q) { MainTableAfterOpen(q); };
    MainTable->AfterPost = [this](db::Query& q) { MainTableAfterPost(q); };
    MainTable->AfterDelete = [this](db::Query& q) { MainTableAfterDelete(q); };

    DS_MainTable = new db::DataSource(MainTable, this);
    DS_MainTable->setObjectName(QStringLiteral("DS_MainTable"));

    Upd_Criterio.ModifySQL = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.InsertSQL = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.DeleteSQL = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio_Filtro2 = new db::Query(this);
    Q_Criterio_Filtro2->setObjectName(QStringLiteral("Q_Criterio_Filtro2"));
    Q_Criterio_Filtro2->DatabaseName = QStringLiteral("Data_base");
    Q_Criterio_Filtro2->SetSQL(filter::criteriaTableSql());
    Q_Criterio_Filtro2->CachedUpdates = true;
    Q_Criterio_Filtro2->UpdateObject = &Upd_Criterio;
}

void TF_EntryGrid5::buildToolBar() {
    Template_Panel1 = new ui::Panel(this, QStringLiteral("Template_Panel1"));
    Template_Panel1->SetAlign(ui::Align::Top, 41);

    const ui::ToolBarStrip strip = ui::ToolBarStrip::Build(Template_Panel1);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    // The list's tool bar opens with its own 5-wide separator instead.
    delete strip.Panel_Separator_1;

    Template_Separator1 = ToolBar1->AddSeparator(QStringLiteral("Template_Separator1"), 5);
    B_Novo = addButton(ToolBar1, "B_Novo", "&Novo", "Cria um novo registro");
    B_Altera = addButton(ToolBar1, "B_Altera", "&Altera", "Altera o registro corrente");
    B_Exclui = addButton(ToolBar1, "B_Exclui", "&Exclui", "Exclui o registro corrente");
    Template_Separator2 = ToolBar1->AddSeparator(QStringLiteral("Template_Separator2"), 8);
    B_Localiza = addButton(ToolBar1, "B_Localiza", "&Localiza", "Localiza um registro");
    B_Pesquisa_Principal =
        addButton(ToolBar1, "B_Pesquisa_Principal", "&Pesquisa", "Localiza um registro");
    B_Pesquisa_Principal->SetVisible(false);
    B_Filtro = addButton(ToolBar1, "B_Filtro", "&Filtro", "Filtra os dados");
    B_Print = addButton(ToolBar1, "B_Print", "&Imprime", "Imprime relatório de conferência");
    Template_Separator3 = ToolBar1->AddSeparator(QStringLiteral("Template_Separator3"), 8);
    B_Sair = addButton(ToolBar1, "B_Sair", "&Sair", "Fechar a janela");

    B_Altera->OnClick = [this](QObject* s) { B_AlteraClick(s); };
    B_Exclui->OnClick = [this](QObject* s) { B_ExcluiClick(s); };
    B_Localiza->OnClick = [this](QObject* s) { B_LocalizaClick(s); };
    B_Filtro->OnClick = [this](QObject* s) { B_FiltroClick(s); };
    B_Print->OnClick = [this](QObject* s) { B_PrintClick(s); };
    B_Sair->OnClick = [this](QObject* s) { B_SairClick(s); };
}

void TF_EntryGrid5::buildFilterState() {
    // Aligned before any strip of a subclass, so it stays the window's foot.
    Panel_Filtro = new ui::Panel(this, QStringLiteral("Panel_Filtro"));
    Panel_Filtro->SetAlign(ui::Align::Bottom, 26);
    Label_Filtro = new QLabel(Panel_Filtro);
    Label_Filtro->setObjectName(QStringLiteral("Label_Filtro"));
    Label_Filtro->setTextFormat(Qt::PlainText);
    B_LimpaFiltro =
        new ui::SpeedButton(QStringLiteral("B_LimpaFiltro"), QStringLiteral("&Remove Filtro"),
                            QStringLiteral("Mostra a lista sem o filtro"), Panel_Filtro);
    B_LimpaFiltro->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // As wide as its caption in each language.
    B_LimpaFiltro->setMinimumSize(0, 22);
    B_LimpaFiltro->setMaximumSize(QWIDGETSIZE_MAX, 22);
    B_LimpaFiltro->SetEnabled(false);
    B_LimpaFiltro->OnClick = [this](QObject* s) { B_LimpaFiltroClick(s); };
    auto* row = new QHBoxLayout(Panel_Filtro);
    row->setContentsMargins(8, 2, 8, 2);
    row->addWidget(Label_Filtro, 1);
    row->addWidget(B_LimpaFiltro);
}

void TF_EntryGrid5::buildTranslations() {
    siLang_F_EntryGrid5 = framework::newWindowTranslator(this, "siLang_F_EntryGrid5");
    ui::LangComponent* t = siLang_F_EntryGrid5;

    struct Texts {
        QObject* button;
        QObject* entry;
        const char* pt;
        const char* es;
        const char* en;
    };
    const Texts texts[] = {
        {B_Novo, Novo1, "&Novo", "&Nuevo", "&New"},
        {B_Altera, Altera1, "&Altera", "&Edita", "&Edit"},
        {B_Exclui, Exclui1, "&Exclui", "&Borra", "&Delete"},
        {B_Localiza, nullptr, "&Localiza", "En&contra", "&Find"},
        // "&Find" has Alt+F in English, so the filter takes Alt+T there.
        {B_Filtro, Filtro1, "&Filtro", "&Filtro", "Fil&ter"},
        {B_Print, Imprime1, "&Imprime", "&Imprime", "&Print"},
        {B_Sair, Sair1, "&Sair", "&Salir", "E&xit"},
        {B_Pesquisa_Principal, nullptr, "&Pesquisa", "", ""},
    };
    for (const Texts& x : texts) {
        for (QObject* target : {x.button, x.entry})
            if (target)
                t->AddCaption(target, QString::fromUtf8(x.pt), QString::fromUtf8(x.es),
                              QString::fromUtf8(x.en));
    }
    framework::addExportTexts(t, Exporta1);
    t->AddCaption(B_LimpaFiltro, QStringLiteral("&Remove Filtro"), QStringLiteral("&Quita Filtro"),
                  QStringLiteral("&Clear Filter"));
    t->AddSetter(
        [this](const QString& text) {
            filterPrefix_ = text;
            ShowFilterState();
        },
        QStringLiteral("Filtro: "), QStringLiteral("Filtro: "), QStringLiteral("Filter: "));
    t->AddSetter(
        [this](const QString& text) {
            noFilter_ = text;
            ShowFilterState();
        },
        QStringLiteral("Sem filtro"), QStringLiteral("Sin filtro"), QStringLiteral("No filter"));
    t->AddString(QStringLiteral("IDS_0"), QStringLiteral("Listagem "), QStringLiteral("Listado"),
                 QStringLiteral("Report"));
}

// ---- window ----

void TF_EntryGrid5::FormCreate(QObject* /*Sender*/) {}

void TF_EntryGrid5::FormShow(QObject* /*Sender*/) {
    Q_Criterio_Filtro2->Open();
    ShowFilterState();
    framework::processPendingMessages();
    readRights();
    MainTable->Open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::readRights() {
    const framework::UserRights rights = framework::readUserRights();
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
}

void TF_EntryGrid5::FormClose(QObject* /*Sender*/, CloseAction& /*Action*/) {
    Q_Criterio_Filtro2->Close();
    ShowFilterState();
}

void TF_EntryGrid5::FormDestroy(QObject* /*Sender*/) {
    MainTable->Close();
}

void TF_EntryGrid5::FormKeyPress(QObject* /*Sender*/, QChar& Key) {
    framework::applyEnterKeyRule(*this, Key, framework::kEntryGridEnter);
}

void TF_EntryGrid5::showEvent(QShowEvent* e) {
    // Only the first show centres the window, so one that was moved, hidden and shown again keeps
    // its place. Spontaneous events come from the window system, such as a restore from the
    // minimized state, and do not count as that first show.
    if (!placed_ && !e->spontaneous()) {
        placed_ = true;
        framework::centerOnScreen(this);
    }
    ui::Form::showEvent(e);
}

// ---- buttons and menu ----

void TF_EntryGrid5::Novo1Click(QObject* /*Sender*/) {
    // Going through the button means that the handler a subclass assigns to B_Novo also serves the
    // menu entry and its Insert shortcut.
    B_Novo->Click();
}
void TF_EntryGrid5::Altera1Click(QObject* /*Sender*/) {
    B_Altera->Click();
}
void TF_EntryGrid5::Exclui1Click(QObject* /*Sender*/) {
    B_Exclui->Click();
}
void TF_EntryGrid5::Filtro1Click(QObject* /*Sender*/) {
    B_Filtro->Click();
}
void TF_EntryGrid5::Imprime1Click(QObject* /*Sender*/) {
    B_Print->Click();
}
void TF_EntryGrid5::Exporta1Click(QObject* /*Sender*/) {
    const QString name = Caption();
    // ExportedGrid returns a plain QWidget, so the cast finds out which of the two grid kinds it
    // is. When there is no grid both casts give nullptr and nothing is exported.
    if (auto* grid = qobject_cast<ui::DBGrid*>(ExportedGrid()))
        framework::exportSheet(this, framework::sheetOfGrid(*grid, name));
    else if (auto* view = qobject_cast<ui::ViewGrid*>(ExportedGrid()))
        framework::exportSheet(this, framework::sheetOfGrid(*view, name));
}

QWidget* TF_EntryGrid5::ExportedGrid() const {
    // The three members are QPointers: one whose grid has been destroyed reads as null, and the
    // choice moves on to the next.
    if (Grid) return Grid;
    if (cxGridTV) return cxGridTV;
    if (cxGridBandTV) return cxGridBandTV;
    // The search goes through nested children too, so a grid inside a panel is found. Comparing
    // the data source passes over grids that show something else, such as the detail rows of a
    // master list.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (auto* grid = qobject_cast<ui::DBGrid*>(w); grid && grid->DataSource() == DS_MainTable)
            return grid;
        if (auto* view = qobject_cast<ui::ViewGrid*>(w); view && view->DataSource() == DS_MainTable)
            return view;
    }
    return nullptr;
}

void TF_EntryGrid5::Sair1Click(QObject* /*Sender*/) {
    B_Sair->Click();
}

void TF_EntryGrid5::B_SairClick(QObject* /*Sender*/) {
    Close();
}
void TF_EntryGrid5::B_AlteraClick(QObject* /*Sender*/) {}
void TF_EntryGrid5::B_ExcluiClick(QObject* /*Sender*/) {}

void TF_EntryGrid5::B_LocalizaClick(QObject* /*Sender*/) {
    SetActiveControl(nullptr);
}

void TF_EntryGrid5::B_FiltroClick(QObject* /*Sender*/) {
    struct Release {
        TF_EntryGrid5* self;
        void operator()(TF_FiltroGlobal2* dialog) const {
            self->F_FiltroGlobal2 = nullptr;
            dialog->Free();
        }
    };
    std::unique_ptr<TF_FiltroGlobal2, Release> dialog(ui::CreateForm<TF_FiltroGlobal2>(this),
                                                      Release{this});
    F_FiltroGlobal2 = dialog.get();
    copyCriteria(*Q_Criterio_Filtro2, *dialog->Q_Criterio);
    dialog->Campos = FilterFields();
    dialog->Filtro(MainTable);
    if (dialog->OK) copyCriteria(*dialog->Q_Criterio, *Q_Criterio_Filtro2);
    ShowFilterState();
}

void TF_EntryGrid5::B_LimpaFiltroClick(QObject* /*Sender*/) {
    // As the filter dialog confirmed with no criteria: the statement before
    // the criteria, then the sort order.
    const filter::MarkedStatement cut = filter::cutAtMarkers(MainTable->SQL());
    filter::reopenWith(*MainTable, cut.head + cut.tail, filter::parameterValues(*MainTable));
    Q_Criterio_Filtro2->Close();
    Q_Criterio_Filtro2->Open();
    ShowFilterState();
}

QList<filter::OfferedField> TF_EntryGrid5::FilterFields() const {
    QList<filter::OfferedField> fields;
    if (auto* grid = qobject_cast<ui::DBGrid*>(ExportedGrid())) {
        for (int i = 0; i < grid->ColumnCount(); ++i)
            fields.append({grid->ColumnDef(i).FieldName, grid->ColumnDef(i).Title});
    } else if (auto* view = qobject_cast<ui::ViewGrid*>(ExportedGrid())) {
        for (int i = 0; i < view->ColumnCount(); ++i)
            fields.append({view->ColumnFieldName(i), view->ColumnCaption(i)});
    }
    return fields;
}

void TF_EntryGrid5::ShowFilterState() {
    if (!Label_Filtro) return;  // texts given while the window is built
    const QString criteria =
        Q_Criterio_Filtro2->Active()
            ? filter::describeCriteria(filter::criteriaOf(*Q_Criterio_Filtro2), FilterFields())
            : QString();
    Label_Filtro->setText(criteria.isEmpty() ? noFilter_ : filterPrefix_ + criteria);
    B_LimpaFiltro->SetEnabled(!criteria.isEmpty());
}

void TF_EntryGrid5::B_PrintClick(QObject* /*Sender*/) {
    // Unlike the export, printing does not search the window for a grid: with none of the three
    // members set the click does nothing.
    if (Grid || cxGridTV || cxGridBandTV) PrintListing();
}

void TF_EntryGrid5::PrintListing() {
    TF_Listagem5 listing;
    if (Grid)
        listing.CriaRelatorio(Grid.data());
    else if (cxGridTV)
        listing.CriaRelatorio(cxGridTV.data(), TF_Listagem5::ViewKind::Table);
    else if (cxGridBandTV)
        listing.CriaRelatorio(cxGridBandTV.data(), TF_Listagem5::ViewKind::Banded);
    // The title is set after the report is built, so it has the last word, and before the preview
    // that shows it.
    listing.QRLabel1->Text = ListingTitle();
    listing.Preview(this);
}

QString TF_EntryGrid5::ListingTitle() const {
    return siLang_F_EntryGrid5->GetTextOrDefault(QStringLiteral("IDS_0")) + Caption();
}

// ---- main query ----

void TF_EntryGrid5::MainTableAfterOpen(db::Query& /*DataSet*/) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterPost(db::Query& /*DataSet*/) {
    Ativa_Desativa_Botoes();
}
void TF_EntryGrid5::MainTableAfterDelete(db::Query& /*DataSet*/) {
    Ativa_Desativa_Botoes();
}

// Works from the current state alone, so it can be called at any time after the constructor. With
// an open but empty list and full rights only "&Novo" stays enabled among the commands handled
// here; after the first posted row the others follow.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    B_Novo->SetEnabled(!NO_Insert);
    // The order of the test matters: emptiness is only asked of a query that is open, and a closed
    // one counts as having no rows.
    const bool hasRows = MainTable->Active() && !MainTable->IsEmpty();
    // NO_Update is not consulted on purpose of viewing: an editor based on TF_DetailGrid5 opens
    // the row with its controls locked when the right is missing, so the button is still useful.
    if (B_Altera->Visible()) B_Altera->SetEnabled(hasRows);
    if (B_Exclui->Visible()) B_Exclui->SetEnabled(hasRows && !NO_Delete);
    if (B_Print->Visible()) B_Print->SetEnabled(hasRows);
    // The entries copy their buttons' state, so this must come after the buttons are set. The
    // entry of a hidden button gets whatever state that button was left in.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
    Exporta1->SetEnabled(hasRows);
}

// ---- sorting ----

void TF_EntryGrid5::CliqueTitulo(const ui::DBGridColumn& Column) {
    // A column without a grid, or a grid without a query, ends the call before anything is
    // changed.
    db::Query* q = Column.Grid() ? Column.Grid()->DataSet() : nullptr;
    if (!q) return;
    // No direction is passed, so a second click on the same title repeats the sort instead of
    // reversing it, unlike CliqueTituloCxGrid. The title is marked only after the sort, so a sort
    // that throws leaves the old mark.
    framework::sortQuery(*q, framework::orderByLine(Column.FieldName()));
    Column.Grid()->ShowSortedBy(Column.Index());
}

void TF_EntryGrid5::CliqueTituloCxGrid(ui::ViewGrid* pGrid, int /*Column*/) {
    if (!pGrid) return;
    const int pressed = pGrid->PressedColumn();
    if (pressed < 0) return;
    // The query is taken from the window's component that has the grid's name, or from pGrid
    // itself when there is none. The pressed column and its sort mark are read from and written to
    // pGrid in either case.
    auto* view = qobject_cast<ui::ViewGrid*>(FindComponent(pGrid->objectName()));
    if (!view) view = pGrid;
    db::Query* q = view->DataSet();
    if (!q) return;
    // Anything but ascending, including an unsorted column, gives ASC. Three clicks on an unsorted
    // column therefore sort ASC, DESC, ASC.
    const bool ascending = pGrid->ColumnSortOrder(pressed) == ui::SortOrder::Ascending;
    const QString direction =
        IIf(ascending, QStringLiteral("DESC"), QStringLiteral("ASC")).toString();
    framework::sortQuery(*q, framework::orderByLine(pGrid->ColumnFieldName(pressed), direction));
    // The mark is also the memory of the direction: the next click reads it back through
    // ColumnSortOrder, so without this line the column would keep sorting the same way. It is set
    // last so that it changes only once the sort has gone through.
    pGrid->SetSortOrder(pressed, ascending ? ui::SortOrder::Descending : ui::SortOrder::Ascending);
}
