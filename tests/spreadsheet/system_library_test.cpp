// A system library opened on first use: a function found is the library's
// own; a library or a function that is missing leaves the pointer null and
// says which, in the sentence the caller throws.

#include "platform/files/SystemLibrary.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    const char* soname;
    const char* function;
    const char* named;  // what the sentence names; null: found
};

class SystemLibraryCase : public ::testing::TestWithParam<Case> {};

TEST_P(SystemLibraryCase, ResolvesOrSaysWhatIsMissing) {
    const Case& c = GetParam();
    files::SystemLibrary library(c.soname);
    size_t (*length)(const char*) = nullptr;
    library.resolve(length, c.function);
    if (!c.named) {
        ASSERT_TRUE(library.ok()) << library.error().toStdString();
        ASSERT_NE(length, nullptr);
        EXPECT_EQ(length("korva"), 5u);
        EXPECT_TRUE(library.error().isEmpty());
        return;
    }
    EXPECT_FALSE(library.ok());
    EXPECT_EQ(length, nullptr);
    const QString error = library.error();
    EXPECT_TRUE(
        error.startsWith(QStringLiteral("A biblioteca do sistema %1 não pôde ser carregada: ")
                             .arg(QLatin1String(c.soname))))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, SystemLibraryCase,
                         ::testing::Values(Case{"found", "libc.so.6", "strlen", nullptr},
                                           Case{"no_such_function", "libc.so.6",
                                                "korva_no_such_function", "korva_no_such_function"},
                                           Case{"no_such_library", "libkorva_no_such_library.so.1",
                                                "strlen", "libkorva_no_such_library.so.1"}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
