/*
 * Shows a statement that the caller has already put into Query, optionally filtered through its
 * WordSearch parameter. Open hands over to pick, and FormShow resets the panel, fills the
 * parameter and opens the query. A search only changes the parameter's value and reopens, whereas
 * a title click rewrites the SQL and must carry the parameters over. The values of the picked row
 * outlive the query in Results, where GetResults finds them.
 */
#include "framework/C_PesquisaGlobal.h"

#include "framework/FilterCriteria.h"
#include "framework/LookupSearch.h"
#include "platform/db/Param.h"
#include "platform/db/Query.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <vector>

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {
// The caller's statement must have a parameter of this name whenever the flag WordSearch is true,
// because setSearchPattern looks it up.
const QString kWordSearch = QStringLiteral("WordSearch");
}  // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QObject* owner)
    : TCF_Pesquisa(owner, QStringLiteral("&Pesquisar")) {
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    resize(426, 336);
    centredOnScreen_ = true;
}

void TF_PesquisaGlobal::BuildComponents() {
    TCF_Pesquisa::BuildComponents();
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioConteudo = new QRadioButton(QStringLiteral("Conteúdo"), Panel1);
    RadioConteudo->setObjectName(QStringLiteral("RadioConteudo"));
    RadioConteudo->setToolTip(
        QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioConteudo->setChecked(true);
    RadioIniciado = new QRadioButton(QStringLiteral("Iniciado por"), Panel1);
    RadioIniciado->setObjectName(QStringLiteral("RadioIniciado"));
    RadioIniciado->setToolTip(
        QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioFinalizado = new QRadioButton(QStringLiteral("Finalizado por"), Panel1);
    RadioFinalizado->setObjectName(QStringLiteral("RadioFinalizado"));
    RadioFinalizado->setToolTip(
        QStringLiteral("Considera o final do campo para executar a pesquisa"));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    B_Pesquisa = new ui::SpeedButton(QStringLiteral("B_Pesquisa"), QStringLiteral("&Pesquisar"),
                                     QString(), Panel1);
    B_Pesquisa->setFixedSize(75, 22);
    B_Pesquisa->OnClick = [this](QObject* s) { B_PesquisaClick(s); };

    auto* rows = new QVBoxLayout(Panel1);
    rows->setContentsMargins(8, 4, 8, 4);
    rows->setSpacing(4);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Label1);
    modes->addWidget(RadioConteudo);
    modes->addWidget(RadioIniciado);
    modes->addWidget(RadioFinalizado);
    modes->addStretch(1);
    rows->addLayout(modes);
    auto* search = new QHBoxLayout;
    search->addWidget(Word_Search, 1);
    search->addWidget(B_Pesquisa);
    rows->addLayout(search);
    Panel1->setFixedHeight(Panel1->sizeHint().height());
    ui::setAlign(Panel1, ui::Align::Top);
    ui::setAlign(DBGrid1, ui::Align::Client);

    // The area is the whole panel, so Enter also searches while the focus is on one of the mode
    // buttons.
    Pesquisar2 =
        addSearchAreaEntry(Panel1, QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                           [this](QObject* s) { Pesquisar2Click(s); });
}

db::Value TF_PesquisaGlobal::Open() {
    QVariantList picked;
    const db::Value value = pick(ResultField, &picked);
    // Cancel keeps the results of the previous pick.
    if (!picked.isEmpty()) Results = picked;
    return value;
}

db::Value TF_PesquisaGlobal::GetResults(int index) const {
    // With three columns kept, 1 to 3 are valid while 0 and 4 throw. Before the first successful
    // pick the list is empty and any index throws.
    if (index < 1 || index > int(Results.size()))
        throw db::Error(QStringLiteral("Não há o resultado %1 da pesquisa.").arg(index));
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::FormShow(QObject*) {
    Pesquisar1->SetEnabled(WordSearch);
    // The text starts empty at each showing, but the mode buttons stay as they were. The first
    // pattern is therefore %% for "Conteúdo" and % for the other two modes.
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The parameter must have its value before the query opens below.
        setSearchPattern();
    }
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject*) {
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::setSearchPattern() {
    // For " Silva " the text becomes SILVA, and the modes give %SILVA%, SILVA% or %SILVA. Since
    // the pattern is upper case, the caller's statement has to compare it with upper-case data.
    const QString text = Word_Search->text().toUpper().trimmed();
    QString pattern = u'%' + text + u'%';
    if (RadioIniciado->isChecked()) pattern = text + u'%';
    if (RadioFinalizado->isChecked()) pattern = u'%' + text;
    Query->ParamByName(kWordSearch).SetAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject*) {
    setSearchPattern();
    // Closed first so that Open runs the statement again with the new pattern.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const ui::DBGridColumn& Column) {
    ui::ScreenCursor::Set(ui::crHourGlass);
    struct DefaultCursorOnExit {
        ~DefaultCursorOnExit() { ui::ScreenCursor::Set(ui::crDefault); }
    } restore;

    // Keeps the working statement so that the error path can put it back.
    const QStringList previous = Query->SQL();
    const QString text = previous.join(u'\n') + u'\n';
    struct SavedParam {
        QString name;
        db::ParamType type;
        db::Value value;
    };
    // Type and value of each parameter are saved because the statement is about to be replaced,
    // and the new one needs the same values, the search pattern among them.
    std::vector<SavedParam> params;
    for (int i = 0; i < Query->ParamCount(); ++i)
        params.push_back(
            {Query->Params(i).Name(), Query->Params(i).DataType(), Query->Params(i).Value()});
    const auto restoreParams = [&] {
        // Matched by name, not position; a parameter the current statement lacks is skipped.
        for (const SavedParam& p : params)
            if (db::Param* param = Query->FindParam(p.name)) {
                param->SetDataType(p.type);
                param->SetValue(p.value);
            }
    };

    Query->SetSQL(lookup::alternatingOrder(text, filter::quotedName(Column.FieldName())));
    restoreParams();
    try {
        Query->Close();
        Query->Open();
    } catch (const db::Abort&) {
        // An Abort passes through without a message and without bringing back the old statement.
        // This handler has to stand before the general one, which would otherwise catch it.
        throw;
    } catch (...) {
        ui::MessageDlg(QStringLiteral("Erro no filtro!"), ui::mtError, ui::mbOK);
        Query->SetSQL(previous);
        // Needed a second time, as SetSQL has replaced the statement again.
        restoreParams();
        Query->Close();
        Query->Open();
        // The user has already seen the message, so Abort takes the place of the original error.
        // If reopening the previous statement fails, that error leaves instead.
        throw db::Abort();
    }
}
