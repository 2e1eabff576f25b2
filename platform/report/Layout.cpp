/*
 * Turns a report and the rows of its pipeline into a Document: pages of drawing operations at
 * fixed positions. layout starts run, which walks the rows, opens and closes groups and passes
 * each body band to place. There compose first makes the band a Block measured from its own top,
 * recursing into subreports; only then is the block fitted to the page, split at a break or moved
 * on, and emit adds the page position y_. y_ and bodyEmpty_ describe the current page, so
 * startPage must run before anything is emitted. Page numbers are written last, once the number of
 * pages is fixed.
 */
#include "platform/report/Layout.h"

#include "platform/format/Format.h"
#include "platform/report/Pipeline.h"
#include "platform/report/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Slack, in mm, for comparing sums of doubles: an edge that should fall exactly on a limit but
// misses it by rounding still counts as on it.
constexpr double kEps = 1e-6;
// The room a rule cut at a page break leaves under the last text above it, mm.
constexpr double kRuleClearance = 0.6;

// A band made ready for the page: its operations relative to the band's top
// left corner on the page (x already on the page), and its height.
// A section of lines inside a block (a subreport with a heading), in the
// block's coordinates: its heading runs from headingTop to linesTop, its
// lines from linesTop to linesEnd, the first of them ending at firstLineEnd.
struct Section {
    double headingTop = 0, linesTop = 0, firstLineEnd = 0, linesEnd = 0;
    std::vector<Op> heading;  // relative to headingTop
};

// The x of each operation is final, while its y counts from the block's top until emit adds y_.
// When a block is split, place keeps the rest in the same object and goes on until that rest fits.
struct Block {
    std::vector<Op> ops;
    double height = 0;
    bool keepTogether = false;
    std::vector<Section> sections;
};

// Shapes may be cut in two at a page break. The other kinds (texts, pictures, check boxes) stay
// whole, so breakAt and emitPart treat them apart.
bool isShape(const Op& op) {
    return op.kind == OpKind::Rect || op.kind == OpKind::RoundRect || op.kind == OpKind::Line ||
           op.kind == OpKind::Fill;
}

// The text of a system value; page numbers stay as the placeholders %1
// (this page) and %2 (page count) until the last page is known.
QString systemText(const Item& item, const QDateTime& issued) {
    switch (item.System) {
        case SystemKind::DateTime:
            return item.Text +
                   format::formatDateTime(
                       format::FormatSettings::process().shortDateFormat + " hh:nn:ss", issued);
        case SystemKind::Date:
            return item.Text + format::dateToStr(issued.date());
        case SystemKind::Time:
            return item.Text + format::formatDateTime(QStringLiteral("hh:nn:ss"), issued);
        // Here the item's text is a prefix: "Page " becomes "Page %1" and prints as "Page 3" on
        // the third page.
        case SystemKind::PageNumber:
            return item.Text + QStringLiteral("%1");
        case SystemKind::PageCount:
            return item.Text + QStringLiteral("%2");
        // Here the item's text is the whole pattern and has to hold the placeholders itself: "%1
        // of %2" prints as "3 of 7" on page 3 of 7.
        case SystemKind::PageNofM:
            return item.Text.isEmpty() ? QStringLiteral("%1 / %2") : item.Text;
    }
    return {};
}

// Must name the same kinds for which systemText leaves placeholders; a kind missing here would
// print its %1 or %2 as it stands.
bool isPageValue(SystemKind kind) {
    return kind == SystemKind::PageNumber || kind == SystemKind::PageCount ||
           kind == SystemKind::PageNofM;
}

// The height of a subreport's bands and where its first line ends.
struct Lines {
    // Both are measured from the subreport's top, so `first` includes a title printed above the
    // first line.
    double all = 0, first = 0;
};

