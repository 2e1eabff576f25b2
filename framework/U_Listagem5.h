#pragma once
// TF_Listagem5: the listing of a grid. CriaRelatorio builds one bold title
// in the column header and one data field in the detail band per grid
// column, left to right; a listing wider than a portrait page turns the page
// to landscape (once), and a column that fits on neither is left out, a later
// narrower one may still fit. Lives for one print: created, filled, titled
// (QRLabel1), previewed and freed by its caller.

#include "framework/U_Relatorio_Default5.h"

#include <memory>
#include <vector>

namespace db {
class Query;
}
namespace report {
class DataPipeline;
}
namespace ui {
class DBGrid;
class ViewGrid;
}  // namespace ui

class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    enum class ViewKind { Table, Banded };

    TF_Listagem5();
    ~TF_Listagem5() override;

    report::Band* ColumnHeaderBand1 = nullptr;  // 20, silver
    report::Band* DetailBand1 = nullptr;        // 17, white
    report::Item* QRShape1 = nullptr;           // footer line along the band's top edge

    // A data grid: every column; numeric fields right-aligned.
    void CriaRelatorio(ui::DBGrid* Grid);
    // A grid-suite view: a table view prints every column, hidden ones too; a
    // banded view only its visible columns. Numeric, text and date fields
    // right-aligned.
    void CriaRelatorio(ui::ViewGrid* cxGridTV, ViewKind kind = ViewKind::Table);

    bool Landscape() const { return QuickRep.Page.Landscape; }

private:
    struct Column {
        QString caption;
        QString fieldName;
        double widthPx;
        bool rightAligned;
    };
    void build(db::Query* dataSet, const std::vector<Column>& columns);
    void addColumn(const Column& column);
    void turnToLandscape();
    std::unique_ptr<report::DataPipeline> pipeline_;
};
