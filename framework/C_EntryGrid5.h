#pragma once
// TF_EntryGrid5: the base of the suite's list windows. It owns the list's
// main query MainTable (cached updates through UPD_MainTable) and its data
// source DS_MainTable, the user's rights, the enabling of the toolbar
// buttons, the last applied filter criteria (in memory only), sorting by a
// click on a column title, and the hook of the printed listing.
//
// What a subclass provides: MainTable's statement, written as an outer
// "SELECT * FROM (" over the real query so that the WHERE and ORDER BY parts
// can be appended at its end; UPD_MainTable's statements; a grid bound to
// DS_MainTable whose title click calls CliqueTitulo (or a ui::ViewGrid whose
// OnHeaderClick calls CliqueTituloCxGrid); a handler for B_Novo
// (B_Novo->OnClick); its caption; key preview when it wants the Enter-key
// rule; optionally Grid, cxGridTV or cxGridBandTV for "&Imprime".
//
// Handlers are virtual: a subclass extends one by running the base first.
// The buttons' and menu entries' OnClick call these handlers, so a
// subclass's override is what the toolbar, the menu and its shortcuts run.
//
// To give a translated item another text (e.g. B_Novo as "&Gerar"), a
// subclass adds its own texts for it to siLang_F_EntryGrid5 after the base
// constructor; the texts added last win on every language change.

#include "framework/FilterCriteria.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"

#include <QPointer>

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class Bevel;
class DBGrid;
class DBGridColumn;
class LangComponent;
class MenuItem;
class Panel;
class PopupMenu;
class SpeedButton;
class ToolBar;
class ViewGrid;
}  // namespace ui

class QLabel;
class TF_FiltroGlobal2;

