#pragma once
// Filter dialog of the list windows ("Filtro"): the user composes criteria
// (connector, field, operator, one or two values) over the rows of a list's
// main query; Filtro() rewrites the query's WHERE part at the statement
// markers, tries it on a test query and, when it opens, reopens the main
// query with it.
//
// Calling sequence of a list window: create the dialog with the window as
// owner, fill Q_Criterio (copy rows by position), call Filtro(MainTable),
// read OK, copy Q_Criterio back when OK is true, release the dialog (also when
// Filtro threw: a bad date ends it with db::Abort).
//
// Typed values never change the statement's structure: the composing of the
// condition lines lives in framework/FilterCriteria.h.

#include "framework/FilterCriteria.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/Form.h"

#include <QVariantList>

class QLabel;

namespace db {
class DataSource;
class Query;
}  // namespace db

namespace ui {
class Bevel;
class DBComboBox;
class DBCtrlGrid;
class DBEdit;
class DBNavigator;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

class TF_FiltroGlobal2 : public ui::Form {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_FiltroGlobal2")
public:
    explicit TF_FiltroGlobal2(QObject* owner);
    ~TF_FiltroGlobal2() override;

    // The dialog's only entry point: shows the dialog modally over the
    // criteria in Q_Criterio and applies them to MTable (an open query on
    // "Data_Base") when the user confirms. OK tells whether a new statement
    // was applied.
    void Filtro(db::Query* MTable);

    // ---- components ----
    ui::Panel* Panel_ToolBar = nullptr;
    ui::Panel* Panel_TopToolBar = nullptr;
    ui::ToolBar* ToolBar1 = nullptr;
    ui::Bevel* Bevel_Panel = nullptr;
    ui::SpeedButton* B_OK = nullptr;
    ui::SpeedButton* B_Cancela = nullptr;
    QLabel* Label1 = nullptr;  // "Critério de Seleção"
    QLabel* Label2 = nullptr;  // "Campo"
    QLabel* Label3 = nullptr;  // "Operador"
    QLabel* Label4 = nullptr;  // "Valor"
    ui::DBNavigator* DBNavigator1 = nullptr;
    ui::DBCtrlGrid* DBCtrlGrid1 = nullptr;
    ui::DBComboBox* DBComboBox3 = nullptr;  // CONECTOR
    ui::DBComboBox* DBComboBox1 = nullptr;  // CAMPO
    ui::DBComboBox* DBComboBox2 = nullptr;  // OPERADOR
    ui::DBEdit* DBEdit1 = nullptr;          // VALOR1
    ui::DBEdit* DBEdit2 = nullptr;          // VALOR2
    // Criteria in memory: CONECTOR(2), CAMPO(30), OPERADOR(15), VALOR1(40),
    // VALOR2(40); cached updates over DUAL, never applied.
    db::Query* Q_Criterio = nullptr;
    db::DataSource* DS_Criterio = nullptr;
    db::Query* QryTeste = nullptr;  // tries the composed statement
    db::UpdateSQL Upd_Criterio;     // three comment statements, never run

    // ---- fields ----
    QVariantList ParametersValues;  // MTable's parameter values by position
    QString CampoDefault;           // the first field offered; given to a new criterion
    // The fields the field box offers, by their titles, in this order; set
    // before Filtro. Empty: every field of MTable, by its name.
    QList<filter::OfferedField> Campos;
    bool OK = false;

    // ---- handlers ----
    void B_OK1Click(QObject* Sender);
    void B_Cancela1Click(QObject* Sender);
    void Q_CriterioAfterInsert(db::Query& DataSet);
    void DBComboBox2Change(QObject* Sender);
    void DBEdit1Click(QObject* Sender);
    void DBEdit2Click(QObject* Sender);

private:
    void buildWindow();
    void buildCriteriaTable();
    // Steps after the user confirmed: composes, tests and applies.
    void apply(db::Query& MTable);
    // Opens the composed statement on QryTeste with the saved parameters;
    // true when it opened. Nothing of a failure passes on.
    bool tryStatement(db::Query& MTable, const QStringList& lines);
    void setValueBox(ui::DBEdit* box, bool editable);
    // Sizes the boxes of a criterion row to their entries (see the .cpp).
    void layoutCriteriaRow();
};
