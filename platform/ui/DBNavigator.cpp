/*
 * Builds a row of tool buttons from a table and ties each to an action on the source's query. A
 * click goes to BtnClick, which runs act and then OnClick under one guard and afterwards works out
 * the enabled states again; the source's signals do the same. act does not consult ButtonEnabled,
 * so a call from code depends only on the checks act makes itself.
 */
#include "platform/ui/DBNavigator.h"

#include "platform/db/Query.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageDlg.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <stdexcept>

namespace ui {

namespace {
struct ButtonDef {
    NavigateBtn button;
    const char* glyph;
    const char* hint;
};
// The order here is the order of the buttons from left to right.
const ButtonDef kButtons[] = {
    {nbFirst, "|<", "Primeiro"}, {nbPrior, "<", "Anterior"},
    {nbNext, ">", "Próximo"},    {nbLast, ">|", "Último"},
    {nbInsert, "+", "Inserir"},  {nbDelete, "-", "Excluir"},
    {nbEdit, "^", "Editar"},     {nbPost, "\u2713", "Gravar"},
    {nbCancel, "x", "Cancelar"}, {nbRefresh, "\u21bb", "Atualizar"},
};
}  // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (const ButtonDef& def : kButtons) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf8(def.glyph));
        b->setToolTip(QString::fromUtf8(def.hint));
        // A click leaves the focus in the control being edited, so its focus-out hand-over does
        // not run; act has to collect the typed text itself.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(24, 24);
        const NavigateBtn which = def.button;
        connect(b, &QToolButton::clicked, this, [this, which](bool) { BtnClick(which); });
        row->addWidget(b);
        buttons_[which] = b;
    }
    row->addStretch(1);
    SetVisibleButtons(nbAll);
}

void DBNavigator::SetDataSource(db::DataSource* source) {
    // Otherwise the former source would go on triggering updates.
    for (auto& c : conn_) disconnect(c);
    source_ = source;
    if (source) {
        conn_[0] =
            connect(source, &db::DataSource::dataSetChanged, this, &DBNavigator::updateButtons);
        conn_[1] =
            connect(source, &db::DataSource::stateChanged, this, &DBNavigator::updateButtons);
        conn_[2] =
            connect(source, &db::DataSource::recordChanged, this, &DBNavigator::updateButtons);
    }
    updateButtons();
}

void DBNavigator::SetVisibleButtons(NavigateButtons buttons) {
    visible_ = buttons;
    // A button shows when its bit is in the mask: nbFirst | nbLast is 1 + 8 = 9 and hides the
    // other eight.
    for (auto& [which, b] : buttons_) b->setVisible(buttons & which);
}

QToolButton* DBNavigator::Button(NavigateBtn button) const {
    const auto it = buttons_.find(button);
    return it == buttons_.end() ? nullptr : it->second;
}

bool DBNavigator::ButtonEnabled(NavigateBtn button) const {
    db::Query* q = source_ ? source_->DataSet() : nullptr;
    if (!q || !q->Active()) return false;
    const bool editing =
        q->State() == db::DataSetState::Edit || q->State() == db::DataSetState::Insert;
    const bool canModify = !q->ReadOnly;
    switch (button) {
        case nbFirst:
        case nbPrior:
            // Row numbers start at 1. On row 5 of 5, First and Prior are enabled while Next and
            // Last are not; on row 1 of 5 it is the reverse.
            return !q->IsEmpty() && q->RecNo() > 1;
        case nbNext:
        case nbLast:
            return !q->IsEmpty() && q->RecNo() < q->RecordCount();
        case nbInsert:
            // Stays enabled during an edit, because act settles the pending row before inserting.
            return canModify;
        case nbDelete:
            return canModify && !q->IsEmpty();
        case nbEdit:
            return canModify && !editing && !q->IsEmpty();
        case nbPost:
        case nbCancel:
            return editing;
        case nbRefresh:
            return !editing;
    }
    return false;
}

void DBNavigator::updateButtons() {
    for (auto& [which, b] : buttons_) b->setEnabled(ButtonEnabled(which));
}

void DBNavigator::BtnClick(NavigateBtn button) {
    // OnClick also runs when act returns early, as after a declined deletion, but an exception
    // from act skips it.
    guard(this, [&] {
        act(button);
        if (OnClick) OnClick(this, button);
    });
    updateButtons();
}

void DBNavigator::act(NavigateBtn button) {
    db::Query* q = source_ ? source_->DataSet() : nullptr;
    if (!q || !q->Active()) return;
    switch (button) {
        case nbFirst:
            // A changed row is posted and an unchanged one cancelled before the query moves.
            CheckBrowseMode(q);
            q->First();
            break;
        case nbPrior:
            CheckBrowseMode(q);
            q->Prior();
            break;
        case nbNext:
            CheckBrowseMode(q);
            q->Next();
            break;
        case nbLast:
            CheckBrowseMode(q);
            q->Last();
            break;
        case nbInsert:
            CheckBrowseMode(q);
            q->Insert();
            break;
        case nbDelete:
            if (q->IsEmpty()) return;
            if (ConfirmDelete &&
                MessageDlg(QStringLiteral("Excluir registro?"), mtConfirmation, mbOKCancel) != mrOk)
                return;
            q->Delete();
            break;
        case nbEdit:
            q->Edit();
            break;
        case nbPost:
            // Text still held in the linked controls must reach the fields first, or the post
            // would miss what was typed last.
            UpdateRecord(q);
            q->Post();
            break;
        case nbCancel:
            q->Cancel();
            break;
        case nbRefresh:
            // Reads the rows again from the database, keeping the position.
            {
                // Tested before Close, so the exception leaves the query open on its row.
                if (q->UpdatesPending())
                    throw std::runtime_error(
                        "Há alterações pendentes: grave ou cancele antes de atualizar.");
                const int recNo = q->RecNo();
                q->Close();
                q->Open();
                // The position is restored by number, not by key: after row 7, the seventh of the
                // newly read rows becomes current.
                if (recNo > 1) q->SetRecNo(recNo);
            }
            break;
    }
}

}  // namespace ui
