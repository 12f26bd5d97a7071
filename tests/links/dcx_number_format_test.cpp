/*
 * Drives formatHashDotHash with a table of values and the exact text the bridge should receive,
 * then repeats one case under a German locale. The table fixes the rules: at most one decimal, no
 * leading zero, no trailing ".0", and an empty string for anything that rounds to zero.
 */
#include "links/dcx_number_format.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
    double value;
    const char* text;
};

class HashDotHash : public testing::TestWithParam<FormatCase> {};

TEST_P(HashDotHash, FormatsAsTheBridgeExpects)
{
    // Rounding decides the text: 0.96 becomes 1.0 and loses its decimal, 19.96 becomes 20, 0.05
    // goes up to .1, and -0.04 rounds to zero and gives an empty string like 0 itself.
    EXPECT_EQ(formatHashDotHash(GetParam().value), QString::fromLatin1(GetParam().text));
}

// Floats as the band set holds them: 2.25f and 3.25f are exact halves, 1.45f lies just above.
INSTANTIATE_TEST_SUITE_P(
    Table, HashDotHash,
    testing::Values(FormatCase{0.5, ".5"}, FormatCase{12, "12"}, FormatCase{1000, "1000"},
                    FormatCase{-4.5, "-4.5"}, FormatCase{1.4f, "1.4"}, FormatCase{0.1, ".1"},
                    FormatCase{0, ""}, FormatCase{0.04, ""}, FormatCase{-0.04, ""}, FormatCase{0.05, ".1"},
                    FormatCase{2.25f, "2.3"}, FormatCase{3.25f, "3.3"}, FormatCase{-2.25f, "-2.3"},
                    FormatCase{1.45f, "1.5"}, FormatCase{1.45, "1.4"}, FormatCase{0.96, "1"},
                    FormatCase{19.96, "20"}, FormatCase{-0.5, "-.5"}, FormatCase{20000.04, "20000"}));

TEST(HashDotHash, IgnoresTheUsersLocale)
{
    LocaleScope german(LocaleScope::german());
    EXPECT_EQ(formatHashDotHash(-4.5), QStringLiteral("-4.5"));
}

} // namespace
