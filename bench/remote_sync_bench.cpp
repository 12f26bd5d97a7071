/*
 * Times one driver catalogue synchronisation against a MariaDB server driven by the
 * tools/test-mariadb script, in each direction. BenchServer is a lazily built singleton that
 * reuses or starts the server and reads its connection values from the server directory's
 * remote.env. Each iteration first prepares, untimed, an emptied remote speaker table and a fresh
 * SQLite driver file built from the shipped schema. Only the single synchroniseCatalogue call is
 * timed, and it must report Done with 500 rows moved. ensureApplication runs before the server is
 * first touched, so a QCoreApplication exists for the process and SQL work.
 */
#include "remote/cloud_sync.h"
#include "remote/remote_connection.h"
#include "shell/scripted_dialogs.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>

namespace {

// Resolves `relative` against the parent of this source file's directory through __FILE__, so
// "tools/test-mariadb" becomes the bench directory followed by "/../tools/test-mariadb".
QString sourceFile(const QString& relative)
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/../") + relative;
}

// A private MariaDB server (tools/test-mariadb) for the run of the benchmark program: the one of
// $CORVANA_MARIADB_DIR when it is running, else one started here and stopped at exit.
class BenchServer {
public:
    // The function-local static is built on the first call, so the server is looked up or started
    // only when a sync benchmark first runs, and is destroyed at program exit.
    static BenchServer& instance()
    {
        static BenchServer server;
        return server;
    }
    // False whenever the constructor returned early, because m_values then keeps its default
    // contents.
    bool ok() const { return m_values.isConfigured(); }
    const RemoteConnectionValues& values() const { return m_values; }

    ~BenchServer()
    {
        // Only a server started by this object is stopped; one that was already running is left
        // running. The body runs before the members are destroyed, so the stop happens while
        // m_temp's directory still exists.
        if (m_owned)
            script(QStringLiteral("stop"));
    }

private:
    BenchServer()
    {
        // Without the environment variable, the server directory lies inside m_temp, which is
        // declared before m_dir and so already exists here.
        m_dir = qEnvironmentVariable("CORVANA_MARIADB_DIR", m_temp.path() + QStringLiteral("/mariadb"));
        // A successful "status" means a server already runs in m_dir; only a server that needed
        // "start" is marked as owned.
        if (!script(QStringLiteral("status"))) {
            if (!script(QStringLiteral("start")))
                return;
            m_owned = true;
        }
        QFile env(m_dir + QStringLiteral("/remote.env"));
        // Without remote.env the values stay unconfigured and ok() reports false.
        if (!env.open(QIODevice::ReadOnly))
            return;
        // Each line is KEY=value. section with start 1 keeps everything after the first '=', so a
        // value that contains '=' survives whole. Unknown keys are ignored, and a repeated key
        // overwrites the earlier value.
        for (const QByteArray& line : env.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            const QString value = text.section(QLatin1Char('='), 1);
            if (text.startsWith(QLatin1String("CORVANA_REMOTE_SERVER=")))
                m_values.server = value;
            else if (text.startsWith(QLatin1String("CORVANA_REMOTE_PORT=")))
                m_values.port = value.toInt();
            else if (text.startsWith(QLatin1String("CORVANA_REMOTE_DATABASE=")))
                m_values.database = value;
            else if (text.startsWith(QLatin1String("CORVANA_REMOTE_USER=")))
                m_values.user = value;
            else if (text.startsWith(QLatin1String("CORVANA_REMOTE_PASSWORD=")))
                m_values.password = value;
        }
    }

    // Runs "bash tool command dir"; success needs the process to finish within 120 s, exit
    // normally and return code 0, so a timeout counts as failure.
    bool script(const QString& command) const
    {
        const QString tool = sourceFile(QStringLiteral("tools/test-mariadb"));
        QProcess process;
        process.start(QStringLiteral("bash"), {tool, command, m_dir});
        return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    QTemporaryDir m_temp;
    QString m_dir;
    bool m_owned = false;
    RemoteConnectionValues m_values;
};

// The static unique_ptr owns an application only when none existed. argc and argv are static
// because QCoreApplication keeps references to them.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "corvana_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QCoreApplication> app(
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv));
}

// One query object runs the statements in order and stops at the first failure; an empty list
// yields true.
bool execAll(QSqlDatabase db, const QStringList& statements)
{
    QSqlQuery query(db);
    for (const QString& statement : statements) {
        if (!query.exec(statement))
            return false;
    }
    return true;
}

// The statements of the shipped driver schema.
QStringList schemaStatements()
{
    QFile file(sourceFile(QStringLiteral("data/db/speaker_schema.sql")));
    // The placeholder "no schema" is not valid SQL, so its execution fails and makeLocalFile
    // reports failure.
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("no schema")};
    QString text;
    // Only whole lines starting with "--" are dropped. The rest is cut at every ';', and blank
    // pieces, such as the text after the last ';', are skipped.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().startsWith(QLatin1String("--")))
            text += line + QLatin1Char('\n');
    }
    QStringList statements;
    for (const QString& statement : text.split(QLatin1Char(';'))) {
        if (!statement.trimmed().isEmpty())
            statements << statement;
    }
    return statements;
}