// Serves one run: run moves the document out at its end, and the page position and pending page
// numbers are not reset.
class Layouter {
public:
    Layouter(Report& report, const std::function<void(int)>& progress)
        : report_(report), progress_(progress) {
        // One moment is taken for the whole run, so that a date or time printed on several pages
        // is the same on all of them.
        issued_ = report.IssuedAt.isValid() ? report.IssuedAt : QDateTime::currentDateTime();
        left_ = report.Page.Margins.left();
        top_ = report.Page.Margins.top();
        const Band* footer = report.FirstBand(BandKind::PageFooter);
        // A hidden or disabled footer reserves no room. This and the margins are read before the
        // report's BeforePrint runs, so changes made by that handler do not move the body area.
        footerHeight_ = footer && footer->Visible && footer->Enabled ? footer->Height : 0;
        // The body ends where the footer begins, in page coordinates: a page 297 high with a
        // bottom margin of 10 and a footer of 8 gives 279.
        bodyBottom_ =
            report.Page.PageSize().height() - report.Page.Margins.bottom() - footerHeight_;
    }

    Document run() {
        doc_.title = report_.Title;
        // Runs before the pipeline is read from the report, so the handler may still set it.
        if (report_.BeforePrint) report_.BeforePrint(report_);
        DataPipeline* data = report_.Pipeline;
        if (data) data->First();
        const bool empty = data && data->Eof();
        // The document returned here has a title but no pages, and AfterPrint is not called. The
        // pipeline was started with First and is closed with Finish on this way out too.
        if (empty && !report_.PrintIfEmpty) {
            if (data) data->Finish();
            return std::move(doc_);
        }
        startPage();
        placeAll(BandKind::Title, data);
        if (!data) {
            placeAll(BandKind::Detail, nullptr);
        } else {
            // The break value of each open group, outermost group first, as read from the row that
            // opened it.
            std::vector<QVariant> groupValues(report_.Groups.size());
            bool first = true;
            for (; !data->Eof(); data->Next()) {
                // The index of the outermost group whose value changed; the number of groups
                // stands for no change, and then the loops below do nothing.
                size_t changed = report_.Groups.size();
                for (size_t g = 0; g < report_.Groups.size(); ++g) {
                    const QVariant v = data->Value(report_.Groups[g].BreakField);
                    // `first` is tested as well because the stored values are still unset: an
                    // invalid QVariant in the first row would compare equal to them and the groups
                    // would not open.
                    if (first || v != groupValues[g]) {
                        changed = g;
                        break;
                    }
                }
                // A change in one group also ends the groups within it, even if their own values
                // stay the same. With two groups, a change in group 0 closes 1 and 0, then opens 0
                // and 1.
                if (!first && changed < report_.Groups.size()) closeGroups(changed);
                for (size_t g = changed; g < report_.Groups.size(); ++g) {
                    groupValues[g] = data->Value(report_.Groups[g].BreakField);
                    // Without the test of bodyEmpty_, a group starting on a page that has no body
                    // content yet would leave that page blank.
                    if (report_.Groups[g].NewPage && !first && !bodyEmpty_) newPage();
                    if (report_.Groups[g].Header) place(*report_.Groups[g].Header, data);
                }
                placeAll(BandKind::Detail, data);
                first = false;
            }
            // With no rows no group was opened, so there is none to close.
            if (!first) closeGroups(0);
        }
        placeAll(BandKind::Summary, data);
        finishPage(true);
        // Comes after the summary and the last page footer, which may still read the pipeline.
        if (data) data->Finish();
        resolvePageNumbers();
        if (report_.AfterPrint) report_.AfterPrint(report_);
        return std::move(doc_);
    }

private:
    // Closes from the innermost group out to `from`. The test comes before the decrement, so the
    // unsigned index also stops properly at 0: with three groups and `from` 1 it visits 2, then 1.
    void closeGroups(size_t from) {
        for (size_t g = report_.Groups.size(); g-- > from;)
            if (report_.Groups[g].Footer) place(*report_.Groups[g].Footer, report_.Pipeline);
    }

    void placeAll(BandKind kind, DataPipeline* data) {
        for (const auto& band : report_.Bands)
            if (band->Kind == kind) place(*band, data);
    }

    // ---- pages ----

    void startPage() {
        Page page;
        page.size = report_.Page.PageSize();
        doc_.pages.push_back(std::move(page));
        // Headers are stacked from the top margin, and y_ ends up where the body starts.
        y_ = top_;
        const int number = doc_.PageCount();
        for (const auto& band : report_.Bands)
            if (band->Kind == BandKind::PageHeader && (number > 1 || report_.PageHeaderOnFirstPage))
                placeFixed(*band);
        for (const auto& band : report_.Bands)
            if (band->Kind == BandKind::ColumnHeader) placeFixed(*band);
        // Set after the headers because they do not count as body. If they did, a band too tall
        // for a page would ask for a new page again and again.
        bodyEmpty_ = true;
    }

