#pragma once
// What every fuzz target shares: the fuzzer's bytes as texts, and a check
// that stops the run with the failing property written out (libFuzzer then
// saves the input that broke it).

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

// A text of at most maxBytes bytes taken from the input, read as UTF-8 (a
// bad sequence becomes U+FFFD, as it would through the toolkit's text boxes).
inline QString takeText(FuzzedDataProvider& in, size_t maxBytes = 200) {
    const std::string bytes = in.ConsumeRandomLengthString(maxBytes);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

inline QString restAsText(FuzzedDataProvider& in) {
    const std::string bytes = in.ConsumeRemainingBytesAsString();
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

[[noreturn]] inline void fail(const char* property, const QString& detail = QString()) {
    std::fprintf(stderr, "property broken: %s\n%s\n", property, qUtf8Printable(detail));
    std::abort();
}

inline void check(bool holds, const char* property, const QString& detail = QString()) {
    if (!holds) fail(property, detail);
}

}  // namespace fuzz
