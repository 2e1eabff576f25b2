/*
 * Edits filter criteria as rows of an in-memory table and turns the confirmed rows into condition
 * lines for a list's query. The constructor builds the criteria table first, then the controls
 * bound to it. Filtro then fills the field box, saves the query's parameter values and shows the
 * dialog; after a confirmation, apply composes the lines, tries them on QryTeste and reopens the
 * caller's query. ParametersValues and CampoDefault carry state between these steps, so Filtro
 * sets both before the dialog appears.
 */
#include "framework/C_FiltroGlobal2.h"

#include "host/ModuleQuery.h"

#include "framework/FilterCriteria.h"
#include "framework/FormSupport.h"
#include "platform/db/DataSource.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBNavigator.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TextColour.h"

#include <QLabel>
#include <algorithm>
#include <utility>

namespace {

// Both words are compared with the text of DBComboBox2, so they must stay equal to the entries
// filter::operatorWords() supplies, or the rules for the value boxes stop matching.
const QString kNulo = QStringLiteral("NULO");
const QString kEntre = QStringLiteral("ENTRE");

// Positions of the criteria columns in Q_Criterio.
enum CriterioColumn { cConector, cCampo, cOperador, cValor1, cValor2 };

void navyBold(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
    ui::SetTextColour(w, QColor(0, 0, 128));
}

// Returns the pointer with its own type, so a component can be created, named and assigned in one
// expression.
template <class T>
T* named(T* object, const QString& name) {
    object->setObjectName(name);
    return object;
}

// Clears the saved parameter values on every way out of Filtro.
struct ParametersReset {
    // A reference, not a copy: Filtro creates the guard before it fills the list, and the values
    // assigned later are the ones to clear.
    QVariantList& values;
    ~ParametersReset() { values.clear(); }
};

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QObject* owner) : ui::Form(owner) {
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    SetCaption(QStringLiteral("Filtro"));
    // Must come before buildWindow, which hands DS_Criterio to the navigator, the grid and the
    // boxes; in the other order they would get a null pointer.
    buildCriteriaTable();
    buildWindow();
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::buildCriteriaTable() {
    // Widths come from the padded blanks; "where 1 = 0" opens it empty. The
    // update statements are comments: the rows can be changed in the cache
    // and nothing ever reaches the server.
    Q_Criterio = host::moduleQuery(this, QStringLiteral("Q_Criterio"), filter::criteriaTableSql());
    Upd_Criterio.ModifySQL = {QStringLiteral("/* inserido para permitir alterar */")};
    Upd_Criterio.InsertSQL = {QStringLiteral("/* inserido para permitir inserir */")};
    Upd_Criterio.DeleteSQL = {QStringLiteral("/* inserido para permitir excluir */")};
    Q_Criterio->CachedUpdates = true;
    Q_Criterio->UpdateObject = &Upd_Criterio;
    Q_Criterio->AfterInsert = [this](db::Query& q) { Q_CriterioAfterInsert(q); };
    DS_Criterio = named(new db::DataSource(Q_Criterio, this), QStringLiteral("DS_Criterio"));

    // Created without a statement; tryStatement gives it one at each trial.
    QryTeste = host::moduleQuery(this, QStringLiteral("QryTeste"));
}

void TF_FiltroGlobal2::buildWindow() {
    setFixedSize(602, 309);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);

    const ui::ToolBarStrip strip = ui::ToolBarStrip::Build(this);
    Panel_ToolBar = strip.Panel_ToolBar;
    Panel_TopToolBar = strip.Panel_TopToolBar;
    ToolBar1 = strip.ToolBar1;
    Bevel_Panel = strip.Bevel_Panel;
    B_OK = framework::addToolButton(ToolBar1, "B_OK", "&OK", "");
    B_OK->OnClick = [this](QObject* s) { B_OK1Click(s); };
    B_Cancela = framework::addToolButton(ToolBar1, "B_Cancela", "&Cancela", "");
    B_Cancela->OnClick = [this](QObject* s) { B_Cancela1Click(s); };

    Label1 =
        named(new QLabel(QStringLiteral("Critério de Seleção"), this), QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->setGeometry(8, 44, 200, 16);
    Label2 = named(new QLabel(QStringLiteral("Campo"), this), QStringLiteral("Label2"));
    Label2->setGeometry(62, 62, 80, 14);
    Label3 = named(new QLabel(QStringLiteral("Operador"), this), QStringLiteral("Label3"));
    Label3->setGeometry(256, 62, 80, 14);
    Label4 = named(new QLabel(QStringLiteral("Valor"), this), QStringLiteral("Label4"));
    Label4->setGeometry(370, 62, 80, 14);

    DBNavigator1 = named(new ui::DBNavigator(this), QStringLiteral("DBNavigator1"));
    DBNavigator1->SetDataSource(DS_Criterio);
    DBNavigator1->SetVisibleButtons(ui::nbInsert | ui::nbDelete);
    DBNavigator1->ConfirmDelete = false;
    DBNavigator1->setGeometry(540, 44, 54, 24);

    DBCtrlGrid1 = named(new ui::DBCtrlGrid(this), QStringLiteral("DBCtrlGrid1"));
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    DBCtrlGrid1->SetRowCount(8);
    DBCtrlGrid1->SetPanelHeight(29);
    // Eight rows of 29 make 232, so the grid ends at 76 + 232 = 308, just inside the fixed window
    // height of 309. A change to the row count or the row height has to keep that sum.
    DBCtrlGrid1->setGeometry(4, 76, 594, 8 * 29);
    QWidget* row = DBCtrlGrid1->Panel();

    // The boxes are children of the grid's row panel, so their coordinates count from the row, not
    // from the window. The widths given here are starting values; layoutCriteriaRow repeats 50,
    // 190 and 110 as its minimums, so change both together.
    auto combo = [&](const QString& name, const QString& field, const QRect& at) {
        auto* box = named(new ui::DBComboBox(row), name);
        box->SetStyle(ui::ComboStyle::DropDownList);
        box->SetDataSource(DS_Criterio);
        box->SetDataField(field);
        box->setGeometry(at);
        navyBold(box);
        return box;
    };
    DBComboBox3 = combo(QStringLiteral("DBComboBox3"), QStringLiteral("CONECTOR"), {4, 4, 50, 21});
    DBComboBox3->SetItems({QStringLiteral("E"), QStringLiteral("OU")});
    DBComboBox1 = combo(QStringLiteral("DBComboBox1"), QStringLiteral("CAMPO"), {58, 4, 190, 21});
    DBComboBox2 =
        combo(QStringLiteral("DBComboBox2"), QStringLiteral("OPERADOR"), {252, 4, 110, 21});
    DBComboBox2->SetSorted(true);
    DBComboBox2->SetItems(filter::operatorWords());
    DBComboBox2->OnChange = [this](QObject* s) { DBComboBox2Change(s); };

    auto edit = [&](const QString& name, const QString& field, const QRect& at) {
        auto* box = named(new ui::DBEdit(row), name);
        box->SetDataSource(DS_Criterio);
        box->SetDataField(field);
        box->setGeometry(at);
        navyBold(box);
        return box;
    };
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("VALOR1"), {366, 4, 108, 21});
    // The table's columns are expressions: their width has to be given here.
    DBEdit1->SetMaxLength(filter::kValorWidth);
    DBEdit1->OnClick = [this](QObject* s) { DBEdit1Click(s); };
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("VALOR2"), {478, 4, 108, 21});
    DBEdit2->SetMaxLength(filter::kValorWidth);
    DBEdit2->OnClick = [this](QObject* s) { DBEdit2Click(s); };
    DBEdit2->OnDblClick = [this](QObject* s) { DBEdit2Click(s); };
    // Entering the box applies the rule too, so its read-only state follows the operator even when
    // the focus arrives without a click.
    DBEdit2->OnEnter = [this](QObject* s) { DBEdit2Click(s); };
    layoutCriteriaRow();
}

