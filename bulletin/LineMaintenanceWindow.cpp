#include "bulletin/LineMaintenanceWindow.h"

#include "bulletin/BulletinPrintoutOfList.h"
#include "bulletin/U_BoletimAbate.h"
#include "framework/FormSupport.h"
#include "framework/GridExport.h"
#include "host/ModuleQuery.h"
#include "host/SharedHelpers.h"
#include "platform/db/DataSource.h"
#include "platform/db/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataLink.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/MessageDlg.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/UserSettings.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>

namespace {

ui::SpeedButton* stripButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new ui::SpeedButton(name, caption, caption, parent);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedSize(60, 22);
    return b;
}

}  // namespace

LineMaintenanceWindow::LineMaintenanceWindow(QObject* owner) : TF_Single_Form5(owner) {
    Panel1 = new ui::Panel(this, QStringLiteral("Panel1"));
    Panel1->SetAlign(ui::Align::Top, 26);
    Label_Situacao = new QLabel(Panel1);
    Label_Situacao->setObjectName(QStringLiteral("Label_Situacao"));
    QFont bold = Label_Situacao->font();
    bold.setBold(true);
    Label_Situacao->setFont(bold);
    B_Inserir = stripButton(QStringLiteral("B_Inserir"), QStringLiteral("Novo"), Panel1);
    B_Inserir->OnClick = [this](QObject* s) { B_InserirClick(s); };
    B_Deletar = stripButton(QStringLiteral("B_Deletar"), QStringLiteral("Excluir"), Panel1);
    B_Deletar->OnClick = [this](QObject* s) { B_DeletarClick(s); };
    auto* row = new QHBoxLayout(Panel1);
    row->setContentsMargins(6, 2, 4, 2);
    row->addWidget(Label_Situacao);
    row->addStretch(1);
    row->addWidget(B_Inserir);
    row->addWidget(B_Deletar);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setTabKeyNavigation(true);
    ui::setAlign(DBGrid1, ui::Align::Client);
    Exporta1 = framework::addExportEntry(PopupMenu3);
    PopupMenu3->insertAction(Sair1, Exporta1);  // "&Sair" stays the last entry
    Exporta1->SetEnabled(false);                // until there are lines
    Exporta1->OnClick = [this](QObject* s) { Exporta1Click(s); };
    exportTexts = framework::newWindowTranslator(this, "exportTexts");
    framework::addExportTexts(exportTexts, Exporta1);

    // The grid is entered when it becomes the window's focused control; the
    // focus coming back from another window (a message, the document
    // dialog) is no entering.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || now->window() != this) return;
        const bool entering = inGrid(now) && !inGrid(lastFocus_);
        lastFocus_ = now;
        if (entering) ui::guard(DBGrid1, [&] { DBGrid1Enter(DBGrid1); });
    });
}

void LineMaintenanceWindow::reloadAfterConcurrentChange(db::Query& q) {
    q.Reload();
    showSituation();
    throw db::ConcurrentChange(
        QStringLiteral("A linha foi alterada ou excluída por outro usuário. Os dados foram "
                       "recarregados; refaça a alteração."));
}

void LineMaintenanceWindow::addStripLabel(QLabel* label) {
    label->setParent(Panel1);
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(0, label);
}

void LineMaintenanceWindow::bindLines(const Lines& lines) {
    lines_ = lines;
    db::Query& q = *lines_.query;
    host::onModuleDatabase(q);
    q.CachedUpdates = true;
    q.UpdateObject = lines_.update;
    // The list window's rights hold here too; a refused change ends silently.
    q.BeforeInsert = [this](db::Query&) {
        if (noBulletin_ || listWindow().NO_Insert) throw db::Abort();
    };
    q.BeforeEdit = [this](db::Query&) {
        if (listWindow().NO_Update) throw db::Abort();
    };
    q.BeforeDelete = [this](db::Query&) {
        if (listWindow().NO_Delete) throw db::Abort();
    };
    DBGrid1->SetDataSource(lines_.source);
}

TF_BoletimAbate& LineMaintenanceWindow::listWindow() const {
    if (!F_BoletimAbate) throw db::Error(QStringLiteral("A janela Boletim Abate não está aberta."));
    return *F_BoletimAbate;
}

double LineMaintenanceWindow::currentBulletin() const {
    db::Query& bulletins = *listWindow().MainTable;
    if (!bulletins.Active() || bulletins.IsEmpty()) return 0;
    return bulletins.FieldByName("ID_BOLETIM_ABATE").AsFloat();
}

bool LineMaintenanceWindow::inGrid(const QWidget* w) const {
    return w && (w == DBGrid1 || DBGrid1->isAncestorOf(w));
}

// ---- showing and closing ----

void LineMaintenanceWindow::FormShow(QObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    ui::restoreColumnWidths(this);
    db::Query& q = *lines_.query;
    const double bulletin = currentBulletin();
    noBulletin_ = bulletin == 0;
    q.Close();
    q.ParamByName("ID_BOLETIM_ABATE").SetAsFloat(bulletin);
    q.Open();
    const TF_BoletimAbate& list = listWindow();
    // Filling inserts lines: not for a user without the insert right.
    if (q.IsEmpty() && !noBulletin_ && !list.NO_Insert && lines_.fill) {
        lines_.fill(bulletin::currentBulletinKey(listWindow()));
        q.Close();
        q.Open();
    }
    // The rows were read before the display formats of the opening were set.
    DBGrid1->Model()->Reload();
    DBGrid1->SetReadOnly(noBulletin_ || (list.NO_Insert && list.NO_Update));
    B_Inserir->SetEnabled(!noBulletin_ && !list.NO_Insert);
    B_Deletar->SetEnabled(!noBulletin_ && !list.NO_Delete);
    showSituation();
}