    // Leaving the footer off the last page does not give its room to the body, which ends at the
    // same height on every page.
    void finishPage(bool last) {
        if (!last || report_.PageFooterOnLastPage) {
            for (const auto& band : report_.Bands)
                if (band->Kind == BandKind::PageFooter) {
                    // Moves y_ out of the body area; startPage has to set it again before more of
                    // the body is placed.
                    y_ = bodyBottom_;
                    placeFixed(*band);
                }
        }
        if (progress_) progress_(doc_.PageCount());
    }

    void newPage() {
        finishPage(false);
        startPage();
    }

    // Header and footer bands: on the page as they are, never broken.
    void placeFixed(Band& band) {
        Block block;
        if (!compose(band, report_.Pipeline, block)) return;
        emit(block, block.ops.size());
        y_ += block.height;
    }

    // NewPageBefore is read before compose calls the band's BeforePrint, so a handler that sets it
    // there is too late for the band being placed. The band is composed once however many pages it
    // takes, and AfterPrint runs once, when its last part is on the page.
    void place(Band& band, DataPipeline* data) {
        if (band.NewPageBefore && !bodyEmpty_) newPage();
        Block block;
        if (!compose(band, data, block)) return;
        for (;;) {
            const double room = bodyBottom_ - y_;
            if (block.height <= room + kEps) {
                emit(block, block.ops.size());
                y_ += block.height;
                bodyEmpty_ = false;
                if (band.AfterPrint) band.AfterPrint(band);
                return;
            }
            double cut = block.keepTogether ? 0 : breakAt(block, room);
            bool forced = false;
            // A cut of 0 means the block cannot break here. If the page has body content, the
            // block is tried again on the next page; if not, moving on could repeat without end,
            // so it is cut by force. The minimum of 1 mm makes the block shrink even where headers
            // and footer leave no room.
            if (cut <= kEps) {
                if (!bodyEmpty_) {
                    newPage();
                    continue;
                }
                // Taller than a whole page and no line to break at: cut
                // through, so that the report still ends.
                cut = std::max(room, 1.0);
                forced = true;
            }
            emitPart(block, cut, room, forced);
            newPage();
        }
    }

    // The lowest y in (0, room] where the block may break: every text or
    // picture that starts above it ends within the room (it stays whole on
    // this page), and no section is parted from its first line.
    static double breakAt(const Block& block, double room) {
        // Tops of texts count as well as bottoms, since a break may lie just above a text that
        // does not fit. With a room of 100 and texts at 90-98 and 96-104, 98 fails because the
        // second text starts above it and ends past 100; 96 passes, and the second text moves on
        // whole.
        std::vector<double> candidates;
        for (const Op& op : block.ops) {
            candidates.push_back(op.rect.bottom());
            if (!isShape(op)) candidates.push_back(op.rect.top());
        }
        // From the lowest candidate up, so the first one that passes fills the page best.
        std::sort(candidates.begin(), candidates.end(), std::greater<>());
        for (const double candidate : candidates) {
            if (candidate <= kEps || candidate > room + kEps) continue;
            bool clean = true;
            for (const Section& section : block.sections)
                if (candidate > section.headingTop + kEps &&
                    candidate < section.firstLineEnd - kEps)
                    clean = false;
            for (const Op& op : block.ops) {
                if (!clean) break;
                if (isShape(op)) continue;
                if (op.rect.top() < candidate - kEps && op.rect.bottom() > room + kEps)
                    clean = false;
            }
            if (clean) return candidate;
        }
        return 0;
    }

