// Edit masks laid over stored codes, both from the input.

#include "fuzz/FuzzSupport.h"
#include "platform/format/Format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString mask = fuzz::takeText(in, 100);
    const QString stored = fuzz::restAsText(in);
    (void)format::applyEditMask(mask, stored);
    return 0;
}
