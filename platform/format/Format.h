#pragma once
// Number and date texts as the clerks see them: float display masks, the
// shortest number text, edit masks of stored codes and the short date format.
// Every function reads the process-wide settings unless given its own.

#include "platform/format/FormatExport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <stdexcept>

namespace format {

// Process-wide formatting settings. Defaults are the Brazilian ones; the
// module sets shortDateFormat again at load. Not synchronised: written at
// load, read afterwards.
struct KORVA_FORMAT_EXPORT FormatSettings {
    QChar thousandSeparator = '.';
    QChar decimalSeparator = ',';
    QString shortDateFormat = "dd/mm/yyyy";

    static FormatSettings& process();
};

// A text that does not convert (a bad date). The message is in Portuguese.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const noexcept { return text_; }

private:
    QString text_;
};

// ---- numbers ----

// Formats `value` by a float mask: up to three sections "positive;negative;zero".
// '0' digit always shown, '#' digit shown when significant, '.' decimal point
// (the first one), ',' before the point turns on thousands grouping, text in
// '...' or "..." and any other character are kept as they stand. The value
// is rounded half away from zero on its 15-significant-digit decimal form,
// so 2.675 with two decimals gives "2,68". Without a negative section a
// negative value gets '-' right before its first digit; with one, the section
// alone decides how the sign shows. A value that rounds to zero is zero: it
// takes the zero section when there is one, else the positive section, and
// never shows a sign. An empty mask (or empty positive section) gives the
// general format. Scientific masks ("0.00E+00") are not supported: 'E' and
// '+' are kept as literal text.
KORVA_FORMAT_EXPORT QString formatFloat(const QString& mask, double value,
                                        const FormatSettings& s = FormatSettings::process());
// The number formatFloat(mask, value) shows, as a number: value rounded as
// the mask rounds it (5689.0937 under "#,##0.00" is 5689.09). A spreadsheet
// cell then holds the figure the printout shows, and sums as it does.
KORVA_FORMAT_EXPORT double valueAsShown(const QString& mask, double value);

// The shortest general text of a number: up to 15 significant digits, no
// thousands separator, trailing zeros dropped; exponent form ("1,5E20",
// "1E-5") only when the value needs more than 15 integer digits or is below
// 0.0001. NaN and infinities give "NAN", "INF" and "-INF".
KORVA_FORMAT_EXPORT QString formatGeneral(double value,
                                          const FormatSettings& s = FormatSettings::process());

// Reads a number typed by a clerk, by the settings' separators: an optional
// sign, digits, the thousands separator only between groups of three digits
// ("1.500", "12.345.678"), an optional decimal separator with its digits
// ("1.500,25", "1,5", ",5") and an optional exponent ("1,5E20", as
// formatGeneral writes large numbers). Blanks around it are ignored; nothing
// else is accepted. With the Brazilian settings "1.5" is refused, not read as
// one and a half: the point separates thousands there, and a guess would make
// "1.50" and "1.500" mean values a thousand times apart. Throws Error
// "'<text>' não é um valor numérico válido: ..." telling how to write one;
// empty text is refused too (callers decide whether it means no value).
KORVA_FORMAT_EXPORT double strToFloat(const QString& text,
                                      const FormatSettings& s = FormatSettings::process());

// As strToFloat, but answers false instead of throwing; *value is set only on success.
KORVA_FORMAT_EXPORT bool tryStrToFloat(const QString& text, double* value,
                                       const FormatSettings& s = FormatSettings::process());

// ---- edit masks ----

// Lays a stored code into an edit mask "mask;save;blank", e.g. the CNPJ mask
// "00.000.000/0000-00;0;". Placeholders: 0 9 # L l A a C c; '\' makes the next
// character literal; '>' and '<' turn the following characters to upper and
// lower case, "<>" stops that; '!' lays a short value against the right end.
// save "0": `stored` holds only the placeholder characters; otherwise
// (or absent) it holds the literals too, position by position. blank: the
// character shown in unfilled positions; '_' when the section is absent, a
// space when it is present but empty. Characters beyond the placeholders are
// dropped; the stored characters are not checked against their placeholder.
KORVA_FORMAT_EXPORT QString applyEditMask(const QString& mask, const QString& stored);

// ---- dates ----

// Formats by a date/time pattern: d dd ddd dddd (day, Portuguese day names),
// m mm mmm mmmm (month; minutes right after an hour), yy yyyy, h hh, n nn,
// s ss, zzz (milliseconds); text in quotes and other characters kept.
// An invalid value gives an empty text.
KORVA_FORMAT_EXPORT QString formatDateTime(const QString& pattern, const QDateTime& value);

// The date in the short date format ("dd/mm/yyyy"); empty for an invalid date.
KORVA_FORMAT_EXPORT QString dateToStr(const QDate& date,
                                      const FormatSettings& s = FormatSettings::process());

// The short date, a space and "hh:nn:ss"; the date alone when the time is midnight.
KORVA_FORMAT_EXPORT QString dateTimeToStr(const QDateTime& value,
                                          const FormatSettings& s = FormatSettings::process());

// Reads a date in the order of the short date format's day, month and year,
// separated by the format's separator: day and month of 1 or 2 digits, year of
// 2 or 4 digits (2 digits: see expandTwoDigitYear). Surrounding blanks are
// ignored. Throws Error "'<text>' não é uma data válida" for anything else,
// including days that do not exist (31/02/2024).
KORVA_FORMAT_EXPORT QDate strToDate(const QString& text,
                                    const FormatSettings& s = FormatSettings::process());

// As strToDate, but answers false instead of throwing; *date is set only on success.
KORVA_FORMAT_EXPORT bool tryStrToDate(const QString& text, QDate* date,
                                      const FormatSettings& s = FormatSettings::process());

// Century of a two-digit year: the year within the window that starts 50
// years before `currentYear` (2025: 75 -> 1975, 74 -> 2074).
KORVA_FORMAT_EXPORT int expandTwoDigitYear(int twoDigitYear, int currentYear);

}  // namespace format