void TF_FiltroGlobal2::layoutCriteriaRow() {
    // Each box as wide as its longest entry needs in its bold font (the field
    // names come with the list's query), never narrower than designed; the
    // field box gives way only to keep the values usable. The two value boxes
    // share the rest of the row, and the headings stay over their boxes.
    constexpr int kGap = 4, kTop = 4, kHeight = 21, kRightMargin = 8, kMinValueWidth = 80;
    const auto needed = [](ui::DBComboBox* box, int designed) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        return std::max(designed, box->sizeHint().width());
    };
    const int rowWidth = DBCtrlGrid1->width();
    const int conector = needed(DBComboBox3, 50);
    const int operador = needed(DBComboBox2, 110);
    // The five gaps are the ones before each box. With a row of 594 and the designed widths, 594 -
    // 8 - 20 - 50 - 110 - 160 leaves room for 246; the field box takes 190 and each value box (594
    // - 8 - 20 - 50 - 110 - 190) / 2 = 108. If the field box needs 300 it is held at 246, and the
    // value boxes get 80 each.
    const int roomForCampo =
        rowWidth - kRightMargin - 5 * kGap - conector - operador - 2 * kMinValueWidth;
    const int campo = std::min(needed(DBComboBox1, 190), roomForCampo);
    const int valor = (rowWidth - kRightMargin - 5 * kGap - conector - operador - campo) / 2;

    int x = kGap;
    // The order is the left-to-right order on screen, because x accumulates from one box to the
    // next.
    for (const auto& [box, width] : {std::pair<QWidget*, int>{DBComboBox3, conector},
                                     {DBComboBox1, campo},
                                     {DBComboBox2, operador},
                                     {DBEdit1, valor},
                                     {DBEdit2, valor}}) {
        box->setGeometry(x, kTop, width, kHeight);
        x += width + kGap;
    }
    const int left = DBCtrlGrid1->x();
    // The headings belong to the window and the boxes to the row, hence the added offset of the
    // grid: 4 + 58 = 62 for the field heading in the designed layout.
    Label2->move(left + DBComboBox1->x(), Label2->y());
    Label3->move(left + DBComboBox2->x(), Label3->y());
    Label4->move(left + DBEdit1->x(), Label4->y());
    DBCtrlGrid1->update();
}

