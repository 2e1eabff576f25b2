/*
 * Paints laid-out pages, in millimetres, onto any painter through paintPage, which scales each
 * operation by the device's units per millimetre. renderPage gives it an image; the PDF and
 * printer sinks give it a paged device through PagedPainter, which begins the device at the first
 * page. A sink takes add for each document and then finish. A sink destroyed while still
 * unfinished commits no PDF, and aborts a print job that has begun.
 */
#include "platform/report/Render.h"

#include "platform/files/FileTarget.h"

#include "platform/report/TextMetrics.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

namespace report {

namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;

QPen penOf(const Op& op, double unitsPerMm) {
    QPen pen(op.pen);
    // The 0.1 mm floor matters for a width of 0, which Qt would draw one device pixel wide, nearly
    // invisible at high resolution. The default 0.75 points is 0.265 mm, or 12.5 units at 1200
    // dots per inch.
    pen.setWidthF(std::max(op.penWidth * kMmPerPoint, 0.1) * unitsPerMm);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QRectF scaled(const QRectF& r, double k) {
    return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k);
}

// When k matches the device's logical resolution the font keeps its nominal size, so 10 points
// stay 10; a painter zoomed to twice that k gets 20.
void paintText(QPainter& painter, const Op& op, double k) {
    QFont font = resolveFont(op.font);
    // Point sizes are device-independent; the painter's scale is in mm, so
    // size the font in painter units.
    font.setPointSizeF(op.font.pointSize * kMmPerPoint * k * 72.0 /
                       painter.device()->logicalDpiY());
    painter.setFont(font);
    painter.setPen(op.font.color);
    const QRectF r = scaled(op.rect, k);
    const int flags =
        int(op.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine;
    // The 2 mm added below give descenders room and do not move the text, which is aligned to the
    // top. What may show is decided by the tighter clip, 0.2 mm above the box to 0.5 mm below it.
    const QRectF line = r.adjusted(0, 0, 0, 2 * k);
    const QRectF clip = r.adjusted(0, -0.2 * k, 0, 0.5 * k);
    // A line that lies inside its box needs no clip. Most labels do, and a
    // clip costs a PDF a clip path and a saved state per label: a third of
    // a form's page, and of the time spent compressing it.
    if (clip.contains(painter.boundingRect(line, flags, op.text))) {
        painter.drawText(line, flags, op.text);
        return;
    }
    painter.save();
    // Intersecting keeps a clip the caller has already set; the default operation would replace
    // it.
    painter.setClipRect(clip, Qt::IntersectClip);
    painter.drawText(line, flags, op.text);
    painter.restore();
}

}  // namespace

// Operations are painted in list order, so a background must come before what lies on it. The
// painter's state is saved and restored for the caller, and the paper itself is not filled here.
void paintPage(QPainter& painter, const Page& page, double k) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const Op& op : page.ops) {
        switch (op.kind) {
            case OpKind::Text:
                paintText(painter, op, k);
                break;
            case OpKind::Fill:
                painter.fillRect(scaled(op.rect, k), op.brush);
                break;
            case OpKind::Line:
                painter.setPen(penOf(op, k));
                painter.drawLine(QLineF(op.rect.topLeft() * k, op.rect.bottomRight() * k));
                break;
            case OpKind::Rect:
            case OpKind::RoundRect:
                painter.setPen(penOf(op, k));
                // Set for each shape, because the painter still holds the brush of the shape
                // before it.
                painter.setBrush(op.brush.isValid() ? QBrush(op.brush) : QBrush(Qt::NoBrush));
                if (op.kind == OpKind::Rect)
                    painter.drawRect(scaled(op.rect, k));
                else
                    painter.drawRoundedRect(scaled(op.rect, k), op.radius * k, op.radius * k);
                break;
            case OpKind::Image: {
                if (op.image.isNull()) break;
                QRectF target = scaled(op.rect, k);
                // The image's pixel size serves only as a ratio: 100 x 50 pixels in a 40 x 40 mm
                // box become 40 x 20 mm at the box's top left.
                if (!op.stretchImage) {
                    QSizeF size =
                        QSizeF(op.image.size()).scaled(target.size(), Qt::KeepAspectRatio);
                    target = QRectF(target.topLeft(), size);
                }
                painter.drawImage(target, op.image);
                break;
            }
            case OpKind::CheckBox: {
                const QRectF r = scaled(op.rect, k);
                // The box is a square of the shorter side at the top left: a 6 x 4 mm item gets a
                // 4 mm box, its X starting 0.8 mm in from the edges.
                const double side = std::min(r.width(), r.height());
                const QRectF box(r.left(), r.top(), side, side);
                painter.setPen(penOf(op, k));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(box);
                if (op.checked) {
                    const double m = side * 0.2;
                    painter.drawLine(
                        QLineF(box.left() + m, box.top() + m, box.right() - m, box.bottom() - m));
                    painter.drawLine(
                        QLineF(box.right() - m, box.top() + m, box.left() + m, box.bottom() - m));
                }
                break;
            }
        }
    }
    painter.restore();
}

QImage renderPage(const Page& page, double dpi) {
    const double k = dpi / 25.4;
    // A4 at 96 dots per inch is 210 x 297 mm times 3.78, rounded to 794 x 1123 pixels.
    QImage image(QSize(qRound(page.size.width() * k), qRound(page.size.height() * k)),
                 QImage::Format_RGB32);
    // Set before the painter begins: paintText divides by the device's logical resolution, so
    // without it text would be sized for the screen instead of `dpi`.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    // A new QImage holds uninitialised pixels, and paintPage leaves untouched whatever no
    // operation covers.
    image.fill(Qt::white);
    QPainter painter(&image);
    paintPage(painter, page, k);
    return image;
}

