/*
 * Measures text in millimetres and breaks it into lines by those measures. A FontSpec is resolved
 * to a QFont, its metrics are taken once on a one-pixel image of fixed resolution and cached, and
 * the width, height and ascent functions convert device pixels back to millimetres. wrapText
 * builds on textWidth, so its breaks agree with the widths measured elsewhere through the same
 * functions.
 */
#include "platform/report/TextMetrics.h"

#include <QFontMetricsF>
#include <QHash>

namespace report {

namespace {

// At this resolution one device pixel is 25.4 / 1200, about 0.02 mm, which bounds the error of
// whole-pixel rounding.
constexpr int kMeasureDpi = 1200;

QString twinFamily(const QString& family) {
    static const QHash<QString, QString> twins{
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("tahoma"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    // The keys are lower case, hence the toLower(); a family without an entry is passed on as it
    // was spelled.
    return twins.value(family.toLower(), family);
}

// Metrics on a device of kMeasureDpi, so measures do not depend on the screen.
const QFontMetricsF& metrics(const FontSpec& spec) {
    struct Device : QImage {
        Device() : QImage(1, 1, QImage::Format_RGB32) {
            // QImage takes its resolution in dots per metre: 1200 / 0.0254 rounds to 47244.
            setDotsPerMeterX(qRound(kMeasureDpi / 0.0254));
            setDotsPerMeterY(qRound(kMeasureDpi / 0.0254));
        }
    };
    static Device device;
    // Kept for the life of the process, never destroyed: metrics must not
    // outlive the application's font database in the destructors at exit.
    static auto& cache = *new QHash<QString, QFontMetricsF*>;
    // The flags pack into 0 to 7, so each combination has its own key: bold and underline give 4 +
    // 1 = 5. Colour is left out because it does not change a measure.
    const QString key =
        spec.family + '|' + QString::number(spec.pointSize) + '|' +
        QString::number(int(spec.bold) * 4 + int(spec.italic) * 2 + int(spec.underline));
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.insert(key, new QFontMetricsF(resolveFont(spec), &device));
    return **it;
}

double toMm(double devicePixels) {
    return devicePixels * 25.4 / kMeasureDpi;
}

}  // namespace

QFont resolveFont(const FontSpec& spec) {
    QFont font(twinFamily(spec.family));
    font.setPointSizeF(spec.pointSize);
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    // Unhinted outlines: the same advance widths at every resolution.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

double textWidth(const QString& text, const FontSpec& font) {
    return toMm(metrics(font).horizontalAdvance(text));
}

double lineHeight(const FontSpec& font) {
    return toMm(metrics(font).height());
}

double ascent(const FontSpec& font) {
    return toMm(metrics(font).ascent());
}

QStringList wrapText(const QString& text, const FontSpec& font, double width) {
    QStringList lines;
    // CR LF is reduced to LF first, so no carriage return is left at the end of a line to be
    // measured.
    const QStringList paragraphs =
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split('\n');
    for (const QString& paragraph : paragraphs) {
        QString line;
        // Runs of blanks count as one separator, so leading, trailing and repeated blanks are not
        // kept.
        const QStringList words = paragraph.split(' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) {
            // A paragraph without words still takes up a line; an empty text therefore gives one
            // empty line, not an empty list.
            lines << QString();
            continue;
        }
        for (QString word : words) {
            const QString candidate = line.isEmpty() ? word : line + ' ' + word;
            if (textWidth(candidate, font) <= width) {
                line = candidate;
                continue;
            }
            if (!line.isEmpty()) lines << line;
            line.clear();
            // A word wider than the line goes out in pieces.
            while (textWidth(word, font) > width && word.size() > 1) {
                // At least one character goes out per turn, even when it alone is wider than
                // `width`; otherwise the loop would never end.
                int n = 1;
                while (n < word.size() && textWidth(word.left(n + 1), font) <= width) ++n;
                lines << word.left(n);
                word = word.mid(n);
            }
            // The rest of a broken word opens the next line, and following words may still join
            // it.
            line = word;
        }
        lines << line;
    }
    return lines;
}

}  // namespace report