// ---- handlers ----

void TF_FiltroGlobal2::B_OK1Click(QObject*) {
    SetModalResult(ui::mrOk);
}

void TF_FiltroGlobal2::B_Cancela1Click(QObject*) {
    SetModalResult(ui::mrCancel);
}

void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::Query& DataSet) {
    DataSet.Fields(cConector).SetAsString(QStringLiteral("E"));
    DataSet.Fields(cOperador).SetAsString(QStringLiteral("IGUAL"));
    // The default is the field's name, as the criterion stores it, not its title. It is given only
    // while the field box has nothing selected.
    if (DBComboBox1->ItemIndex() < 0) DataSet.Fields(cCampo).SetAsString(CampoDefault);
}

// Empties the boxes the new operator has no use for, so that no earlier value stays in them: NULO
// clears both, ENTRE neither, and another operator such as IGUAL just the second.
void TF_FiltroGlobal2::DBComboBox2Change(QObject*) {
    const QString op = DBComboBox2->Text();
    if (op == kNulo) DBEdit1->SetText(QString());
    if (op != kEntre) DBEdit2->SetText(QString());
}

void TF_FiltroGlobal2::setValueBox(ui::DBEdit* box, bool editable) {
    box->SetReadOnly(!editable);
    box->setCursor(ui::cursorShape(editable ? ui::crIBeam : ui::crNo));
}

// One set of boxes serves all the rows, so whether a box may be edited is worked out when it is
// used, from the operator then shown.
void TF_FiltroGlobal2::DBEdit1Click(QObject*) {
    setValueBox(DBEdit1, DBComboBox2->Text() != kNulo);
}

