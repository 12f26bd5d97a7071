// Reading and comparing the time of a record's last change.
#include "remote/stand_time.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Expected holds what standTime should read from the text; an invalid QDateTime means the text is
// not read at all.
struct StandText {
    const char* text;
    QDateTime expected;
};

// gtest prints each parameter with this, so a failing case shows its text in quotes.
void PrintTo(const StandText& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class StandTimeText : public ::testing::TestWithParam<StandText> {};

TEST_P(StandTimeText, IsRead)
{
    // Each form is read while a German locale is in force.
    const LocaleScope german(LocaleScope::german());
    EXPECT_EQ(standTime(QString::fromLatin1(GetParam().text)), GetParam().expected) << GetParam().text;
}

const QDate kDay(2026, 12, 10);

// Forms covered: ISO with T or space, with milliseconds, date only giving midnight,
// day.month.year, month/day/year with AM; empty and unreadable text give an invalid time.
INSTANTIATE_TEST_SUITE_P(
    Forms, StandTimeText,
    ::testing::Values(StandText{"2026-12-10T10:20:30", QDateTime(kDay, QTime(10, 20, 30))},
                      StandText{"2026-12-10 10:20:30.045", QDateTime(kDay, QTime(10, 20, 30, 45))},
                      StandText{"2026-12-10", QDateTime(kDay, QTime(0, 0))},
                      StandText{"10.12.2026 10:20:30", QDateTime(kDay, QTime(10, 20, 30))},
                      StandText{"12/10/2026 10:20:30 AM", QDateTime(kDay, QTime(10, 20, 30))},
                      StandText{"", QDateTime()}, StandText{"yesterday", QDateTime()}));

TEST(StandTime, ComparedToTheMillisecond)
{
    const QVariant a = QStringLiteral("2026-12-10T10:20:30.100");
    EXPECT_EQ(compareStand(a, QDateTime(kDay, QTime(10, 20, 30, 100))), 0);
    // The result is -1, 0 or 1. Here 30.100 against 30.101 gives -1, so milliseconds count. Text
    // without milliseconds is earlier, giving 1. Null sorts before a set time and equals empty
    // text.
    EXPECT_EQ(compareStand(a, QDateTime(kDay, QTime(10, 20, 30, 101))), -1);
    EXPECT_EQ(compareStand(a, QStringLiteral("10.12.2026 10:20:30")), 1);
    EXPECT_EQ(compareStand(QVariant(), a), -1);
    EXPECT_EQ(compareStand(QVariant(), QStringLiteral("")), 0);
}

TEST(StandTime, StoredForms)
{
    EXPECT_EQ(localStandValue(QDateTime(kDay, QTime(10, 20, 30))).toString(), "2026-12-10T10:20:30");
    // The stored form drops zero milliseconds and writes three digits otherwise, so 7 ms becomes
    // ".007".
    EXPECT_EQ(localStandValue(QDateTime(kDay, QTime(10, 20, 30, 7))).toString(), "2026-12-10T10:20:30.007");
    EXPECT_TRUE(localStandValue(QStringLiteral("none")).isNull());
    EXPECT_EQ(remoteStandValue(QStringLiteral("2026-12-10T10:20:30")).toDateTime(),
              QDateTime(kDay, QTime(10, 20, 30)));
}

} // namespace
