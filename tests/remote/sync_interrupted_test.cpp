// A server that goes away in the middle of a synchronisation, stopped or killed: the run ends with
// the warning, nothing local is lost, and the next run against the restarted server completes.
#include "catalogue_fixture.h"

#include <QElapsedTimer>

#include <atomic>
#include <csignal>
#include <random>
#include <thread>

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

// Kills the server (SIGKILL, as a crash) from another thread a random time after the
// synchronisation let window messages run for the n-th time, so the kill lands anywhere: inside a
// statement, between a statement and its commit, or while the local side is written.
class KillingDialogs : public ScriptedDialogs {
public:
    KillingDialogs(int at, int delayMicroseconds, qint64 serverPid)
        : m_at(at), m_delay(delayMicroseconds), m_pid(serverPid)
    {
    }
    ~KillingDialogs() override { join(); }
    void processEvents() override
    {
        if (++m_calls != m_at)
            return;
        m_killer = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::microseconds(m_delay));
            ::kill(static_cast<pid_t>(m_pid), SIGKILL);
            m_killed = true;
        });
    }
    void join()
    {
        if (m_killer.joinable())
            m_killer.join();
    }
    bool killed() const { return m_killed; }

private:
    int m_at;
    int m_delay;
    qint64 m_pid;
    int m_calls = 0;
    std::thread m_killer;
    std::atomic<bool> m_killed = false;
};

QString pairName(int i) { return QStringLiteral("Pair %1").arg(i, 3, 10, QLatin1Char('0')); }
QString localName(int i) { return QStringLiteral("Local %1").arg(i, 3, 10, QLatin1Char('0')); }

class SyncBroken : public CatalogueTest {
protected:
    void TearDown() override { RemoteTestServer::instance().resume(); }

    // 40 records on both sides (half changed last on each side), 60 only remote, 150 only local.
    void seedBothSides(SyncCatalogue catalogue)
    {
        QList<Seed> localSeeds, remoteSeeds;
        for (int i = 0; i < 40; ++i) {
            const QString name = pairName(i);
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
            localSeeds << Seed{localName(i), "2026-12-02T09:00:00", "U1", {}, 300.0 + i, "new"};
        addLocal(catalogue, localSeeds);
        addRemote(catalogue, remoteSeeds);
    }

    // The server is back: the next run completes, both sides agree, and every record is there
    // once with the values of the side that changed it last.
    void expectNextSyncConverges(SyncCatalogue catalogue)
    {
        ASSERT_TRUE(RemoteTestServer::instance().resume());
        tables = std::make_unique<RemoteTables>();
        ASSERT_TRUE(tables->ok()) << tables->error().toStdString();
        const SyncReport report = sync(catalogue);
        ASSERT_EQ(report.outcome, SyncOutcome::Done) << report.error.toStdString();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

        EXPECT_TRUE(disagreements(catalogue).isEmpty()) << disagreements(catalogue).join('\n').toStdString();
        const auto here = local(catalogue);
        EXPECT_EQ(here.size(), 250);
        EXPECT_EQ(remote(catalogue).size(), 250);
        for (int i = 0; i < 40; ++i) {
            const Found f = here[pairName(i)];
            EXPECT_EQ(f.value, i % 2 == 0 ? 100.0 + i : 1.0 * i) << i;
            EXPECT_NE(f.mark.toString(), "DEL") << i;
        }
        for (int i = 0; i < 150; ++i) {
            const Found f = here[localName(i)];
            EXPECT_EQ(f.value, 300.0 + i) << i;
            EXPECT_EQ(f.note, "new") << i;
        }
    }
};

class SyncInterrupted : public SyncBroken, public ::testing::WithParamInterface<int> {};

TEST_P(SyncInterrupted, NextSyncCompletesAndBothSidesAgree)
{
    seedBothSides(SyncCatalogue::Drivers);

    StoppingDialogs stopping(GetParam());
    const SyncReport broken = sync(SyncCatalogue::Drivers, stopping);
    ASSERT_TRUE(stopping.stopped());
    EXPECT_EQ(broken.outcome, SyncOutcome::Failed);
    EXPECT_EQ(stopping.texts(),
              QStringList({"Driver DB: Cloud sync. currently not possible. Please repeat"}));
    EXPECT_EQ(window.caption(), "Corvana V25, UserId: U1");
    EXPECT_TRUE(config.InternetAvailable);

    expectNextSyncConverges(SyncCatalogue::Drivers);
}

// Stopped in phase 1 (remote records coming in, pairs being replaced) and in phase 2 (local
// records going out).
INSTANTIATE_TEST_SUITE_P(StopAt, SyncInterrupted, ::testing::Values(25, 80, 160));

// The server killed at a random moment, twenty times (drivers and articles in turn; the moments
// drawn from a fixed seed per run so a failure can be repeated): the local file stays sound, and
// the next synchronisation converges without losing a record on either side.
class SyncKilled : public SyncBroken, public ::testing::WithParamInterface<int> {};

TEST_P(SyncKilled, LocalFileStaysSoundAndNextSyncConverges)
{
    const SyncCatalogue catalogue = GetParam() % 2 == 0 ? SyncCatalogue::Drivers : SyncCatalogue::Articles;
    seedBothSides(catalogue);

    std::mt19937 random(4711u + static_cast<unsigned>(GetParam()));
    const int at = std::uniform_int_distribution<int>(1, 200)(random);
    const int delay = std::uniform_int_distribution<int>(0, 3000)(random);
    const qint64 pid = RemoteTestServer::instance().processId();
    ASSERT_GT(pid, 0);

    KillingDialogs killing(at, delay, pid);
    const SyncReport broken = sync(catalogue, killing);
    killing.join();
    ASSERT_TRUE(RemoteTestServer::instance().crashed());
    if (killing.killed())
        RecordProperty("killed_at", QStringLiteral("%1+%2us").arg(at).arg(delay).toStdString());
    // A run that ended before the kill landed is Done; one the kill broke says so.
    if (broken.outcome != SyncOutcome::Done) {
        EXPECT_EQ(broken.outcome, SyncOutcome::Failed);
    }

    LocalFile file(localFile(catalogue));
    const auto check = file.rows(QStringLiteral("PRAGMA integrity_check"));
    ASSERT_EQ(check.size(), 1) << file.error().toStdString();
    EXPECT_EQ(check.front().value(0).toString(), "ok");
    // Nothing local was lost by the broken run: every record seeded here is still here.
    const auto afterCrash = local(catalogue);
    for (int i = 0; i < 150; ++i)
        EXPECT_TRUE(afterCrash.contains(localName(i))) << i;
    for (int i = 0; i < 40; ++i)
        EXPECT_TRUE(afterCrash.contains(pairName(i))) << i;

    expectNextSyncConverges(catalogue);
}

INSTANTIATE_TEST_SUITE_P(Twenty, SyncKilled, ::testing::Range(0, 20));

} // namespace
