/*
 * Runs a private MariaDB server for the remote tests through the bash script tools/test-mariadb,
 * which receives a command and the data directory. A global test environment creates the Qt
 * application and makes sure a server is up before the first test. After the last test it stops
 * the server only if this program started it. After a successful status or start, the connection
 * values are read from remote.env in the data directory. RemoteTables opens a session with those
 * values and runs prepared statements against the test database.
 */
#include "remote_test_server.h"

#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// Data directory used when CORVANA_MARIADB_DIR is not set: a build-time path if the macro is
// defined, otherwise a folder under the system temp directory.
QString defaultDir()
{
#ifdef CORVANA_TEST_MARIADB_DIR
    return QStringLiteral(CORVANA_TEST_MARIADB_DIR);
#else
    return QDir::tempPath() + QStringLiteral("/corvana-remote-tests");
#endif
}

// Starts the server for the whole test program (a running one is used as it is) and gives the
// Qt classes their application object.
class RemoteServerEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A widget application, as the remote pages of the windows are tested here too; off
        // screen unless the caller chose a platform.
        if (!QCoreApplication::instance()) {
            // Static because QApplication keeps references to argc and argv for its whole
            // lifetime, so they must outlive SetUp.
            static int argc = 1;
            static char name[] = "test_remote";
            static char* argv[] = {name, nullptr};
            // Set before the application is constructed, since the platform plugin is chosen when
            // the application starts.
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            // Created only when no application exists yet; one made elsewhere is left as it is.
            m_app = new QApplication(argc, argv);
        }
        QString error;
        if (!RemoteTestServer::instance().ensureRunning(&error))
            FAIL() << "no test server: " << error.toStdString();
    }
    void TearDown() override { RemoteTestServer::instance().stopIfOwned(); }

private:
    QApplication* m_app = nullptr;
};

// Registering from a namespace-scope initializer makes gtest run SetUp before the first test and
// TearDown after the last, with nothing needed in main.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new RemoteServerEnvironment);

} // namespace

// Function-local static: one server object per program, created on first use.
RemoteTestServer& RemoteTestServer::instance()
{
    static RemoteTestServer server;
    return server;
}

// Output and errors are merged so that output carries the script's error text. The result is true
// only when the script finished within 120 seconds, exited normally and returned code 0.
bool RemoteTestServer::runScript(const QString& command, QString* output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {sourcePath(QStringLiteral("tools/test-mariadb")), command, m_dir});
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool RemoteTestServer::readEnvironment()
{
    QFile file(m_dir + QStringLiteral("/remote.env"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Each line is split at its first '=', so "CORVANA_REMOTE_PORT=3307" sets port 3307 and a
    // value may itself contain '='. Lines with other keys are ignored.
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("CORVANA_REMOTE_SERVER"))
            m_values.server = value;
        else if (key == QLatin1String("CORVANA_REMOTE_PORT"))
            m_values.port = value.toInt();
        else if (key == QLatin1String("CORVANA_REMOTE_DATABASE"))
            m_values.database = value;
        else if (key == QLatin1String("CORVANA_REMOTE_USER"))
            m_values.user = value;
        else if (key == QLatin1String("CORVANA_REMOTE_PASSWORD"))
            m_values.password = value;
    }
    return m_values.isConfigured();
}

bool RemoteTestServer::ensureRunning(QString* error)
{
    // The directory is fixed on the first call and kept for later script runs.
    if (m_dir.isEmpty())
        m_dir = qEnvironmentVariable("CORVANA_MARIADB_DIR", defaultDir());
    // A server that already answers status is used as it is and never marked owned, so stopIfOwned
    // leaves it running.
    if (runScript(QStringLiteral("status")) && readEnvironment())
        return true;
    QString output;
    // On failure the start script's output becomes the error text.
    if (!runScript(QStringLiteral("start"), &output) || !readEnvironment()) {
        *error = output;
        return false;
    }
    m_owned = true;
    return true;
}

void RemoteTestServer::stopIfOwned()
{
    if (m_owned)
        runScript(QStringLiteral("stop"));
    // Cleared so that a second call runs no further stop.
    m_owned = false;
}

bool RemoteTestServer::halt()
{
    return runScript(QStringLiteral("halt"));
}

bool RemoteTestServer::resume()
{
    return runScript(QStringLiteral("resume"));
}

qint64 RemoteTestServer::processId() const
{
    QFile file(m_dir + QStringLiteral("/mariadbd.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    // A missing pid file gives 0, and so does content that is not a number, because toLongLong
    // returns 0 then.
    return QString::fromLatin1(file.readAll()).trimmed().toLongLong();
}

bool RemoteTestServer::crashed()
{
    return runScript(QStringLiteral("kill"));
}

// Copies the connection values of the shared server, so ensureRunning must have succeeded first.
RemoteTables::RemoteTables() : m_session(RemoteTestServer::instance().values())
{
    // Callers check ok() before running statements; the session's error is kept for error().
    m_ok = m_session.open();
    if (!m_ok)
        m_error = m_session.error();
}

RemoteTables::~RemoteTables() = default;

// Values are bound to the placeholders in list order. On failure the SQL is appended to the error
// text so the failing statement can be found.
bool RemoteTables::exec(const QString& sql, const QVariantList& values)
{
    QSqlQuery query(m_session.database());
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // A statement that failed to prepare is not executed.
    ok = ok && query.exec();
    if (!ok)
        m_error = query.lastError().text() + QStringLiteral(" in ") + sql;
    return ok;
}

QList<QVariantList> RemoteTables::rows(const QString& sql, const QVariantList& values)
{
    QList<QVariantList> result;
    QSqlQuery query(m_session.database());
    bool ok = query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    // On failure this returns an empty list, just like a query with no rows; only error() tells
    // the two apart.
    if (!ok || !query.exec()) {
        m_error = query.lastError().text() + QStringLiteral(" in ") + sql;
        return result;
    }
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}
