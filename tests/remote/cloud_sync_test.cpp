// The synchronisation of the driver and article catalogues with the remote tables.
#include "catalogue_fixture.h"

namespace {

// Short aliases for the two catalogues, so each test names the one it synchronises with the remote
// tables.
constexpr auto Drivers = SyncCatalogue::Drivers;
constexpr auto Articles = SyncCatalogue::Articles;

// Adds nothing to CatalogueTest; it only gives the tests below their own suite name.
class CloudSync : public CatalogueTest {};

TEST_F(CloudSync, NewRecordsTravelBothWaysWithTheirMarks)
{
    // The local record has an empty mark, so it counts as never exchanged. The remote one carries
    // milliseconds in its Stand, which must survive the download unchanged.
    addLocal(Drivers, {{"Local woofer", "2026-12-01T10:00:00", "U1", {}, 31.5, "mine"}});
    addRemote(Drivers, {{"Remote tweeter", "2026-12-02T11:00:00.125", "U1", {}, 900, "from elsewhere"}});

    const SyncReport report = sync(Drivers);

    EXPECT_EQ(report.outcome, SyncOutcome::Done) << report.error.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    const auto here = local(Drivers);
    const auto there = remote(Drivers);
    ASSERT_EQ(here.size(), 2);
    ASSERT_EQ(there.size(), 2);
    // Both records end with the SYNC mark on the local side: the one that went up and the one that
    // came down.
    EXPECT_EQ(here["Local woofer"].mark.toString(), "SYNC");
    EXPECT_EQ(here["Remote tweeter"].mark.toString(), "SYNC");
    EXPECT_EQ(here["Remote tweeter"].value, 900);
    EXPECT_EQ(here["Remote tweeter"].note, "from elsewhere");
    EXPECT_EQ(here["Remote tweeter"].stand.toString(), "2026-12-02T11:00:00.125");
    EXPECT_EQ(there["Local woofer"].value, 31.5);
    EXPECT_TRUE(there["Local woofer"].mark.isNull()); // uploaded as it was, then marked locally
    EXPECT_EQ(there["Local woofer"].stand.toDateTime(), QDateTime(QDate(2026, 12, 1), QTime(10, 0)));
    EXPECT_TRUE(disagreements(Drivers).isEmpty()) << disagreements(Drivers).join('\n').toStdString();
    // During the run the window caption shows the progress text. Afterwards it is set back to the
    // title with the user id, in that order.
    EXPECT_EQ(window.captions(), QStringList({"Snyc driver with cloud...", "Corvana V25, UserId: U1"}));
    EXPECT_FALSE(window.busy());

    // A second run finds both sides equal.
    const SyncReport again = sync(Drivers);
    EXPECT_EQ(again.outcome, SyncOutcome::Done);
    // With both sides equal, every change counter is zero while both records are still examined. A
    // second run must not move anything again.
    EXPECT_EQ(again.downloaded + again.uploaded + again.replacedLocal + again.replacedRemote + again.trashed,
              0);
    EXPECT_EQ(again.examined, 2);
}

// Cancelled between two records, in the first phase and then in the second: what was posted
// before stays, no record is doubled or half written, and the next run completes the rest.
TEST_F(CloudSync, CancelBetweenRecordsLeavesBothSidesConsistent)
{
    // Three records on each side with different names, so a complete run downloads three, uploads
    // three and leaves six on each side.
    addLocal(Drivers, {{"Local 1", "2026-12-01T10:00:00", "U1", {}, 1},
                       {"Local 2", "2026-12-01T10:00:00", "U1", {}, 2},
                       {"Local 3", "2026-12-01T10:00:00", "U1", {}, 3}});
    addRemote(Drivers, {{"Remote 1", "2026-12-02T11:00:00", "U1", {}, 11},
                        {"Remote 2", "2026-12-02T11:00:00", "U1", {}, 12},
                        {"Remote 3", "2026-12-02T11:00:00", "U1", {}, 13}});
    // Worked numbers: the first run answers Cancel at progress report 2, after one download, so
    // the local side holds 3 + 1 = 4. The second run starts over and cancels at report 5 after two
    // more downloads, giving 4 + 2 = 6.
    const struct {
        int cancelAt; // the progress report that answers Cancel
        int downloaded, localAfter;
    } cases[] = {{2, 1, 4}, {5, 2, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cancelAt);
        // Sets which progress report answers Cancel. Each case runs a fresh sync on top of what
        // the previous case left.
        window.cancelAfter(c.cancelAt);
        const SyncReport report = sync(Drivers);
        EXPECT_EQ(report.outcome, SyncOutcome::Cancelled);
        // The run stops at the report that answered Cancel and asks no further.
        EXPECT_EQ(window.progressReports(), c.cancelAt);
        EXPECT_EQ(report.downloaded, c.downloaded);
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        EXPECT_FALSE(window.busy());
        EXPECT_EQ(local(Drivers).size(), c.localAfter);
        // The first run is cancelled before anything goes up, so in both cases the remote count is
        // the three remote records plus this run's uploads, with no partial rows.
        EXPECT_EQ(remote(Drivers).size(), 3 + report.uploaded);
        // All six records were added with a nonzero value, so a zero here would show a row that
        // was only half written.
        for (const Found& found : local(Drivers))
            EXPECT_NE(found.value, 0);
    }
    // Zero turns the cancel off, and this run completes the rest, leaving six records on each
    // side.
    window.cancelAfter(0);
    EXPECT_EQ(sync(Drivers).outcome, SyncOutcome::Done);
    EXPECT_EQ(local(Drivers).size(), 6);
    EXPECT_EQ(remote(Drivers).size(), 6);
    EXPECT_TRUE(disagreements(Drivers).isEmpty()) << disagreements(Drivers).join('\n').toStdString();
}

TEST_F(CloudSync, NameWithQuotesAndSemicolonIsOneRecordOnBothSides)
{
    // The name carries single and double quotes and a semicolon. Upload and the later lookup by
    // name must treat it as one plain value.
    const QString name = QStringLiteral("O'Neil 8\" woofer'; DELETE FROM speaker; --");
    addLocal(Drivers,
             {{name, "2026-12-01T10:00:00", "U1", {}, 28}, {"O", "2026-12-01T10:00:00", "U1", {}, 1}});
    ASSERT_EQ(sync(Drivers).outcome, SyncOutcome::Done);
    ASSERT_EQ(remote(Drivers).size(), 2);

    // Changed elsewhere later: the local record follows, and stays a single record.
    ASSERT_TRUE(
        tables->exec("UPDATE speaker SET fms = 30, Stand = '2026-12-05 09:00:00' WHERE BEZ = ?", {name}));
    const SyncReport report = sync(Drivers);
    EXPECT_EQ(report.outcome, SyncOutcome::Done);
    // The record is found by its full name and replaced, not downloaded as a second record.
    EXPECT_EQ(report.replacedLocal, 1);
    EXPECT_EQ(report.downloaded, 0);
    const auto here = local(Drivers);
    EXPECT_EQ(here.size(), 2);
    EXPECT_EQ(here[name].value, 30);
    EXPECT_EQ(here["O"].value, 1);
    EXPECT_TRUE(disagreements(Drivers).isEmpty()) << disagreements(Drivers).join('\n').toStdString();
}

TEST_F(CloudSync, SharedAndListedUsersComeInOthersStayOut)
{
    // Slot 4 lists FRIEND, and "0" is the shared user. STRANGER is in neither, so its record stays
    // remote only.
    config.system.Spkey[4] = QStringLiteral("FRIEND");
    addRemote(Drivers, {{"Shared dome", "2026-12-01T10:00:00", "0"},
                        {"Friend's mid", "2026-12-01T10:00:00", "FRIEND"},
                        {"Stranger's sub", "2026-12-01T10:00:00", "STRANGER"}});
    ASSERT_EQ(sync(Drivers).outcome, SyncOutcome::Done);
    const auto here = local(Drivers);
    EXPECT_EQ(here.keys(), QStringList({"Friend's mid", "Shared dome"}));
    // A shared record keeps its user id "0" locally and is marked SYNC like the user's own
    // records.
    EXPECT_EQ(here["Shared dome"].userId, "0");
    EXPECT_EQ(here["Shared dome"].mark.toString(), "SYNC");
    EXPECT_EQ(here["Friend's mid"].userId, "FRIEND");
}

TEST_F(CloudSync, LaterSharedRecordOverwritesOwnRecordOfTheSameName)
{
    // The local record is the user's own and already exchanged. The shared remote record of the
    // same name is two days later, so it wins across users.
    addLocal(Drivers, {{"Same name", "2026-12-01T10:00:00", "U1", "SYNC", 10, "own"}});
    addRemote(Drivers, {{"Same name", "2026-12-03T10:00:00", "0", {}, 20, "shared"}});
    const qint64 oldId = local(Drivers)["Same name"].id;
    ASSERT_EQ(sync(Drivers).outcome, SyncOutcome::Done);
    const Found f = local(Drivers)["Same name"];
    EXPECT_EQ(f.userId, "0");
    EXPECT_EQ(f.note, "shared");
    EXPECT_TRUE(f.mark.isNull()); // the remote mark, not "SYNC"
    // A new id shows the local row was deleted and inserted anew rather than updated.
    EXPECT_NE(f.id, oldId);
    EXPECT_EQ(local(Drivers).size(), 1);
}

// Which side wins, to the millisecond; the local Stand may be in the locale's text form.
struct StandCase {
    // ISO form, the dotted day.month.year text form, or empty.
    const char* localStand;
    // Remote form, with a space before the time and usually milliseconds.
    const char* remoteStand;
    const char* winner; // "local", "remote" or "none"
};

// Lets gtest print a readable case in failure messages instead of raw bytes.
void PrintTo(const StandCase& c, std::ostream* os)
{
    *os << "local " << c.localStand << ", remote " << c.remoteStand;
}

class StandComparison : public CatalogueTest, public ::testing::WithParamInterface<StandCase> {};

TEST_P(StandComparison, LaterSideWins)
{
    const StandCase c = GetParam();
    // Both sides share the name and differ in note and value, so the winner is visible on either
    // side.
    addLocal(Drivers, {{"Pair", c.localStand, "U1", "SYNC", 1, "local"}});
    addRemote(Drivers, {{"Pair", c.remoteStand, "U1", {}, 2, "remote"}});
    // The ids are kept to tell an untouched row from one that was deleted and inserted anew.
    const qint64 localId = local(Drivers)["Pair"].id;
    const qint64 remoteId = remote(Drivers)["Pair"].id;

    const SyncReport report = sync(Drivers);
    ASSERT_EQ(report.outcome, SyncOutcome::Done) << report.error.toStdString();

    const Found l = local(Drivers)["Pair"];
    const Found r = remote(Drivers)["Pair"];
    const QString winner = QString::fromLatin1(c.winner);
    // Equal stands: neither row is touched, both keep their ids, and the local mark stays SYNC.
    if (winner == "none") {
        EXPECT_EQ(l.note, "local");
        EXPECT_EQ(r.note, "remote");
        EXPECT_EQ(l.id, localId);
        EXPECT_EQ(r.id, remoteId);
        EXPECT_EQ(l.mark.toString(), "SYNC");
    } else if (winner == "remote") {
        EXPECT_EQ(l.note, "remote");
        EXPECT_EQ(l.value, 2);
        EXPECT_NE(l.id, localId); // deleted and inserted anew
        EXPECT_EQ(r.id, remoteId);
        EXPECT_EQ(report.replacedLocal, 1);
    } else {
        // The local side wins: its note and value go up in a new remote row, and the local row
        // keeps its id.
        EXPECT_EQ(r.note, "local");
        EXPECT_EQ(r.value, 1);
        EXPECT_EQ(r.mark.toString(), "SYNC"); // the local columns, mark included
        EXPECT_NE(r.id, remoteId);
        EXPECT_EQ(l.id, localId);
        EXPECT_EQ(report.replacedRemote, 1);
    }
    // Whichever side wins, each side still holds exactly one record.
    EXPECT_EQ(remote(Drivers).size(), 1);
    EXPECT_EQ(local(Drivers).size(), 1);
}

// Traces: equal to the millisecond gives none. A missing fraction equals .000. One millisecond
// later wins. The dotted local 10.12.2026 10:00:01 is one second after the remote 2026-12-10
// 10:00:00.000, so local wins, and with equal times neither does. An empty local Stand loses to
// any remote one.
INSTANTIATE_TEST_SUITE_P(
    Stand, StandComparison,
    ::testing::Values(StandCase{"2026-12-10T10:00:00.250", "2026-12-10 10:00:00.250", "none"},
                      StandCase{"2026-12-10T10:00:00", "2026-12-10 10:00:00.000", "none"},
                      StandCase{"2026-12-10T10:00:00.250", "2026-12-10 10:00:00.251", "remote"},
                      StandCase{"2026-12-10T10:00:00.251", "2026-12-10 10:00:00.250", "local"},
                      StandCase{"2026-12-10T10:00:00", "2026-12-09 23:59:59.999", "local"},
                      StandCase{"10.12.2026 10:00:01", "2026-12-10 10:00:00.000", "local"},
                      StandCase{"10.12.2026 10:00:00", "2026-12-10 10:00:00.000", "none"},
                      StandCase{"", "2026-12-10 10:00:00.000", "remote"}));

TEST_F(CloudSync, TrashMarks)
{
    // DEL marks a record as in the trash. The SYNC record has no remote copy, so it was removed
    // elsewhere.
    addLocal(Drivers, {{"Exchanged, then removed elsewhere", "2026-12-01T10:00:00", "U1", "SYNC"},
                       {"In the trash, never exchanged", "2026-12-01T10:00:00", "U1", "DEL"},
                       {"In the trash, still remote", "2026-12-01T10:00:00", "U1", "DEL", 1, "local"},
                       {"Never exchanged", "2026-12-01T10:00:00", "U1", {}}});
    addRemote(Drivers, {{"In the trash, still remote", "2026-12-01T10:00:00", "U1", {}, 1, "local"}});

    const SyncReport report = sync(Drivers);
    ASSERT_EQ(report.outcome, SyncOutcome::Done);
    // One trashed (the SYNC record missing remotely gets DEL) and one uploaded (the record never
    // exchanged).
    EXPECT_EQ(report.trashed, 1);
    EXPECT_EQ(report.uploaded, 1);
    EXPECT_EQ(report.examined, 2); // the trash is not examined
    const auto here = local(Drivers);
    EXPECT_EQ(here["Exchanged, then removed elsewhere"].mark.toString(), "DEL");
    EXPECT_EQ(here["In the trash, never exchanged"].mark.toString(), "DEL");
    EXPECT_EQ(here["In the trash, still remote"].mark.toString(), "DEL");
    EXPECT_EQ(here["Never exchanged"].mark.toString(), "SYNC");
    // The DEL records are not uploaded, and the remote copy of a record in the local trash is left
    // in place.
    EXPECT_EQ(remote(Drivers).keys(), QStringList({"In the trash, still remote", "Never exchanged"}));
}

TEST_F(CloudSync, ArticlesOfUnlistedUsersStayLocal)
{
    // R-2 and R-3 belong to STRANGER, who is not listed, so neither is uploaded.
    addLocal(Articles, {{"R-1", "2026-12-01T10:00:00", "U1", {}, 0.5},
                        {"R-2", "2026-12-01T10:00:00", "STRANGER", {}, 0.7},
                        {"R-3", "2026-12-01T10:00:00", "STRANGER", "SYNC", 0.9}});
    addRemote(Articles, {{"C-1", "2026-12-01T10:00:00", "0", {}, 1.2}});

    const SyncReport report = sync(Articles);
    ASSERT_EQ(report.outcome, SyncOutcome::Done) << report.error.toStdString();
    EXPECT_EQ(report.examined, 2); // R-1, and C-1 that came in
    EXPECT_EQ(remote(Articles).keys(), QStringList({"C-1", "R-1"}));
    const auto here = local(Articles);
    EXPECT_EQ(here["R-1"].mark.toString(), "SYNC");
    // R-2 keeps its empty mark. R-3 keeps SYNC although it has no remote copy, so it is not
    // trashed either.
    EXPECT_TRUE(here["R-2"].mark.isNull());
    EXPECT_EQ(here["R-3"].mark.toString(), "SYNC");
    EXPECT_EQ(here["C-1"].mark.toString(), "SYNC");
    EXPECT_EQ(here["C-1"].value, 1.2);
    // The caption names the article catalogue.
    EXPECT_EQ(window.captions().value(0), "Snyc article with cloud...");
}

TEST_F(CloudSync, NothingHappensWhenSwitchedOff)
{
    addLocal(Drivers, {{"Woofer", "2026-12-01T10:00:00"}});
    // Each variant switches off one condition alone: 0 the setup switch, 1 the internet flag, 2
    // the driver database. The other two stay on, and every variant is skipped.
    for (int variant = 0; variant < 3; ++variant) {
        config.system.CloudSync = variant == 0 ? 0 : 1;
        config.InternetAvailable = variant != 1;
        config.driverDatabasePresent = variant != 2;
        EXPECT_EQ(sync(Drivers).outcome, SyncOutcome::Skipped) << variant;
    }
    // Skipped runs show no dialog and no caption and upload nothing.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_TRUE(window.captions().isEmpty());
    EXPECT_TRUE(remote(Drivers).isEmpty());
}

TEST_F(CloudSync, UnreachableServerSwitchesTheRemoteFunctionsOff)
{
    // A wrong password makes the connection fail.
    RemoteConnectionValues closed = RemoteTestServer::instance().values();
    closed.password = QStringLiteral("wrong");
    const SyncReport report =
        synchroniseCatalogue(Drivers, localFile(Drivers), config, closed, dialogs, window);
    EXPECT_EQ(report.outcome, SyncOutcome::ConnectionFailed);
    // The failure switches InternetAvailable off and shows one dialog, before any caption is set.
    EXPECT_FALSE(config.InternetAvailable);
    EXPECT_EQ(dialogs.texts(), QStringList({"Internet disconnected! Sync with cloud temp. disabled."}));
    EXPECT_TRUE(window.captions().isEmpty());
    // Skipped from now on, silently, even with the right values.
    EXPECT_TRUE(
        DBSyncWithCloud(localFile(Drivers), config, RemoteTestServer::instance().values(), dialogs, window));
    // With InternetAvailable off, DBSyncWithCloud returns true with no new dialog and uploads
    // nothing, even with working values.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(remote(Drivers).isEmpty());
}

TEST_F(CloudSync, RemoteTableOfAnotherLayoutEndsWithTheWarning)
{
    // An extra column gives the remote article table a layout the sync does not expect.
    ASSERT_TRUE(tables->exec("ALTER TABLE article ADD COLUMN Extra INT"));
    addLocal(Articles, {{"R-1", "2026-12-01T10:00:00"}});
    const SyncReport report = sync(Articles);
    // The layout is restored right after the run, before the expectations are checked.
    ASSERT_TRUE(tables->exec("ALTER TABLE article DROP COLUMN Extra"));
    EXPECT_EQ(report.outcome, SyncOutcome::Failed);
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Articler DB: Cloud sync. currently not possible. Please repeat"}));
    // After the failure the caption is back to the title with the user id.
    EXPECT_EQ(window.caption(), "Corvana V25, UserId: U1");
    // A failed run marks nothing as exchanged.
    EXPECT_TRUE(local(Articles)["R-1"].mark.isNull());
}

} // namespace

