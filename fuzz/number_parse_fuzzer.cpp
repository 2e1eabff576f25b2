// Numbers typed by a clerk. Properties: strToFloat and tryStrToFloat agree,
// and a number that reads is finite and reads again from its general text.

#include "fuzz/FuzzSupport.h"
#include "platform/format/Format.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString text = fuzz::restAsText(in);

    double value = 0;
    const bool read = format::tryStrToFloat(text, &value);
    bool threw = false;
    try {
        const double again = format::strToFloat(text);
        fuzz::check(read && (again == value || (std::isnan(again) && std::isnan(value))),
                    "strToFloat reads what tryStrToFloat reads", text);
    } catch (const format::Error&) {
        threw = true;
    }
    fuzz::check(threw != read, "strToFloat refuses what tryStrToFloat refuses", text);
    if (!read) return 0;
    fuzz::check(std::isfinite(value), "a number that reads is finite", text);
    double back = 0;
    fuzz::check(format::tryStrToFloat(format::formatGeneral(value), &back),
                "the general text of a typed number reads", text);
    return 0;
}