    // Puts what lies above `cut` on this page and keeps the rest, moved up,
    // in the block; shapes that cross the cut are split in two. A section
    // whose lines go on gets its heading again on top of the rest, and the
    // lower parts of the shapes that ran through the heading reach up into it.
    // A forced cut (through a band taller than a page) repeats no heading.
    void emitPart(Block& block, double cut, double room, bool forced) {
        const Section* continued = nullptr;
        // If several sections run across the cut, the one whose heading starts highest is
        // repeated.
        if (!forced)
            for (const Section& section : block.sections)
                if (section.linesTop < cut - kEps && cut < section.linesEnd + kEps &&
                    (!continued || section.headingTop < continued->headingTop))
                    continued = &section;
        // The repeated heading takes room on the next page, so everything carried over is moved
        // down by this much.
        const double headingHeight = continued ? continued->linesTop - continued->headingTop : 0;
        // Rules and boxes cut here end a little below the texts that stay
        // whole, still within the page.
        double hereBottom = cut;
        // A text may start above the cut and end below it, and the shapes around it must reach as
        // far. With the cut at 96, the room at 100 and a text ending at 98, they end at 98.6.
        if (!forced) {
            for (const Op& op : block.ops)
                if (!isShape(op) && op.rect.top() < cut - kEps)
                    hereBottom = std::max(hereBottom, op.rect.bottom());
            hereBottom = std::min(hereBottom + kRuleClearance, std::max(room, cut));
        }
        Block here, rest;
        if (continued) rest.ops = continued->heading;
        for (const Op& op : block.ops) {
            // In a forced cut a text crossing the cut may not fit on this page, so only texts that
            // end above the cut stay.
            const bool staysWhole = !isShape(op) && op.rect.top() < cut - kEps &&
                                    (!forced || op.rect.bottom() <= cut + kEps);
            if (op.rect.bottom() <= cut + kEps || staysWhole) {
                here.ops.push_back(op);
            } else if (op.rect.top() >= cut - kEps || !isShape(op)) {
                Op moved = op;
                // What starts below the cut keeps its distance from it. A text crossing a forced
                // cut starts at the top of the rest, since moving it by the full cut would put its
                // top above the page's body.
                moved.rect.translate(0, headingHeight - std::min(cut, op.rect.top()));
                rest.ops.push_back(moved);
            } else {
                Op upper = op, lower = op;
                upper.rect.setBottom(hereBottom);
                // How far down the repeated heading the shape starts. With a heading from 10 to
                // 16, a rule starting at 12 begins 2 below the top of the rest, a box starting at
                // 5 begins at 0, and a rule starting at 30 begins at 6, below the heading.
                const double reach = continued ? std::clamp(op.rect.top() - continued->headingTop,
                                                            0.0, headingHeight)
                                               : 0.0;
                lower.rect.setTop(reach);
                lower.rect.setBottom(op.rect.bottom() - cut + headingHeight);
                here.ops.push_back(upper);
                rest.ops.push_back(lower);
            }
        }
        for (const Section& section : block.sections) {
            if (&section == continued) {
                // The first line is already printed, so firstLineEnd falls together with linesTop:
                // from now on only the repeated heading itself must not be broken. The heading's
                // operations are kept for further pages.
                Section moved = section;
                moved.headingTop = 0;
                moved.linesTop = moved.firstLineEnd = headingHeight;
                moved.linesEnd = section.linesEnd - cut + headingHeight;
                rest.sections.push_back(std::move(moved));
            } else if (section.headingTop >= cut - kEps) {
                // This section lies wholly below the cut and only moves. One that ended above it
                // is dropped, as is one crossed by a forced cut, which therefore repeats no
                // heading later.
                Section moved = section;
                const double dy = headingHeight - cut;
                moved.headingTop += dy;
                moved.linesTop += dy;
                moved.firstLineEnd += dy;
                moved.linesEnd += dy;
                rest.sections.push_back(std::move(moved));
            }
        }
        emit(here, here.ops.size());
        bodyEmpty_ = false;
        rest.height = block.height - cut + headingHeight;
        rest.keepTogether = block.keepTogether;
        block = std::move(rest);
    }

    void emit(const Block& block, size_t count) {
        Page& page = doc_.pages.back();
        for (size_t i = 0; i < count; ++i) {
            Op op = block.ops[i];
            op.rect.translate(0, y_);
            // Kept as indexes because both vectors go on growing, which would leave pointers to
            // their elements dangling.
            if (op.awaitsPageNumbers)
                pendingNumbers_.push_back({doc_.PageCount() - 1, page.ops.size()});
            page.ops.push_back(std::move(op));
        }
    }