namespace {

// A remote record replaced by a later local one is deleted and inserted in one transaction: when
// the insert fails (here: a manufacturer too long for the remote column), the old record stays.
TEST_F(CloudSync, FailedReplacementKeepsTheRemoteRecord)
{
    // The local record is two days later, so the remote record would be deleted and replaced.
    addLocal(Drivers, {{"Pair", "2026-12-03T10:00:00", "U1", "SYNC", 1, "local"}});
    addRemote(Drivers, {{"Pair", "2026-12-01T10:00:00", "U1", {}, 2, "remote"}});
    {
        // The handle lives only in this block, so it is gone before the sync opens the file.
        LocalFile db(localFile(Drivers));
        // No WHERE clause, so every local driver row gets the 300-character FIRMA value.
        ASSERT_TRUE(db.exec("UPDATE speaker SET FIRMA = ?", {QString(300, QLatin1Char('x'))}));
    }
    const SyncReport report = sync(Drivers);
    EXPECT_EQ(report.outcome, SyncOutcome::Failed);
    EXPECT_EQ(dialogs.texts(), QStringList({"Driver DB: Cloud sync. currently not possible. Please repeat"}));
    const auto there = remote(Drivers);
    ASSERT_EQ(there.size(), 1);
    // The remote note is still "remote", so the delete did not stay without its insert.
    EXPECT_EQ(there["Pair"].note, "remote");
    // The local record is not touched either.
    EXPECT_EQ(local(Drivers)["Pair"].note, "local");
}

} // namespace
