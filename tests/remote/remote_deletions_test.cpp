// Remote deletions of renamed and deleted records, and the start-up reachability check.
#include "catalogue_fixture.h"

#include "remote/reachability.h"
#include "remote/remote_database_deletions.h"

#include <QTcpServer>

namespace {

// Adds nothing to CatalogueTest; it only gives these tests their own suite name.
class RemoteDeletionsTest : public CatalogueTest {};

TEST_F(RemoteDeletionsTest, DeletesTheNamesWithinTheListedUsersOnly)
{
    // The name carries quotes and a semicolon. It is stored once for U1 and once for STRANGER to
    // show that deletion keeps to listed users.
    const QString quoted = QStringLiteral("Bob's \"best\"; DROP TABLE speaker");
    addRemote(SyncCatalogue::Drivers, {{"A", "2026-12-01T10:00:00", "U1"},
                                       {quoted, "2026-12-01T10:00:00", "U1"},
                                       {quoted, "2026-12-01T10:00:00", "STRANGER"},
                                       {"Keep", "2026-12-01T10:00:00", "U1"}});
    addRemote(SyncCatalogue::Articles,
              {{"R-1", "2026-12-01T10:00:00", "U1"}, {"R-2", "2026-12-01T10:00:00", "U1"}});

    const auto deletions = makeRemoteDeletions(config, RemoteTestServer::instance().values(), dialogs);
    // Deletes "A" and the quoted name for the listed user only. STRANGER's copy and "Keep" remain.
    EXPECT_TRUE(deletions->deleteDrivers({"A", quoted}));
    EXPECT_TRUE(deletions->deleteArticles({"R-2"}));
    // An empty name list succeeds without touching anything.
    EXPECT_TRUE(deletions->deleteDrivers({}));

    QStringList rows;
    // Rows in insertion order, each shown with its user, so both the kept copy and its owner are
    // checked.
    for (const QVariantList& row : tables->rows("SELECT BEZ, UserID FROM speaker ORDER BY ID"))
        rows << row[0].toString() + " / " + row[1].toString();
    EXPECT_EQ(rows, QStringList({quoted + " / STRANGER", "Keep / U1"}));
    EXPECT_EQ(remote(SyncCatalogue::Articles).keys(), QStringList({"R-1"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(RemoteDeletionsTest, UnreachableServerIsReportedAndSwitchedOffDoesNothing)
{
    RemoteConnectionValues wrong = RemoteTestServer::instance().values();
    wrong.password = QStringLiteral("wrong");
    RemoteDatabaseDeletions deletions(config, wrong, dialogs);
    EXPECT_FALSE(deletions.deleteDrivers({"A"}));
    ASSERT_EQ(dialogs.texts().size(), 1);
    // The dialog carries the server's refusal text, which contains "denied".
    EXPECT_TRUE(dialogs.texts()[0].contains("denied")) << dialogs.texts()[0].toStdString();

    // With InternetAvailable off, deleteDrivers returns true and shows nothing more.
    config.InternetAvailable = false;
    EXPECT_TRUE(deletions.deleteDrivers({"A"}));
    EXPECT_EQ(dialogs.texts().size(), 1);

    // Empty connection values give the NoRemoteDeletions variant.
    EXPECT_NE(dynamic_cast<NoRemoteDeletions*>(makeRemoteDeletions(config, {}, dialogs).get()), nullptr);
}

TEST_F(RemoteDeletionsTest, ReachabilityCheck)
{
    EXPECT_TRUE(checkRemoteReachability(config, RemoteTestServer::instance().values(), dialogs));
    EXPECT_TRUE(config.InternetAvailable);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A port nobody listens on: a server that was listening and is gone again.
    quint16 closedPort = 0;
    {
        // Listens on a free port and is destroyed at the end of the block, leaving a port with no
        // listener.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    RemoteConnectionValues closed = RemoteTestServer::instance().values();
    closed.port = closedPort;
    const QString message =
        "Internet connection disconnected! Sync with cloud disabled. Re-enable it in Setup "
        "after solving internet connection issues ";
    // A closed port and all-default values fail alike: false, the internet flag switched off, and
    // the same single message.
    for (const RemoteConnectionValues& values : {closed, RemoteConnectionValues{}}) {
        // Dialogs and the flag are reset on each pass, so each case is checked on its own.
        dialogs.clear();
        config.InternetAvailable = true;
        EXPECT_FALSE(checkRemoteReachability(config, values, dialogs));
        EXPECT_FALSE(config.InternetAvailable);
        EXPECT_EQ(dialogs.texts(), QStringList({message}));
    }
}

} // namespace
