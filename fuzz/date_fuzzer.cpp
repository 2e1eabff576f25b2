// Dates typed by a clerk and date patterns. Properties: strToDate and
// tryStrToDate agree, and a date that reads is valid and reads again from its
// short date text as the same day.

#include "fuzz/FuzzSupport.h"
#include "platform/format/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const qint64 msecs = in.ConsumeIntegral<qint64>();
    const QString pattern = fuzz::takeText(in, 64);
    const QString text = fuzz::restAsText(in);

    (void)format::formatDateTime(pattern, QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC));

    QDate date;
    const bool read = format::tryStrToDate(text, &date);
    bool threw = false;
    try {
        const QDate again = format::strToDate(text);
        fuzz::check(read && again == date, "strToDate reads what tryStrToDate reads", text);
    } catch (const format::Error&) {
        threw = true;
    }
    fuzz::check(threw != read, "strToDate refuses what tryStrToDate refuses", text);
    if (!read) return 0;
    fuzz::check(date.isValid(), "a date that reads is valid", text);
    const QString shortText = format::dateToStr(date);
    QDate back;
    fuzz::check(format::tryStrToDate(shortText, &back) && back == date,
                "a date reads again from its short date text",
                text + QStringLiteral(" -> ") + shortText);
    (void)format::dateTimeToStr(date.startOfDay());
    return 0;
}