namespace {

// QPageLayout swaps the sides itself for landscape, so the size must go in as portrait: a 297 x
// 210 page becomes 210 x 297 plus Landscape. A square page counts as portrait.
QPageLayout layoutOf(const Page& page) {
    const bool landscape = page.size.width() > page.size.height();
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Both outputs are paged devices; pages go out through the same painter,
// each as it comes, the device begun with the first.
class PagedPainter {
public:
    bool begun() const { return painter_.isActive(); }

    template <typename Device>
    void paint(Device& device, const Page& page) {
        // Must come before begin or newPage, since a layout applies to the page started next; this
        // lets pages of different sizes share one output.
        device.setPageLayout(layoutOf(page));
        if (begun())
            device.newPage();
        else if (!painter_.begin(&device))
            throw std::runtime_error("Não foi possível iniciar a impressão do relatório.");
        paintPage(painter_, page, device.resolution() / 25.4);
    }

    void end() {
        if (begun()) painter_.end();
    }

private:
    QPainter painter_;
};

// One hook for the whole process, created empty on first use.
PrintDialogHook& dialogHook() {
    static PrintDialogHook hook;
    return hook;
}

}  // namespace

// The order of the members matters. The device is built on the target, and destruction runs in
// reverse, so the painter goes before the writer it paints on, and the writer before its device.
struct PdfSink::Private {
    explicit Private(const QString& path)
        : target(path,
                 [](const QString& sentence) { throw std::runtime_error(sentence.toStdString()); }),
          device(target) {}
    QString title;
    // The writer loses the device's write errors (a full disk gave a cut
    // file and no word): the device keeps them, and the file replaces the
    // target only once it is whole on the disk.
    files::FileTarget target;
    files::TargetDevice device;
    std::unique_ptr<QPdfWriter> writer;
    PagedPainter painter;
};

PdfSink::PdfSink(const QString& path, const QString& title) : d(std::make_unique<Private>(path)) {
    d->title = title;
    d->writer = std::make_unique<QPdfWriter>(&d->device);
    // Fixed before the first page, because paint derives its scale from the resolution: 1200 /
    // 25.4 is about 47.2 units per millimetre.
    d->writer->setResolution(1200);
    d->writer->setCreator(QStringLiteral("KORVA - Sistemas Corporativos"));
}

PdfSink::~PdfSink() = default;

void PdfSink::add(const Document& part) {
    // finish drops the writer, so a null writer marks the sink as finished.
    if (!d->writer) throw std::logic_error("PdfSink::add after finish");
    for (const Page& page : part.pages) {
        if (!d->painter.begun()) d->writer->setTitle(d->title.isEmpty() ? part.title : d->title);
        d->painter.paint(*d->writer, page);
    }
    // Kept even when the part had no pages, so an empty first document still names the output once
    // a later one begins it.
    if (d->title.isEmpty()) d->title = part.title;
}

// The order is required: ending the painter completes the PDF, dropping the writer lets go of the
// device, and only then is the file committed. Without pages the painter never began and end does
// nothing.
void PdfSink::finish() {
    d->painter.end();
    d->writer.reset();
    d->device.commit();
}

struct PrinterSink::Private {
    QPrinter* printer = nullptr;
    QString title;
    PagedPainter painter;
};

// The sink keeps a pointer to the printer and may abort through it when destroyed, so the printer
// must outlive the sink. Full page puts the origin at the paper's corner, where the operations'
// positions are measured from.
PrinterSink::PrinterSink(QPrinter& printer, const QString& title) : d(std::make_unique<Private>()) {
    d->printer = &printer;
    d->title = title;
    printer.setFullPage(true);
}

PrinterSink::~PrinterSink() {
    // A range that failed halfway is not half printed: the job is dropped.
    if (d->painter.begun()) {
        // Aborted before the painter ends, as ending it would complete the job. After a successful
        // finish begun() is false and this is skipped.
        d->printer->abort();
        d->painter.end();
    }
}

void PrinterSink::add(const Document& part) {
    for (const Page& page : part.pages) {
        if (!d->painter.begun()) d->printer->setDocName(d->title.isEmpty() ? part.title : d->title);
        d->painter.paint(*d->printer, page);
    }
    if (d->title.isEmpty()) d->title = part.title;
}

void PrinterSink::finish() {
    d->painter.end();
}

void writePdf(const Document& document, const QString& path) {
    PdfSink sink(path, document.title);
    sink.add(document);
    sink.finish();
}

void printDocument(const Document& document, QPrinter& printer) {
    PrinterSink sink(printer, document.title);
    sink.add(document);
    sink.finish();
}

bool printWithDialog(const Document& document, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    // Offers the first page's paper and orientation in the dialog; while printing, each page still
    // sets its own.
    if (!document.pages.empty()) printer.setPageLayout(layoutOf(document.pages.front()));
    bool accepted = false;
    if (dialogHook()) {
        accepted = dialogHook()(printer, parent);
    } else {
        QPrintDialog dialog(&printer, parent);
        // An empty document still gives a valid range, 1 to 1.
        dialog.setMinMax(1, std::max(1, document.PageCount()));
        accepted = dialog.exec() == QDialog::Accepted;
    }
    // Only a refusal returns false; a printer that cannot be started throws from printDocument
    // instead.
    if (!accepted) return false;
    printDocument(document, printer);
    return true;
}

void setPrintDialog(PrintDialogHook hook) {
    dialogHook() = std::move(hook);
}

}  // namespace report
