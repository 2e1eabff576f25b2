/*
 * Writes a number by a mask of up to three sections, for positive, negative and zero values. The
 * mask is split, one section is chosen by the value's sign and parsed into items and counts, and
 * the value is rounded in decimal to that section's decimals before a writer walks the items.
 * valueAsShown() follows the same choice and rounding but returns a number. Both hand back early
 * for values that are not finite and for masks whose first section is empty.
 */
#include "platform/format/Decimal_p.h"
#include "platform/format/Format.h"

#include <QStringList>
#include <cmath>
#include <vector>

namespace format {

namespace {

// One section of a float mask, read into the pieces the writer walks through.
struct MaskItem {
    enum Kind { Literal, IntDigit, Point, FracDigit } kind;
    QString text;  // Literal only
};

struct MaskSection {
    std::vector<MaskItem> items;
    bool thousands = false;
    int intPlaceholders = 0;
    int minIntDigits = 0;  // placeholders from the first '0' to the point
    int maxDecimals = 0;
    int minDecimals = 0;  // up to the last '0' after the point
    bool hasDigits() const { return intPlaceholders > 0 || maxDecimals > 0; }
};

// Splits at ';' outside quoted text; at most three sections count.
QStringList splitSections(const QString& mask) {
    // Starts with one empty section, so sections[0] exists even for an empty mask.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : mask) {
        // Quotes are kept in the section text, since parseSection() has to find them again.
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            if (sections.size() == 3) break;
            sections.append(QString());
            continue;
        }
        sections.last() += c;
    }
    return sections;
}

MaskSection parseSection(const QString& text) {
    MaskSection sec;
    bool afterPoint = false;
    int firstZero = -1;  // index among the integer placeholders
    // Neighbouring literal pieces are joined into one item.
    auto addLiteral = [&sec](const QString& t) {
        if (!sec.items.empty() && sec.items.back().kind == MaskItem::Literal)
            sec.items.back().text += t;
        else
            sec.items.push_back({MaskItem::Literal, t});
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '"' || c == '\'') {
            const int end = text.indexOf(c, i + 1);
            const int stop = end < 0 ? text.size() : end;
            addLiteral(text.mid(i + 1, stop - i - 1));
            // Leaves i on the closing quote, which the loop's own step then passes.
            i = stop;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++sec.maxDecimals;
                // The last '0' sets the minimum: "0.0##" has one to three decimals, "0.0#0"
                // exactly three.
                if (c == '0') sec.minDecimals = sec.maxDecimals;
                sec.items.push_back({MaskItem::FracDigit, {}});
            } else {
                if (c == '0' && firstZero < 0) firstZero = sec.intPlaceholders;
                ++sec.intPlaceholders;
                sec.items.push_back({MaskItem::IntDigit, {}});
            }
        } else if (c == '.') {
            // Only the first point places the decimals; later ones are dropped.
            if (!afterPoint) sec.items.push_back({MaskItem::Point, {}});
            afterPoint = true;
        } else if (c == ',') {
            // A comma is a switch, never printed: grouping when before the point.
            if (!afterPoint) sec.thousands = true;
        } else {
            addLiteral(QString(c));
        }
    }
    // In "#,##0" the first zero is the fourth of four placeholders, so one digit is the least
    // shown; "0##" would demand three.
    sec.minIntDigits = firstZero < 0 ? 0 : sec.intPlaceholders - firstZero;
    return sec;
}

// Writes the rounded number into the section's layout.
class SectionWriter {
public:
    // The section and the settings are held by reference and must outlive the writer.
    SectionWriter(const MaskSection& sec, const detail::DecimalDigits& d, bool withSign,
                  const FormatSettings& s)
        : sec_(sec), s_(s), signPending_(withSign) {
        // Pads but does not cut: with "000" 7 becomes 007 and 1234 stays whole. With "#.0" the
        // value 0.5 has no integer digit at all.
        intDigits_ = detail::integerDigits(d).rightJustified(sec.minIntDigits, '0');
        fracDigits_ = detail::fractionDigits(d, sec.maxDecimals);
        // Drops optional zeros from the end: 2.5 in "0.0##" has decimals 500 and shows 5.
        int shown = fracDigits_.size();
        while (shown > sec.minDecimals && fracDigits_[shown - 1] == '0') --shown;
        fracDigits_.truncate(shown);
    }