// A local driver file with `count` own drivers that were never exchanged.
bool makeLocalFile(const QString& path, int count)
{
    // Removing the old file makes every iteration start from a fresh schema rather than adding to
    // earlier rows.
    QFile::remove(path);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-local"));
        db.setDatabaseName(path);
        // The && chain short-circuits, so any failed step skips the later ones. All rows go in
        // inside one transaction.
        ok = db.open() && execAll(db, schemaStatements()) && db.transaction();
        QSqlQuery insert(db);
        // Only BEZ is bound, numbered per row so that names differ. UserID 'U1' matches
        // benchConfig's UserId.
        ok = ok && insert.prepare(
                       QStringLiteral("INSERT INTO speaker (BEZ, FIRMA, KAT, Preis1, fms, qms, qes, qts, "
                                      "Vas, Re, Imp, Stand, UserID) VALUES (?, 'BENCH', 'WOOFER20', 49.9, "
                                      "38.5, 4.1, 0.42, 0.38, 61.2, 5.6, '8', '2026-12-01T10:00:00', "
                                      "'U1')"));
        // With count 0 only the schema is created, which gives the empty download file.
        for (int i = 0; ok && i < count; ++i) {
            insert.addBindValue(QStringLiteral("Bench woofer %1").arg(i));
            ok = insert.exec();
        }
        ok = ok && db.commit();
    }
    // This comes after the inner block so that db and insert no longer hold the named connection
    // when it is removed.
    QSqlDatabase::removeDatabase(QStringLiteral("bench-local"));
    return ok;
}

// Each call opens its own session and empties the remote speaker table, so every iteration starts
// from zero remote rows.
bool clearRemote()
{
    RemoteSession session(BenchServer::instance().values());
    return session.open() && execAll(session.database(), {QStringLiteral("DELETE FROM speaker")});
}

AppConfig benchConfig(const QString& file)
{
    AppConfig config;
    config.system.CloudSync = 1;
    config.system.UserId = QStringLiteral("U1");
    config.InternetAvailable = true;
    config.driverDatabasePresent = true;
    config.datenbank.Datei = file;
    return config;
}

// direction 0: 500 new local drivers go out; 1: 500 new remote drivers come in.
void syncFiveHundred(benchmark::State& state, int direction)
{
    // The application must exist before BenchServer's constructor starts any process.
    ensureApplication();
    if (!BenchServer::instance().ok()) {
        state.SkipWithError("no MariaDB test server (tools/install-deps test)");
        return;
    }
    QTemporaryDir dir;
    const QString upload = dir.filePath(QStringLiteral("upload.db"));
    const QString download = dir.filePath(QStringLiteral("download.db"));
    for (auto _ : state) {
        state.PauseTiming();
        bool ready = clearRemote() && makeLocalFile(upload, 500);
        // For the download, a first untimed sync pushes the 500 upload rows to the server, and an
        // empty download file is then created, so the timed sync can only bring rows in.
        if (ready && direction == 1) {
            AppConfig config = benchConfig(upload);
            ScriptedDialogs dialogs;
            RecordingSyncWindow window;
            ready = synchroniseCatalogue(SyncCatalogue::Drivers, upload, config,
                                         BenchServer::instance().values(), dialogs, window)
                            .outcome == SyncOutcome::Done &&
                    makeLocalFile(download, 0);
        }
        if (!ready) {
            state.SkipWithError("could not prepare the tables");
            return;
        }
        const QString file = direction == 0 ? upload : download;
        AppConfig config = benchConfig(file);
        ScriptedDialogs dialogs;
        RecordingSyncWindow window;
        state.ResumeTiming();
        const SyncReport report = synchroniseCatalogue(SyncCatalogue::Drivers, file, config,
                                                       BenchServer::instance().values(), dialogs, window);
        // 500 is expected in either direction: uploads for 0, downloads for 1.
        if (report.outcome != SyncOutcome::Done || report.uploaded + report.downloaded != 500) {
            state.SkipWithError("the synchronisation failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * 500);
}

} // namespace

// Phase 2 posting 500 new local drivers to the local MariaDB server, each followed by its mark.
static void BM_SyncDriversUpload500(benchmark::State& state)
{
    syncFiveHundred(state, 0);
}
// Fixed at three iterations because each one rebuilds both tables. Real time includes time spent
// waiting on the server.
BENCHMARK(BM_SyncDriversUpload500)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Phase 1 bringing 500 remote drivers into an empty local file (and examining them in phase 2).
static void BM_SyncDriversDownload500(benchmark::State& state)
{
    syncFiveHundred(state, 1);
}
BENCHMARK(BM_SyncDriversDownload500)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