    void resolvePageNumbers() {
        const QString count = QString::number(doc_.PageCount());
        for (const auto& [pageIndex, opIndex] : pendingNumbers_) {
            Op& op = doc_.pages[pageIndex].ops[opIndex];
            op.text = op.text.replace(QLatin1String("%1"), QString::number(pageIndex + 1))
                          .replace(QLatin1String("%2"), count);
            op.awaitsPageNumbers = false;
        }
    }

    // ---- bands ----

    // Lays the band's items out; false when the band does not print.
    bool compose(Band& band, DataPipeline* data, Block& block) {
        // Called before the visibility test, so that the handler can hide or show the band for the
        // current row.
        if (band.BeforePrint) band.BeforePrint(band);
        if (!band.Visible || !band.Enabled) return false;
        block.keepTogether = band.KeepTogether;

        struct Placed {
            Item* item;
            std::vector<Op> ops;  // relative to the item's designed top
            double height;        // actual
            Lines lines;          // a subreport's
        };
        std::vector<Placed> placed;
        for (const auto& owned : band.Items) {
            Item& item = *owned;
            if (!item.Visible || !item.Enabled) continue;
            // The height starts as designed; composeItem changes it only for stretching memos and
            // for subreports.
            Placed p{&item, {}, item.Rect.height(), {}};
            composeItem(item, data, p.ops, p.height, p.lines);
            placed.push_back(std::move(p));
        }
        // Items below a grown item move down with it.
        std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
            return a.item->Rect.top() < b.item->Rect.top();
        });
        // Sorted by top, so the shift of what stands above is final when an item reads it. If a
        // memo designed at 5-10 grows by 7, an item at 10 or lower moves down 7; one at 8 stays,
        // as it stands beside the memo. An item that merely moved needs no case, because what
        // pushed it also stands above the items below.
        std::vector<double> shift(placed.size(), 0);
        double growth = 0;
        for (size_t j = 0; j < placed.size(); ++j) {
            for (size_t i = 0; i < j; ++i) {
                const double grown = placed[i].height - placed[i].item->Rect.height();
                if (grown > kEps &&
                    placed[i].item->Rect.bottom() <= placed[j].item->Rect.top() + kEps)
                    shift[j] = std::max(shift[j], shift[i] + grown);
            }
            growth = std::max(growth, shift[j] + placed[j].height - placed[j].item->Rect.height());
        }
        // The band keeps its designed space below the items: only the largest move of a bottom
        // edge is added.
        block.height = band.Height + growth;
        if (band.Color.isValid()) {
            Op fill;
            fill.kind = OpKind::Fill;
            fill.rect = QRectF(left_, 0, report_.Page.PrintableWidth(), block.height);
            fill.brush = band.Color;
            fill.source = band.Name;
            block.ops.push_back(fill);
        }
        // A stretching shape grows with what was designed inside it, so that
        // a box or rule of one section never runs into the next section.
        const auto growthWithin = [&](size_t s) {
            // Other stretching items are skipped, as their growth follows from what is inside
            // them. The shape's own shift is taken off because it moves by that anyway: if its
            // content moved 5 and grew 8, a box that also moved 5 stretches by 8.
            const QRectF& box = placed[s].item->Rect;
            double inside = 0;
            for (size_t i = 0; i < placed.size(); ++i) {
                const QRectF& r = placed[i].item->Rect;
                if (i == s || placed[i].item->StretchWithBand) continue;
                if (r.top() + kEps < box.top() || r.bottom() > box.bottom() + kEps) continue;
                inside = std::max(inside, shift[i] + placed[i].height - r.height());
            }
            return std::max(0.0, inside - shift[s]);
        };
        for (size_t j = 0; j < placed.size(); ++j) {
            const double dy = placed[j].item->Rect.top() + shift[j];
            const double stretch = placed[j].item->StretchWithBand ? growthWithin(j) : 0;
            for (Op& op : placed[j].ops) {
                op.rect.translate(left_, dy);
                op.rect.setHeight(op.rect.height() + stretch);
                block.ops.push_back(std::move(op));
            }
        }
        for (size_t j = 0; j < placed.size(); ++j) {
            const Item& item = *placed[j].item;
            // A negative HeadingTop means that the subreport has no heading; its lines may then
            // break without one being repeated.
            if (item.Kind != ItemKind::Subreport || item.HeadingTop < 0) continue;
            Section section;
            section.headingTop = item.HeadingTop + shift[j];
            section.linesTop = item.Rect.top() + shift[j];
            section.firstLineEnd = section.linesTop + placed[j].lines.first;
            section.linesEnd = section.linesTop + placed[j].lines.all;
            // Only operations lying wholly between the heading's top and the first line are
            // copied. A rule running on through the lines is not, because emitPart extends its
            // lower part into the repeated heading.
            for (const Op& op : block.ops)
                if (op.rect.top() >= section.headingTop - kEps &&
                    op.rect.bottom() <= section.linesTop + kEps && op.kind != OpKind::Fill) {
                    Op copy = op;
                    copy.rect.translate(0, -section.headingTop);
                    section.heading.push_back(std::move(copy));
                }
            block.sections.push_back(std::move(section));
        }
        return true;
    }

    // The item's operations relative to its designed top left corner.
    void composeItem(Item& item, DataPipeline* data, std::vector<Op>& ops, double& height,
                     Lines& lines) {
        // The top is 0 because compose adds the item's designed top and its shift later; adding it
        // here would count it twice.
        const QRectF r(item.Rect.left(), 0, item.Rect.width(), item.Rect.height());
        auto textOp = [&](const QString& text, const QRectF& rect) {
            Op op;
            op.kind = OpKind::Text;
            op.rect = rect;
            op.text = text;
            op.font = item.Font;
            op.alignment = item.Alignment;
            op.source = item.Name;
            return op;
        };
        auto background = [&](double h) {
            if (item.Transparent) return;
            Op fill;
            fill.kind = OpKind::Fill;
            fill.rect = QRectF(r.left(), 0, r.width(), h);
            fill.brush = item.Background;
            fill.source = item.Name;
            ops.push_back(fill);
        };
        // An item without a pipeline of its own reads the one its band is printed with.
        DataPipeline* source = item.Pipeline ? item.Pipeline : data;
        switch (item.Kind) {
            case ItemKind::Label:
                background(r.height());
                ops.push_back(textOp(item.Text, r));
                break;
            case ItemKind::DBText:
                background(r.height());
                ops.push_back(textOp(
                    source ? source->Text(item.DataField, item.DisplayFormat) : QString(), r));
                break;
            case ItemKind::Variable:
                // Runs each time the band is composed, after its BeforePrint, and the result stays
                // in the item's Value.
                if (item.OnCalc) item.Value = item.OnCalc();
                background(r.height());
                ops.push_back(textOp(formatValue(item.Value, item.DisplayFormat), r));
                break;
            case ItemKind::SystemValue: {
                Op op = textOp(systemText(item, issued_), r);
                // The mark makes emit remember the operation, so that its placeholders are
                // replaced at the end.
                op.awaitsPageNumbers = isPageValue(item.System);
                background(r.height());
                ops.push_back(op);
                break;
            }
            case ItemKind::Memo: {
                const QString text =
                    item.DataField.isEmpty()
                        ? item.Text
                        : (source ? source->Text(item.DataField, item.DisplayFormat) : QString());
                const QStringList lines =
                    item.WordWrap ? wrapText(text, item.Font, r.width()) : text.split('\n');
                const double lh = lineHeight(item.Font);
                const int fitting = std::max(1, int(std::floor(r.height() / lh + kEps)));
                const int shown =
                    item.Stretch ? int(lines.size()) : std::min(int(lines.size()), fitting);
                if (item.Stretch) height = std::max(r.height(), shown * lh);
                background(height);
                // Each line is an operation of its own, which lets a page break fall between the
                // lines of a long memo.
                for (int i = 0; i < shown; ++i)
                    ops.push_back(textOp(lines[i], QRectF(r.left(), i * lh, r.width(), lh)));
                break;
            }
            case ItemKind::Shape: {
                Op op;
                op.rect = r;
                op.penWidth = item.PenWidth;
                op.pen = item.PenColor;
                op.brush = item.Brush;
                op.source = item.Name;
                switch (item.Shape) {
                    case ShapeKind::Rectangle:
                        op.kind = OpKind::Rect;
                        break;
                    case ShapeKind::RoundRect:
                        op.kind = OpKind::RoundRect;
                        op.radius = item.CornerRadius;
                        break;
                    case ShapeKind::HorizontalLine:
                        op.kind = OpKind::Line;
                        op.rect = QRectF(r.left(), r.top(), r.width(), 0);
                        break;
                    case ShapeKind::VerticalLine:
                        op.kind = OpKind::Line;
                        op.rect = QRectF(r.left(), r.top(), 0, r.height());
                        break;
                }
                ops.push_back(op);
                break;
            }
            case ItemKind::Image: {
                Op op;
                op.kind = OpKind::Image;
                op.rect = r;
                op.image = item.Picture;
                op.stretchImage = item.StretchPicture;
                op.source = item.Name;
                ops.push_back(op);
                break;
            }
            case ItemKind::CheckBox: {
                Op op;
                op.kind = OpKind::CheckBox;
                op.rect = r;
                // The state comes from Value alone and not from a data field, so the report's code
                // has to set it, for instance in the band's BeforePrint.
                op.checked = item.Value.toBool();
                op.penWidth = item.PenWidth;
                op.source = item.Name;
                ops.push_back(op);
                break;
            }
            case ItemKind::Subreport:
                if (item.Sub) {
                    lines = composeSubreport(*item.Sub, r.left(), ops);
                    // The designed height is the least room kept: with 30 designed, eight lines of
                    // 5 make it 40 and push down what is below, while two lines leave it at 30.
                    height = std::max(r.height(), lines.all);
                }
                break;
        }
    }

    // The child's title once, its detail bands per row of its pipeline and
    // its summary once, stacked from the item's top; returns their height.
    Lines composeSubreport(Report& sub, double left, std::vector<Op>& ops) {
        // Runs each time the parent band is composed, before the child's pipeline is started, so
        // the handler can prepare the rows for the parent's current row. Of the child's bands only
        // titles, details and summaries print.
        if (sub.BeforePrint) sub.BeforePrint(sub);
        double y = 0;
        double firstDetailEnd = -1;
        auto stack = [&](BandKind kind, DataPipeline* data) {
            for (const auto& band : sub.Bands) {
                if (band->Kind != kind) continue;
                Block block;
                if (!compose(*band, data, block)) continue;
                for (Op& op : block.ops) {
                    // compose has added the left margin, and the parent's compose will add it
                    // again, so it is taken off here. With a margin of 10, a subreport at 20 and a
                    // child item at 5, x goes from 15 to 25 and ends as 35.
                    op.rect.translate(left - left_, y);
                    ops.push_back(std::move(op));
                }
                y += block.height;
                // Only the first detail band printed counts; it marks how much must stay together
                // with the heading.
                if (kind == BandKind::Detail && firstDetailEnd < 0) firstDetailEnd = y;
                if (band->AfterPrint) band->AfterPrint(*band);
            }
        };
        stack(BandKind::Title, sub.Pipeline);
        if (sub.Pipeline) {
            for (sub.Pipeline->First(); !sub.Pipeline->Eof(); sub.Pipeline->Next())
                stack(BandKind::Detail, sub.Pipeline);
        } else {
            stack(BandKind::Detail, nullptr);
        }
        stack(BandKind::Summary, sub.Pipeline);
        if (sub.Pipeline) sub.Pipeline->Finish();
        if (sub.AfterPrint) sub.AfterPrint(sub);
        // Without any detail the whole height stands in for the first line, so a break cannot part
        // the heading from what did print.
        return {y, firstDetailEnd < 0 ? y : firstDetailEnd};
    }

    Report& report_;
    // A reference, so the caller's function must live as long as the Layouter. It may be empty and
    // is tested before each call.
    const std::function<void(int)>& progress_;
    Document doc_;
    QDateTime issued_;
    double left_ = 0, top_ = 0, footerHeight_ = 0, bodyBottom_ = 0;
    double y_ = 0;
    bool bodyEmpty_ = true;
    // Page index and operation index of each text still holding placeholders.
    std::vector<std::pair<int, size_t>> pendingNumbers_;
};

}  // namespace

// The report is not left untouched: its handlers run, calculated values are stored in its items,
// and its pipelines are read through to their end.
Document layout(Report& report, const std::function<void(int)>& progress) {
    return Layouter(report, progress).run();
}

}  // namespace report