void LineMaintenanceWindow::showSituation() {
    QString text;
    if (noBulletin_)
        text = QStringLiteral("Nenhum boletim selecionado na lista.");
    else if (lines_.query->IsEmpty())
        text = listWindow().NO_Insert
                   ? QStringLiteral("Boletim sem linhas.")
                   : QStringLiteral("Boletim sem linhas: use Novo para incluir.");
    Label_Situacao->setText(text);
    Exporta1->SetEnabled(!noBulletin_ && !lines_.query->IsEmpty());
}

void LineMaintenanceWindow::Exporta1Click(QObject*) {
    // The file is named after the window and the bulletin ("... 001-2026").
    const QString bulletin =
        listWindow().MainTable->FieldByName("NUMERO_ANO").AsString().trimmed().replace(u'/', u'-');
    framework::exportSheet(this, framework::sheetOfGrid(*DBGrid1, Caption()),
                           Caption() + u' ' + bulletin);
}

void LineMaintenanceWindow::FormClose(QObject* Sender, CloseAction& Action) {
    TF_Single_Form5::FormClose(Sender, Action);
    ui::saveColumnWidths(this);
    db::Query& q = *lines_.query;
    if (!q.Active()) return;
    // A cell text the field refused keeps the window open, to be corrected.
    if (!DBGrid1->CommitEditor()) {
        Action = caNone;
        return;
    }
    // What the clerk typed into a new line is never lost silently: it is
    // posted as any line is (below); only an untouched new line is dropped.
    if (q.State() == db::DataSetState::Insert && !newLineHoldsValues(q)) q.Cancel();
    if (q.State() == db::DataSetState::Browse && !q.UpdatesPending()) return;
    try {
        ui::UpdateRecord(&q);
        q.ApplyUpdates();
        q.CommitUpdates();
    } catch (const db::ConcurrentChange&) {
        // The window stays with the lines as the database holds them now.
        Action = caNone;
        ui::guard(this, [&] { reloadAfterConcurrentChange(q); });
    } catch (const db::Abort&) {
        // A check failed and said so: the line stays to be completed.
        Action = caNone;
    } catch (...) {
        ui::handleException(this, std::current_exception());
        if (ui::MessageDlg(QStringLiteral("A alteração não foi gravada. Fechar a janela e "
                                          "descartá-la?"),
                           ui::mtConfirmation, ui::mbYesNo) == ui::mrYes) {
            q.CancelUpdates();
        } else {
            Action = caNone;
        }
    }
}

// ---- the lines ----

bool LineMaintenanceWindow::newLineHoldsValues(db::Query& q) const {
    QStringList filledIn = lines_.newLineFields;
    filledIn << lines_.keyField << QStringLiteral("ID_BOLETIM_ABATE");
    for (int i = 0; i < q.FieldCount(); ++i) {
        const db::Field& f = q.Fields(i);
        if (!f.IsNull() && !filledIn.contains(f.FieldName(), Qt::CaseInsensitive)) return true;
    }
    return false;
}

void LineMaintenanceWindow::DBGrid1Enter(QObject*) {
    db::Query& q = *lines_.query;
    if (!q.Active() || noBulletin_) return;
    if (q.State() == db::DataSetState::Browse) q.Edit();
}

void LineMaintenanceWindow::FormKeyPress(QObject* Sender, QChar& Key) {
    if (Key.unicode() == 13 && inGrid(ActiveControl())) {
        DBGrid1KeyDown(DBGrid1);
        Key = QChar();
        return;
    }
    TF_Single_Form5::FormKeyPress(Sender, Key);
}

void LineMaintenanceWindow::DBGrid1KeyDown(QObject*) {
    DBGrid1->SelectNextCell();
}

void LineMaintenanceWindow::newLineDefaults(db::Query& DataSet) {
    DataSet.FieldByName(lines_.keyField).SetAsFloat(ProximoSequencial(lines_.sequence));
    DataSet.FieldByName("ID_BOLETIM_ABATE").SetAsFloat(currentBulletin());
}

void LineMaintenanceWindow::checkLine(db::Query& DataSet) {
    for (const Check& c : lines_.checks) {
        if (DataSet.FieldByName(c.field).IsNull()) {
            ui::MessageDlg(c.message, ui::mtError, ui::mbOK);
            throw db::Abort();
        }
    }
}

void LineMaintenanceWindow::writeLines(db::Query& DataSet) {
    // Atomic: a refusal leaves the database as it was and the line in the
    // cache, on screen as typed, to be written with the next post.
    try {
        DataSet.ApplyUpdates();
    } catch (const db::ConcurrentChange&) {
        reloadAfterConcurrentChange(DataSet);
    }
    DataSet.CommitUpdates();
    showSituation();
}

void LineMaintenanceWindow::B_InserirClick(QObject*) {
    if (!DBGrid1->CommitEditor()) return;
    lines_.query->Insert();
    DBGrid1->setFocus();
}

void LineMaintenanceWindow::B_DeletarClick(QObject*) {
    db::Query& q = *lines_.query;
    if (!q.Active() || q.IsEmpty()) return;
    DBGrid1->DiscardEditor();
    q.Delete();
    try {
        q.ApplyUpdates();
    } catch (const db::ConcurrentChange&) {
        reloadAfterConcurrentChange(q);
    } catch (...) {
        // The database keeps the line: so does the window.
        q.CancelUpdates();
        throw;
    }
    q.CommitUpdates();
    showSituation();
}
