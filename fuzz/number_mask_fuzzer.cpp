// Float display masks and the shortest number text, with any mask and value.
// Property: every text formatGeneral writes for a finite value reads back
// through strToFloat as the same number (to its 15 significant digits).

#include "fuzz/FuzzSupport.h"
#include "platform/format/Format.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const double value = in.ConsumeFloatingPoint<double>();
    const QString mask = fuzz::restAsText(in);

    (void)format::formatFloat(mask, value);
    const QString general = format::formatGeneral(value);
    if (!std::isfinite(value)) return 0;
    double back = 0;
    fuzz::check(format::tryStrToFloat(general, &back), "formatGeneral's text reads back", general);
    fuzz::check(std::fabs(back - value) <= 1e-14 * std::fabs(value),
                "formatGeneral's text reads back as the same number",
                general + QStringLiteral(" read as ") + QString::number(back, 'g', 17) +
                    QStringLiteral(" for ") + QString::number(value, 'g', 17));
    return 0;
}
