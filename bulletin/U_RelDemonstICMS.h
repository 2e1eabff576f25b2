#pragma once
// TF_RelDemonstICMS ("Manutenção Demonstrativo de Crédito do ICMS", 676 x
// 424): corrects, adds and deletes the ICMS credit statement lines
// (KORVA_PEC.REL_DEMONSTRATIVO_ICMS) of the list's current bulletin. A new
// line gets its key from SQ_REL_DEMONSTRATIVO_ICMS; every column is required,
// each with its own message. The pattern is LineMaintenanceWindow's.
//
// The document text DOCUMENTO_ICMS may be longer than a grid cell holds: the
// grid shows its first 255 characters (NUMERO_GRID), and typing another
// number there replaces the whole text; a double click on "Número" opens the
// document dialog (TF_DocumentoICMS) on the whole text.

#include "bulletin/LineMaintenanceWindow.h"
#include "platform/db/UpdateSQL.h"

class TF_RelDemonstICMS : public LineMaintenanceWindow {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_RelDemonstICMS")
public:
    explicit TF_RelDemonstICMS(QObject* owner = nullptr);

    QLabel* Label1 = nullptr;               // "Duplo Clique no Número para alterar"
    db::Query* Q_RelDemonstICMS = nullptr;  // the bulletin's lines, cached updates
    db::DataSource* DS_RelDemonstICMS = nullptr;
    db::UpdateSQL Upd_RelDemonstICMS;

    void Q_RelDemonstICMSAfterOpen(db::Query& DataSet);    // display formats
    void Q_RelDemonstICMSAfterInsert(db::Query& DataSet);  // key, bulletin
    void Q_RelDemonstICMSBeforePost(db::Query& DataSet);   // the checks
    void Q_RelDemonstICMSAfterPost(db::Query& DataSet);    // written at once
    void DBGrid1DblClick(QObject* Sender);                 // the document dialog from "Número"

private:
    // Keeps the document text and the grid's "Número" in step.
    void followDocument(db::Field* field);
};

// The window while it is open.
extern TF_RelDemonstICMS* F_RelDemonstICMS;
