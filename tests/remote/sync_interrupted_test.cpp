// A server that goes away in the middle of a synchronisation: the run ends with the warning,
// nothing local is lost, and the next run against the restarted server completes.
#include "catalogue_fixture.h"

namespace {

// Stops the server when the synchronisation lets window messages run for the n-th time.
class StoppingDialogs : public ScriptedDialogs {
public:
    explicit StoppingDialogs(int at) : m_at(at) {}
    void processEvents() override
    {
        if (++m_calls == m_at)
            m_stopped = RemoteTestServer::instance().halt();
    }
    bool stopped() const { return m_stopped; }

private:
    int m_at;
    int m_calls = 0;
    bool m_stopped = false;
};

class SyncInterrupted : public CatalogueTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override { RemoteTestServer::instance().resume(); }
};

TEST_P(SyncInterrupted, NextSyncCompletesAndBothSidesAgree)
{
    QList<Seed> localSeeds, remoteSeeds;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("Pair %1").arg(i, 3, 10, QLatin1Char('0'));
        const bool remoteLater = i % 2 == 0;
        localSeeds << Seed{name,    remoteLater ? "2026-12-01T10:00:00" : "2026-12-03T10:00:00",
                           "U1",    "SYNC",
                           1.0 * i, "local " + name};
        remoteSeeds << Seed{name,      remoteLater ? "2026-12-03T10:00:00" : "2026-12-01T10:00:00",
                            "U1",      {},
                            100.0 + i, "remote " + name};
    }
    for (int i = 0; i < 60; ++i)
        remoteSeeds << Seed{QStringLiteral("Remote %1").arg(i, 3, 10, QLatin1Char('0')),
                            "2026-12-02T08:00:00.5",
                            "0",
                            {},
                            200.0 + i,
                            "shared"};
    for (int i = 0; i < 150; ++i)
        localSeeds << Seed{QStringLiteral("Local %1").arg(i, 3, 10, QLatin1Char('0')),
                           "2026-12-02T09:00:00",
                           "U1",
                           {},
                           300.0 + i,
                           "new"};
    addLocal(SyncCatalogue::Drivers, localSeeds);
    addRemote(SyncCatalogue::Drivers, remoteSeeds);

    StoppingDialogs stopping(GetParam());
    const SyncReport broken = sync(SyncCatalogue::Drivers, stopping);
    ASSERT_TRUE(stopping.stopped());
    EXPECT_EQ(broken.outcome, SyncOutcome::Failed);
    EXPECT_EQ(stopping.texts(),
              QStringList({"Driver DB: Cloud sync. currently not possible. Please repeat"}));
    EXPECT_EQ(window.caption(), "Corvana V25, UserId: U1");
    EXPECT_TRUE(config.InternetAvailable);

    ASSERT_TRUE(RemoteTestServer::instance().resume());
    tables = std::make_unique<RemoteTables>();
    ASSERT_TRUE(tables->ok());
    const SyncReport report = sync(SyncCatalogue::Drivers);
    ASSERT_EQ(report.outcome, SyncOutcome::Done) << report.error.toStdString();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    EXPECT_TRUE(disagreements(SyncCatalogue::Drivers).isEmpty())
        << disagreements(SyncCatalogue::Drivers).join('\n').toStdString();
    // Every record is there once, with the values of the side that changed it last.
    const auto here = local(SyncCatalogue::Drivers);
    EXPECT_EQ(here.size(), 250);
    for (int i = 0; i < 40; ++i) {
        const Found f = here[QStringLiteral("Pair %1").arg(i, 3, 10, QLatin1Char('0'))];
        EXPECT_EQ(f.value, i % 2 == 0 ? 100.0 + i : 1.0 * i) << i;
        EXPECT_NE(f.mark.toString(), "DEL") << i;
    }
    for (int i = 0; i < 150; ++i) {
        const Found f = here[QStringLiteral("Local %1").arg(i, 3, 10, QLatin1Char('0'))];
        EXPECT_EQ(f.value, 300.0 + i) << i;
        EXPECT_EQ(f.note, "new") << i;
    }
}

// Stopped in phase 1 (remote records coming in, pairs being replaced) and in phase 2 (local
// records going out).
INSTANTIATE_TEST_SUITE_P(StopAt, SyncInterrupted, ::testing::Values(25, 80, 160));

} // namespace
