/*
 * Builds a list window on top of TF_EntryGrid5: the inherited new button becomes the generate
 * button, a selection panel takes the top and the grid fills the rest. The grid reads through the
 * base's DS_MainTable, so the base constructor has to run first.
 */
#include "bulletin/C_BoletimAbate.h"

#include "platform/db/DataSource.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/LangComponent.h"
#include "platform/ui/Panels.h"
#include "platform/ui/SpeedButton.h"

TCF_BoletimAbate::TCF_BoletimAbate(QObject* owner) : TF_EntryGrid5(owner) {
    B_Novo->SetCaption(QStringLiteral("&Gerar"));
    B_Novo->SetHint(QStringLiteral("Gerar Boletim Abate"));
    // The base translates "&Novo"; here the button generates in every language.
    siLang_F_EntryGrid5->AddCaption(B_Novo, QStringLiteral("&Gerar"));
    siLang_F_EntryGrid5->AddHint(B_Novo, QStringLiteral("Gerar Boletim Abate"));
    // The virtual method is looked up at each click, so an override in a derived window runs
    // instead of the empty step here.
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };

    Panel_Selecao = new ui::Panel(this, QStringLiteral("Panel_Selecao"));
    Panel_Selecao->SetAlign(ui::Align::Top, 116);

    DBLookupComboBox1 = new ui::DBLookupComboBox(Panel_Selecao);
    DBLookupComboBox1->setObjectName("DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(16, 26, 420, 21);

    DorvikDateTimeEdit1 = new ui::DateEdit(Panel_Selecao);
    DorvikDateTimeEdit1->setObjectName("DorvikDateTimeEdit1");
    DorvikDateTimeEdit1->setGeometry(456, 26, 100, 21);
    DorvikDateTimeEdit2 = new ui::DateEdit(Panel_Selecao);
    DorvikDateTimeEdit2->setObjectName("DorvikDateTimeEdit2");
    DorvikDateTimeEdit2->setGeometry(566, 26, 100, 21);

    DBGrid1 = new ui::DBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->SetDataSource(DS_MainTable);
    // The grid takes whatever space the top panel leaves.
    ui::setAlign(DBGrid1, ui::Align::Client);
}

void TCF_BoletimAbate::B_NovoClick(QObject*) {}
