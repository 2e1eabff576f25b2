#pragma once
// TF_RelBoletimAbate ("Manutenção Boletim Abate", 624 x 378): corrects, adds
// and deletes the report lines (KORVA_PEC.REL_BOLETIM_ABATE) of the list's
// current bulletin, the lines the form-layout bulletin printout prints. The
// origin is chosen from "DE" and "FE", the species from the species names;
// a new line gets its key from SQ_REL_BOLETIM_ABATE and the bulletin's
// species group. Every column is required ("Valor não pode ser nulo!").
// A corrected head count or unit value carries the line's taxed value with
// it (printing::taxedValue), unless the clerk typed the taxed value too.
// The pattern of the window is LineMaintenanceWindow's.

#include "bulletin/LineMaintenanceWindow.h"
#include "platform/db/Types.h"
#include "platform/db/UpdateSQL.h"

class TF_RelBoletimAbate : public LineMaintenanceWindow {
    Q_OBJECT
    Q_CLASSINFO("ClassName", "TF_RelBoletimAbate")
public:
    explicit TF_RelBoletimAbate(QObject* owner = nullptr);

    db::Query* Q_RelBoletimAbate = nullptr;  // the bulletin's lines, cached updates
    db::DataSource* DS_RelBoletimAbate = nullptr;
    db::UpdateSQL Upd_RelBoletimAbate;
    db::Query* Query1 = nullptr;  // the origins "DE" and "FE"
    db::Query* Query2 = nullptr;  // the species names

    void Q_RelBoletimAbateAfterOpen(db::Query& DataSet);    // display formats
    void Q_RelBoletimAbateAfterInsert(db::Query& DataSet);  // key, bulletin, group
    void Q_RelBoletimAbateAfterEdit(db::Query& DataSet);    // the figures as the edit found them
    void Q_RelBoletimAbateBeforePost(db::Query& DataSet);   // the checks, the taxed value
    void Q_RelBoletimAbateAfterPost(db::Query& DataSet);    // written at once

protected:
    void FormCreate(QObject* Sender) override;  // the pick lists from Query1 and Query2

private:
    // The figures the taxed value follows, and the taxed value itself.
    struct Figures {
        db::Value quantity, unitValue, taxedValue;
    };
    static Figures figuresOf(db::Query& line);
    // The taxed value of a corrected line follows its heads and unit value.
    void followCorrection(db::Query& line) const;
    Figures editStart_;  // of the line being edited, as its edit began
};

// The window while it is open.
extern TF_RelBoletimAbate* F_RelBoletimAbate;
