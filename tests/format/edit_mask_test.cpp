// Edit masks laid over stored codes, the CNPJ above all.
#include "platform/format/Format.h"
#include "tests/format/qstring_printer.h"

#include <gtest/gtest.h>

namespace {

struct EditCase {
    const char* name;
    const char* mask;
    const char* stored;
    const char* expected;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.mask << "\" \"" << c.stored << '"';
}

class EditMaskTest : public ::testing::TestWithParam<EditCase> {};

// The mask's first section is the picture, the second tells whether stored text already holds the
// literals, and the third is the character shown for a missing one.
TEST_P(EditMaskTest, LaysStoredText) {
    const EditCase& c = GetParam();
    EXPECT_EQ(format::applyEditMask(QString::fromUtf8(c.mask), QString::fromUtf8(c.stored)),
              QString::fromUtf8(c.expected));
}

// The third section is there but empty, which shows missing characters as spaces. A mask without
// that section shows underscores, as in DefaultBlankIsUnderscore.
const char* const kCnpj = "00.000.000/0000-00;0;";

// Stored text normally fills from the left and what does not fit is dropped. A leading ! fills
// from the right instead: 1234 in 000-000 gives two blanks, then 1-234.
const EditCase kEditCases[] = {
    {"CnpjFull", kCnpj, "12345678000195", "12.345.678/0001-95"},
    {"CnpjShortLeavesBlanks", kCnpj, "1234567", "12.345.67 /    -  "},
    {"CnpjEmpty", kCnpj, "", "  .   .   /    -  "},
    {"CnpjTooLongDropsRest", kCnpj, "1234567800019599", "12.345.678/0001-95"},
    {"DefaultBlankIsUnderscore", "00/00;0", "1", "1_/__"},
    {"ExplicitBlank", "00/00;0;*", "123", "12/3*"},
    {"LiteralsSaved", "00/00;1;_", "12/34", "12/34"},
    {"LiteralsSavedNoSection", "00-00", "12-3", "12-3_"},
    {"EscapedPlaceholder", "\\000;0; ", "12", "012"},
    {"EscapedSeparator", "00\\;00;0;_", "1234", "12;34"},
    {"UpperCase", ">LL<ll;0;_", "abCD", "ABcd"},
    {"CaseOff", ">L<>l;0;_", "ab", "Ab"},
    {"RightAligned", "!000-000;0; ", "1234", "  1-234"},
    {"AllPlaceholderKinds", "09#LlAaCc;0;_", "123abcdef", "123abcdef"},
};

INSTANTIATE_TEST_SUITE_P(Masks, EditMaskTest, ::testing::ValuesIn(kEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