void TF_FiltroGlobal2::DBEdit2Click(QObject*) {
    setValueBox(DBEdit2, DBComboBox2->Text() == kEntre);
}

// ---- filtering ----

void TF_FiltroGlobal2::Filtro(db::Query* MTable) {
    ParametersReset reset{ParametersValues};
    // The clerk picks a field by the title the list shows it under; the
    // criterion keeps the field's name.
    QStringList names, titles;
    if (Campos.isEmpty())
        for (const filter::FieldInfo& f : filter::fieldsOf(*MTable)) names << f.name;
    for (const filter::OfferedField& f : Campos) {
        names << f.name;
        titles << f.title;
    }
    // Titles and names run in parallel, position by position; both loops above must keep them the
    // same length and order.
    DBComboBox1->SetItems(Campos.isEmpty() ? names : titles, names);
    // Repeated here because the field entries, and so the width they need, are known only now.
    layoutCriteriaRow();
    CampoDefault = names.isEmpty() ? QString() : names.first();
    ParametersValues = filter::parameterValues(*MTable);

    // An already open table is left as it is, since the caller may have filled it with the
    // criteria to show.
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    // Cleared before the dialog opens, so a cancel, a refused statement or an exception leaves it
    // false even if an earlier call had set it.
    OK = false;
    if (ShowModal() != ui::mrOk) return;
    apply(*MTable);
}

void TF_FiltroGlobal2::apply(db::Query& MTable) {
    // Text still held by a control belongs to its row; then the row is posted.
    ui::CheckBrowseMode(Q_Criterio);
    const QList<filter::Criterion> criteria = filter::criteriaOf(*Q_Criterio);

    const filter::MarkedStatement cut = filter::cutAtMarkers(MTable.SQL());
    filter::Composition composed;
    try {
        composed = filter::composeWhere(criteria, filter::fieldsOf(MTable));
    } catch (const filter::InvalidDate&) {
        ui::MessageDlg(filter::dateErrorMessage(), ui::mtError, ui::mbOK);
        // A bad date leaves Filtro by an exception, whereas unusable criteria, further down, end
        // in a normal return with OK still false.
        throw db::Abort();
    }
    const QStringList statement = cut.head + composed.lines;
    QStringList test = statement;
    // Without criteria no condition line has opened a WHERE, so the test must bring its own;
    // otherwise it continues the existing one with AND. The tail of the statement is joined only
    // for the reopening.
    test << (criteria.isEmpty() ? QStringLiteral("WHERE 1 = 0") : QStringLiteral("AND 1 = 0"));
    // The order matters: an invalid composition is refused before anything is sent to the test
    // query.
    if (!composed.valid() || !tryStatement(MTable, test)) {
        ui::MessageDlg(filter::criteriaErrorMessage(), ui::mtError, ui::mbOK);
        return;
    }

    // The first change to the list's query; every refusal above leaves its statement as it was. OK
    // follows the reopening, so an exception there does not report success.
    filter::reopenWith(MTable, statement + cut.tail, ParametersValues);
    OK = true;
}

bool TF_FiltroGlobal2::tryStatement(db::Query& MTable, const QStringList& lines) {
    QryTeste->Close();
    QryTeste->SetSQL(lines);
    // Bounded by both counts: with three parameters in the statement and two saved values, just
    // the first two are set.
    const int n = std::min(QryTeste->ParamCount(), int(ParametersValues.size()));
    for (int i = 0; i < n; ++i) {
        if (i < MTable.ParamCount()) QryTeste->Params(i).SetDataType(MTable.Params(i).DataType());
        QryTeste->Params(i).SetValue(ParametersValues.at(i));
    }
    try {
        QryTeste->Open();
    } catch (...) {
        // The server's refusal only means the criteria are not usable.
    }
    // Read before Close, which would end the active state this result depends on.
    const bool opened = QryTeste->Active();
    QryTeste->Close();
    return opened;
}
