#pragma once
// The definition of a banded report: paper, bands and the printables on them.
// A report is laid out by report::layout (Layout.h) into pages of drawing
// operations; it is never drawn directly.
//
// Units: millimetres throughout, positions relative to the band's top left
// corner (the band starts at the left margin). Designs measured in layout
// pixels at 96 dots per inch convert with px().
//
// Ownership: a report owns its bands, a band its items, a subreport item its
// child report. Pipelines are not owned: the caller keeps them alive while
// the report is laid out.

#include "platform/report/ReportExport.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace report {

class DataPipeline;
class Report;

// Millimetres of a length given in layout pixels at 96 dots per inch.
constexpr double px(double pixels) {
    return pixels * 25.4 / 96.0;
}

struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;
};

enum class ItemKind {
    Label,        // fixed text
    DBText,       // a field of the pipeline, through its display mask
    Memo,         // text of its own or of a field; wraps at words and can stretch the band
    Variable,     // a value computed when its band prints (OnCalc) or set by a band event
    SystemValue,  // date and time of issue, page number, page count
    Shape,        // rectangle, rounded rectangle or line
    Image,
    CheckBox,   // a square with an X when Value is true
    Subreport,  // one band set per row of a second pipeline, inside the band
};

enum class SystemKind { DateTime, Date, Time, PageNumber, PageCount, PageNofM };
enum class ShapeKind { Rectangle, RoundRect, HorizontalLine, VerticalLine };

class Item {
public:
    Item(ItemKind kind, const QString& name) : Name(name), Kind(kind) {}

    QString Name;
    ItemKind Kind;
    QRectF Rect;  // mm within the band
    FontSpec Font;
    Qt::Alignment Alignment = Qt::AlignLeft;
    bool Visible = true;
    bool Enabled = true;
    bool Transparent = true;
    QColor Background = Qt::white;  // painted when not Transparent
    int Tag = 0;                    // free for the report's code

    // Label and Memo text; prefix of a SystemValue ("Página: ").
    QString Text;
    // DBText / Memo bound to a field; Pipeline null = the band's pipeline.
    QString DataField;
    DataPipeline* Pipeline = nullptr;
    QString DisplayFormat;  // float mask (format::formatFloat) or date pattern

    bool WordWrap = false;  // Memo: break lines at words to the item's width
    bool Stretch = false;   // Memo: grow downward to show all lines

    QVariant Value;                    // Variable's value; CheckBox: ticked
    std::function<QVariant()> OnCalc;  // Variable: computed each time its band prints

    SystemKind System = SystemKind::PageNumber;

    ShapeKind Shape = ShapeKind::Rectangle;
    double PenWidth = 0.75;  // points
    QColor PenColor = Qt::black;
    QColor Brush;                  // invalid: not filled
    double CornerRadius = 2.0;     // mm, RoundRect
    bool StretchWithBand = false;  // the shape grows with what its band grew inside it

    QImage Picture;
    bool StretchPicture = true;  // fill the item's rectangle (else keep the aspect)

    std::unique_ptr<Report> Sub;  // Subreport: its Title, Detail and Summary bands
    // Subreport: where its section's heading starts in the band (negative:
    // no heading). The printables between HeadingTop and the child's top are
    // printed again above its lines when they continue on a new page.
    double HeadingTop = -1;
};

enum class BandKind {
    Title,         // once, on the first page under the page header
    PageHeader,    // top of every page (first page: Report::PageHeaderOnFirstPage)
    ColumnHeader,  // under the page header (and title) of every page
    GroupHeader,   // when a group's break field changes
    Detail,        // once per row (once without a pipeline)
    GroupFooter,
    Summary,     // once after the data
    PageFooter,  // bottom of every page (last page: Report::PageFooterOnLastPage)
};

class KORVA_REPORT_EXPORT Band {
public:
    Band(BandKind kind, const QString& name, double height)
        : Name(name), Kind(kind), Height(height) {}

    QString Name;
    BandKind Kind;
    double Height;  // mm, the designed height
    bool Visible = true;
    bool Enabled = true;
    QColor Color;  // background; invalid: none
    bool NewPageBefore = false;
    // Keep the whole band on one page; otherwise a band taller than the room
    // left breaks between its lines.
    bool KeepTogether = false;
    std::function<void(Band&)> BeforePrint;  // may change items, Visible, Height
    std::function<void(Band&)> AfterPrint;
    std::vector<std::unique_ptr<Item>> Items;

    Item* Add(ItemKind kind, const QString& name, const QRectF& rect);
    Item* FindItem(const QString& name) const;
    // The right edge of the rightmost item (0 when empty).
    double ItemsRight() const;
    // Removes and frees the item.
    void Remove(Item* item);
};

struct PageSetup {
    QSizeF Paper{210, 297};  // portrait width and height, mm
    bool Landscape = false;
    QMarginsF Margins{10, 10, 10, 10};

    QSizeF PageSize() const { return Landscape ? Paper.transposed() : Paper; }
    double PrintableWidth() const { return PageSize().width() - Margins.left() - Margins.right(); }
    double PrintableHeight() const {
        return PageSize().height() - Margins.top() - Margins.bottom();
    }
};

struct Group {
    QString Name;
    QString BreakField;  // a change of its value starts a new group
    Band* Header = nullptr;
    Band* Footer = nullptr;
    bool NewPage = false;  // each group after the first starts a page
};

class KORVA_REPORT_EXPORT Report {
public:
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString Title;  // caption of the preview, default name of a saved PDF
    PageSetup Page;
    DataPipeline* Pipeline = nullptr;  // null: the detail bands print once
    bool PageHeaderOnFirstPage = true;
    bool PageFooterOnLastPage = true;
    bool PrintIfEmpty = true;  // lay the report out even when the pipeline has no rows
    QDateTime IssuedAt;        // date and time of issue; invalid: the clock at layout

    std::function<void(Report&)> BeforePrint;  // before each layout
    std::function<void(Report&)> AfterPrint;

    std::vector<std::unique_ptr<Band>> Bands;  // bands of a kind print in this order
    std::vector<Group> Groups;                 // outermost first

    Band* AddBand(BandKind kind, const QString& name, double height);
    Band* FindBand(const QString& name) const;
    Band* FirstBand(BandKind kind) const;
    Item* FindItem(const QString& name) const;  // in any band
};

}  // namespace report
