#include "shell/number_text.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct NormalizeCase {
    const char* input;
    int decimals;
    const char* english; // result under an English locale
    const char* german;  // result under a German locale
};

// Both decimal marks are read under both locales; the result is in the locale's own form.
const NormalizeCase kNormalizeCases[] = {
    {"0,707", 3, "0.707", "0,707"},
    {"0.707", 3, "0.707", "0,707"},
    {"250.7", 0, "251", "251"},
    {"250,5", 0, "251", "251"}, // halves away from zero, as the formatter does
    {"-250.5", 0, "-251", "-251"},
    {"0.0047", 2, "0.00", "0,00"},
    {"-0.001", 2, "0.00", "0,00"},  // no negative zero
    {"1,500", 3, "1.500", "1,500"}, // never a group separator
    {"1.500,5", 1, "ERROR", "ERROR"},
    {"  12.25 ", 1, "12.3", "12,3"},
    {"2.675", 2, "2.67", "2,67"}, // the double lies below the half
    {"0.125", 2, "0.13", "0,13"}, // an exact half rounds away from zero
    {"123456789", 2, "1.2345679E+08", "1,2345679E+08"},
    {"1.23456789", 8, "1.23456790", "1,23456790"}, // 8 significant digits
    {"1e3", 1, "1000.0", "1000,0"},
    {"", 2, "ERROR", "ERROR"},
    {"abc", 2, "ERROR", "ERROR"},
    {"4,7 mH", 2, "ERROR", "ERROR"},
    {"inf", 2, "ERROR", "ERROR"},
};

class NormalizeNumberTextTest : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizeNumberTextTest, EnglishLocale)
{
    LocaleScope locale(LocaleScope::english());
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizeNumberText(QString::fromUtf8(c.input), c.decimals), QString::fromUtf8(c.english));
}

TEST_P(NormalizeNumberTextTest, GermanLocale)
{
    LocaleScope locale(LocaleScope::german());
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(NormalizeNumberText(QString::fromUtf8(c.input), c.decimals), QString::fromUtf8(c.german));
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeNumberTextTest, ::testing::ValuesIn(kNormalizeCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FormatFixed, PrecisionLimitsTheDigitsBeforeTheDecimals)
{
    const QLocale en = LocaleScope::english();
    EXPECT_EQ(formatFixed(2500.04, 7, 1, en), "2500.0");
    EXPECT_EQ(formatFixed(0.33f, 10, 2, en), "0.33");
    EXPECT_EQ(formatFixed(1234567.891, 7, 2, en), "1234568.00");
    EXPECT_EQ(formatFixed(-4.5, 7, 0, en), "-5");
    EXPECT_EQ(formatFixed(1.005, 15, 2, en), "1.00"); // the double lies just below the half
}

TEST(FormatShortest, SingleFloatsKeepTheirTypedForm)
{
    EXPECT_EQ(formatShortest(0.8f, LocaleScope::english()), "0.8");
    EXPECT_EQ(formatShortest(0.15f, LocaleScope::german()), "0,15");
    EXPECT_EQ(formatShortest(-2.5f, LocaleScope::german()), "-2,5");
}

TEST(ReadNumber, RejectsTheErrorTextAndRoundsToTheDecimals)
{
    LocaleScope locale(LocaleScope::german());
    EXPECT_FALSE(readNumber(QStringLiteral("x"), 2).has_value());
    EXPECT_DOUBLE_EQ(*readNumber(QStringLiteral("0.33"), 4), 0.33);
    EXPECT_DOUBLE_EQ(*readNumber(QStringLiteral("250.7"), 0), 251.0);
}

TEST(DecimalsOf, CountsDigitsAfterEitherMark)
{
    EXPECT_EQ(decimalsOf(QStringLiteral("0,707")), 3);
    EXPECT_EQ(decimalsOf(QStringLiteral("20")), 0);
    EXPECT_EQ(decimalsOf(QStringLiteral("2.5")), 1);
}

} // namespace