    QString write() {
        int intIndex = 0, fracIndex = 0;
        // Digits beyond the placeholders, or below zero when there are fewer. 12345 in "#,##0"
        // gives 1, so the first placeholder writes indices 0 and 1. 7 gives -3, so the first three
        // write nothing and the fourth writes index 0.
        const int extra = int(intDigits_.size()) - sec_.intPlaceholders;
        for (const MaskItem& item : sec_.items) {
            switch (item.kind) {
                case MaskItem::Literal:
                    out_ += item.text;
                    break;
                case MaskItem::IntDigit: {
                    // Placeholders take the digits from the right; the first one
                    // also takes every digit the mask has no room for.
                    const int last = extra + intIndex;
                    const int first = intIndex == 0 ? 0 : last;
                    for (int i = std::max(first, 0); i <= last; ++i) writeIntDigit(i);
                    ++intIndex;
                    break;
                }
                case MaskItem::Point:
                    // A mask such as ".00" has no place for integer digits, so they are written at
                    // the point: 12.5 still shows its 12.
                    if (sec_.intPlaceholders == 0)
                        for (int i = 0; i < intDigits_.size(); ++i) writeIntDigit(i);
                    // With no decimals left the separator goes too: 3 in "0.##" is just 3.
                    if (!fracDigits_.isEmpty()) {
                        writeSign();
                        out_ += s_.decimalSeparator;
                    }
                    break;
                case MaskItem::FracDigit:
                    if (fracIndex < fracDigits_.size()) {
                        // Needed where no integer digit was written before the decimals, so that
                        // the sign still gets out.
                        writeSign();
                        out_ += fracDigits_[fracIndex];
                    }
                    ++fracIndex;
                    break;
            }
        }
        return out_;
    }

private:
    // Called before each digit and the separator, but writes once. The sign thus follows leading
    // text: -5 in "R$ 0" gives R$ -5.
    void writeSign() {
        if (signPending_) out_ += '-';
        signPending_ = false;
    }

    void writeIntDigit(int i) {
        writeSign();
        out_ += intDigits_[i];
        const int left = int(intDigits_.size()) - 1 - i;
        // left counts the integer digits still to come. In 1234567 a separator follows the 1, with
        // six left, and the 4, with three left.
        if (sec_.thousands && left > 0 && left % 3 == 0) out_ += s_.thousandSeparator;
    }

    const MaskSection& sec_;
    const FormatSettings& s_;
    bool signPending_;
    QString intDigits_, fracDigits_, out_;
};

QString writeSection(const MaskSection& sec, const detail::DecimalDigits& d, bool withSign,
                     const FormatSettings& s) {
    return SectionWriter(sec, d, withSign, s).write();
}

}  // namespace

QString formatFloat(const QString& mask, double value, const FormatSettings& s) {
    // Must come before toDecimal(), which takes finite values only.
    if (!std::isfinite(value)) return formatGeneral(value, s);
    const QStringList sections = splitSections(mask);
    if (sections[0].isEmpty()) return formatGeneral(value, s);

    auto present = [&sections](int i) { return i < sections.size() && !sections[i].isEmpty(); };
    // A missing or empty section falls back to the first: with "0.00;(0.00)" a negative value
    // takes the second and zero the first.
    const int chosen = value > 0 ? 0 : value < 0 ? (present(1) ? 1 : 0) : (present(2) ? 2 : 0);
    const MaskSection sec = parseSection(sections[chosen]);
    const detail::DecimalDigits d = detail::roundTo(detail::toDecimal(value), sec.maxDecimals);

    // A value in the zero section needs no detour. A value of zero that fell back to the first
    // section passes here too, with the same result as below.
    if (d.isZero() && chosen != 2) {
        // Rounded to nothing: written as zero, never as "-0,00" or "(0,00)".
        const MaskSection zero = parseSection(sections[present(2) ? 2 : 0]);
        // Fresh digits carry no sign, so -0.001 in "0.00" loses its minus.
        return writeSection(zero, detail::DecimalDigits{}, false, s);
    }
    // Only the positive section carries the sign for a negative value.
    const bool withSign = value < 0 && chosen == 0;
    return writeSection(sec, d, withSign, s);
}

// The number a reader would take from the formatted text: 2.675 with "0.00" gives 2.68. Useful
// where sums must agree with the figures on display.
double valueAsShown(const QString& mask, double value) {
    if (!std::isfinite(value)) return value;
    const QStringList sections = splitSections(mask);
    if (sections[0].isEmpty()) return value;
    auto present = [&sections](int i) { return i < sections.size() && !sections[i].isEmpty(); };
    // Has to stay the same choice as in formatFloat(), or the decimals could come from another
    // section than the one shown.
    const int chosen = value > 0 ? 0 : value < 0 ? (present(1) ? 1 : 0) : (present(2) ? 2 : 0);
    const int decimals = parseSection(sections[chosen]).maxDecimals;
    const detail::DecimalDigits d = detail::roundTo(detail::toDecimal(value), decimals);
    // Returns plain zero, without the sign a small negative value had.
    if (d.isZero()) return 0;
    const QString whole = detail::integerDigits(d);
    const QString text = (d.negative ? QStringLiteral("-") : QString()) +
                         (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.' +
                         detail::fractionDigits(d, decimals);
    return text.toDouble();
}

}  // namespace format
