// A process killed (SIGKILL) at a random moment while it saves: the file is always the old or the
// new version, whole, and no temporary file is left in the folder. For the driver database:
// it passes the integrity check, and every driver whose insert had returned is there.

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

constexpr int kKills = 100;

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Starts the writer and kills it after a random time once the first version is on the disk.
QByteArray runAndKill(const QStringList& arguments, QRandomGenerator& random, int maxMicroseconds = 20000)
{
    QProcess writer;
    writer.start(QStringLiteral(CORVANA_CRASH_WRITER), arguments);
    EXPECT_TRUE(writer.waitForStarted(10000));
    QByteArray out;
    while (!out.contains("ready\n") && writer.state() == QProcess::Running) {
        writer.waitForReadyRead(10000);
        out += writer.readAllStandardOutput();
    }
    QThread::usleep(random.bounded(maxMicroseconds));
    writer.kill(); // SIGKILL
    writer.waitForFinished(10000);
    return out + writer.readAllStandardOutput();
}

class CrashWhileSaving : public ::testing::TestWithParam<const char*> {};

TEST_P(CrashWhileSaving, TheFileIsTheOldOrTheNewOne)
{
    const QString kind = QString::fromLatin1(GetParam());
    TestFolder folder;
    QDir().mkpath(folder.file("saves"));
    QDir().mkpath(folder.file("reference"));
    QByteArray versions[2];
    for (int v = 0; v < 2; ++v) {
        const QString reference = folder.file(QStringLiteral("reference/%1").arg(v));
        ASSERT_EQ(
            QProcess::execute(QStringLiteral(CORVANA_CRASH_WRITER), {kind, reference, QString::number(v)}),
            0);
        versions[v] = contents(reference);
    }
    ASSERT_NE(versions[0], versions[1]);
    const QString file = folder.file("saves/document");
    QRandomGenerator random(20261213);
    int seen[2] = {0, 0};
    int leftovers = 0;
    for (int i = 0; i < kKills; ++i) {
        runAndKill({kind, file}, random);
        const QByteArray now = contents(file);
        ASSERT_TRUE(now == versions[0] || now == versions[1])
            << "kill " << i << ": " << now.left(200).constData();
        ++seen[now == versions[1] ? 1 : 0];
        // A kill in the moment between naming the finished temporary file and renaming it leaves
        // it behind, hidden and named for the dead process; the next save into the folder (the
        // next run's first one) removes it. Nothing else may be there.
        const QStringList left =
            QDir(folder.file("saves"))
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : left)
            ASSERT_TRUE(name == "document" || name.startsWith(".document.tmp-"))
                << "kill " << i << ": " << qPrintable(name);
        ASSERT_LE(left.size(), 2) << "kill " << i << ": " << qPrintable(left.join(' '));
        leftovers += left.size() - 1;
    }
    // The next save clears what a killed one left.
    ASSERT_EQ(QProcess::execute(QStringLiteral(CORVANA_CRASH_WRITER), {kind, file, QStringLiteral("1")}), 0);
    EXPECT_EQ(QDir(folder.file("saves"))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"document"});
    std::printf("%s: %d of %d kills left a temporary file behind until the next save\n", GetParam(),
                leftovers, kKills);
    // Both versions were seen: the kills landed at different moments of the saving.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CrashWhileSaving,
                         ::testing::Values("crossover", "enclosure", "project", "equalizer", "configuration"),
                         [](const auto& info) { return std::string(info.param); });

TEST(CrashWhileSavingDrivers, NoRecordIsLostAndTheDatabaseStaysWhole)
{
    TestFolder folder;
    const QString database = copyShippedDatabase(QStringLiteral("lsp_db.db"), folder.file("db/lsp_db.db"));
    ASSERT_FALSE(database.isEmpty());
    QRandomGenerator random(1213);
    QStringList stored;
    for (int i = 0; i < kKills; ++i) {
        // An insert commits and rebuilds the driver lists: some tens of milliseconds each.
        const QList<QByteArray> lines =
            runAndKill({QStringLiteral("drivers"), database}, random, 300000).split('\n');
        QStringList names;
        for (const QByteArray& line : lines) {
            if (line.startsWith("CRASH "))
                names << QString::fromLatin1(line);
        }
        const QString connection = QStringLiteral("crash-check");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(database);
            ASSERT_TRUE(db.open());
            QSqlQuery check(db);
            ASSERT_TRUE(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
            EXPECT_EQ(check.value(0).toString(), "ok") << "kill " << i;
            check.finish();
            QSqlQuery query(db);
            ASSERT_TRUE(query.exec(QStringLiteral("SELECT BEZ FROM SPEAKER WHERE BEZ LIKE 'CRASH %'")));
            QSet<QString> present;
            while (query.next())
                present.insert(query.value(0).toString());
            // Every run starts again at "CRASH 1": a name already stored is refused by nobody
            // here, so each reported insert must be present.
            for (const QString& name : std::as_const(names))
                EXPECT_TRUE(present.contains(name)) << "kill " << i << ": " << qPrintable(name);
            query.finish();
            ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("DELETE FROM SPEAKER WHERE BEZ LIKE 'CRASH %'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        stored += names;
    }
    EXPECT_GT(stored.size(), 0);
    // The journal of an interrupted write is rolled back by the next open and then gone.
    EXPECT_FALSE(QFileInfo::exists(database + "-journal"));
}

} // namespace
