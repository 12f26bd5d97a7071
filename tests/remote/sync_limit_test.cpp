// The limit of 500 local records examined by one synchronisation.
#include "catalogue_fixture.h"

namespace {

// One case: the catalogue, how many local records are seeded, and the expected dialog text.
struct LimitCase {
    SyncCatalogue catalogue;
    int records;
    const char* message; // empty: none
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << (c.catalogue == SyncCatalogue::Drivers ? "drivers " : "articles ") << c.records;
}

class SyncLimit : public CatalogueTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SyncLimit, FirstFiveHundredAreHandled)
{
    const LimitCase c = GetParam();
    QList<Seed> seeds;
    for (int i = 1; i <= c.records; ++i)
        seeds << Seed{QStringLiteral("Record %1").arg(i, 4, 10, QLatin1Char('0')), "2026-12-01T10:00:00"};
    addLocal(c.catalogue, seeds);

    const SyncReport report = sync(c.catalogue);

    const QString message = QString::fromLatin1(c.message);
    // An empty message expects no dialog and Done; any text expects exactly that dialog and
    // LimitExceeded.
    EXPECT_EQ(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList({message}));
    EXPECT_EQ(report.outcome, message.isEmpty() ? SyncOutcome::Done : SyncOutcome::LimitExceeded);
    // With 500 or 501 records, exactly 500 are examined and uploaded.
    EXPECT_EQ(report.examined, 500);
    EXPECT_EQ(report.uploaded, 500);
    const auto there = remote(c.catalogue);
    EXPECT_EQ(there.size(), 500);
    EXPECT_TRUE(there.contains("Record 0500"));
    EXPECT_FALSE(there.contains("Record 0501"));
    const auto here = local(c.catalogue);
    // An uploaded record is marked SYNC locally.
    EXPECT_EQ(here["Record 0500"].mark.toString(), "SYNC");
    if (c.records > 500) {
        // The 501st record stays unmarked; this is checked only when it exists.
        EXPECT_TRUE(here["Record 0501"].mark.isNull());
    }
    EXPECT_EQ(window.caption(), "Corvana V25, UserId: U1");
}

// Each catalogue is tested at the limit and one record over it.
INSTANTIATE_TEST_SUITE_P(
    Limit, SyncLimit,
    ::testing::Values(LimitCase{SyncCatalogue::Drivers, 500, ""},
                      LimitCase{SyncCatalogue::Drivers, 501,
                                "Driver cloud sync. not possible. Limit exeeded for cloud storage! Max: 500"},
                      LimitCase{SyncCatalogue::Articles, 500, ""},
                      LimitCase{
                          SyncCatalogue::Articles, 501,
                          "Article cloud sync. not possible. Limit exeeded for cloud storage! Max: 500"}));

} // namespace