class TF_EntryGrid5 : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_EntryGrid5")
public:
    explicit TF_EntryGrid5(QObject* owner = nullptr);
    ~TF_EntryGrid5() override;

    // ---- components ----
    ui::PopupMenu* PopupMenu1 = nullptr;
    ui::MenuItem* Novo1 = nullptr;     // "&Novo", Insert
    ui::MenuItem* Altera1 = nullptr;   // "&Altera", Alt+Enter
    ui::MenuItem* Exclui1 = nullptr;   // "&Exclui", Ctrl+Delete
    ui::MenuItem* N1 = nullptr;        // separator
    ui::MenuItem* Filtro1 = nullptr;   // "&Filtro", Ctrl+F
    ui::MenuItem* Imprime1 = nullptr;  // "&Imprime", Ctrl+P
    ui::MenuItem* Exporta1 = nullptr;  // "E&xporta", Ctrl+E: the list to a spreadsheet file
    ui::MenuItem* N2 = nullptr;        // separator
    ui::MenuItem* Sair1 = nullptr;     // "&Sair", Alt+F4

    db::Query* MainTable = nullptr;  // on "Data_Base", cached updates, UPD_MainTable
    db::DataSource* DS_MainTable = nullptr;
    db::UpdateSQL UPD_MainTable;  // statements supplied by the subclass
    // The last applied filter criteria: CONECTOR(2), CAMPO(30), OPERADOR(15),
    // VALOR1(40), VALOR2(40); a cached row set over DUAL, never applied.
    db::Query* Q_Criterio_Filtro2 = nullptr;
    db::UpdateSQL Upd_Criterio;

    ui::Panel* Template_Panel1 = nullptr;  // top, 41 high: holds the toolbar
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::Panel* Template_Separator1 = nullptr;  // 5 wide, before B_Novo
    ui::SpeedButton* B_Novo = nullptr;         // no handler in the base
    ui::SpeedButton* B_Altera = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::Panel* Template_Separator2 = nullptr;  // 8 wide
    ui::SpeedButton* B_Localiza = nullptr;
    ui::SpeedButton* B_Pesquisa_Principal = nullptr;  // hidden, no handler
    ui::SpeedButton* B_Filtro = nullptr;
    ui::SpeedButton* B_Print = nullptr;        // "&Imprime"
    ui::Panel* Template_Separator3 = nullptr;  // 8 wide
    ui::SpeedButton* B_Sair = nullptr;

    // The status line at the window's foot: whether a filter is applied and
    // which, and the button that removes it ("&Remove Filtro"), enabled
    // while one is.
    ui::Panel* Panel_Filtro = nullptr;
    QLabel* Label_Filtro = nullptr;
    ui::SpeedButton* B_LimpaFiltro = nullptr;

    // Texts in Portuguese, Spanish and English; string IDS_0 is the prefix
    // of the listing's title. Linked to the data module's dispatcher.
    ui::LangComponent* siLang_F_EntryGrid5 = nullptr;

    // ---- fields ----
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;  // only while B_FiltroClick runs
    bool NO_Insert = false;                       // the user lacks the right; read by FormShow
    bool NO_Update = false;
    bool NO_Delete = false;
    QPointer<ui::DBGrid> Grid;            // grid to print, set by a subclass
    QPointer<ui::ViewGrid> cxGridTV;      // alternative grid to print
    QPointer<ui::ViewGrid> cxGridBandTV;  // alternative (banded) grid to print

    // ---- handlers and methods ----
    virtual void Novo1Click(QObject* Sender);  // each menu entry clicks its button
    virtual void Altera1Click(QObject* Sender);
    virtual void Exclui1Click(QObject* Sender);
    virtual void Filtro1Click(QObject* Sender);
    virtual void Imprime1Click(QObject* Sender);
    // Writes the list's grid as shown to a file the user picks (framework/GridExport.h).
    virtual void Exporta1Click(QObject* Sender);
    virtual void Sair1Click(QObject* Sender);

    virtual void B_SairClick(QObject* Sender);    // closes the window
    virtual void B_AlteraClick(QObject* Sender);  // nothing in the base
    virtual void B_ExcluiClick(QObject* Sender);  // nothing in the base
    virtual void B_LocalizaClick(
        QObject* Sender);  // takes the focus away (pending text to its field)
    virtual void B_FiltroClick(QObject* Sender);  // the filter dialog over the stored criteria
    virtual void B_PrintClick(QObject* Sender);   // PrintListing() when a grid to print is set
    // Removes the applied filter: the list as before any criterion, its sort
    // order kept, and no stored criteria.
    virtual void B_LimpaFiltroClick(QObject* Sender);

    virtual void MainTableAfterOpen(db::Query& DataSet);  // each runs Ativa_Desativa_Botoes
    virtual void MainTableAfterPost(db::Query& DataSet);
    virtual void MainTableAfterDelete(db::Query& DataSet);

    // Enables the buttons and their menu entries by the rights and by
    // whether MainTable has rows; hidden buttons keep their state.
    virtual void Ativa_Desativa_Botoes();

    // Title click of a data grid: sorts its query ascending by the column.
    void CliqueTitulo(const ui::DBGridColumn& Column);
    // Header click of a grid-suite view: sorts by the pressed column of
    // pGrid, the opposite way of its current order (ascending when unsorted),
    // and shows that order on the column. Column is not consulted; outside a
    // header click (no pressed column) nothing happens.
    void CliqueTituloCxGrid(ui::ViewGrid* pGrid, int Column);

    // Title of the printed listing: IDS_0 in the active language, then the caption.
    QString ListingTitle() const;

    // The grid "E&xporta" writes: Grid, cxGridTV or cxGridBandTV, the first
    // one set, else the window's first grid on DS_MainTable; nullptr when none.
    QWidget* ExportedGrid() const;

    // The fields the filter offers: the columns of ExportedGrid() by their
    // titles, in the grid's order; without a grid, none (the dialog then
    // offers every field by its name).
    QList<filter::OfferedField> FilterFields() const;
    // Shows on the status line the stored criteria (the applied filter), or
    // that there is none.
    void ShowFilterState();

protected:
    void FormCreate(QObject* Sender) override;
    void FormShow(QObject* Sender) override;
    void FormClose(QObject* Sender, CloseAction& Action) override;
    void FormDestroy(QObject* Sender) override;
    void FormKeyPress(QObject* Sender, QChar& Key) override;  // Enter rule of the list base

    // Shows the listing (TF_Listagem5) of Grid, cxGridTV or cxGridBandTV, the
    // first one set, titled ListingTitle(), in the preview window.
    virtual void PrintListing();

    void showEvent(QShowEvent* e) override;

private:
    void buildMenu();
    void buildToolBar();
    void buildQueries();
    void buildTranslations();
    void buildFilterState();
    QString filterPrefix_, noFilter_;  // the status line's words in the active language
    void readRights();
    bool placed_ = false;
};
