#pragma once

#include "remote/remote_connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The private MariaDB server of the remote tests (tools/test-mariadb). ctest starts it before the
// tests and stops it after them; a test binary run by hand starts one of its own when none is
// running and stops it at the end.
class RemoteTestServer {
public:
    static RemoteTestServer& instance();

    bool ensureRunning(QString* error);
    void stopIfOwned();
    // Stops the server in the middle of a test and starts it again with the same data and port.
    bool halt();
    bool resume();
    // The server's process id from its pid file; 0 when there is none. A test may kill it with
    // SIGKILL from any thread, then calls crashed() before resume().
    qint64 processId() const;
    // Kills the server as a crash would (no shutdown) and waits until it is gone.
    bool crashed();

    RemoteConnectionValues values() const { return m_values; }

private:
    bool runScript(const QString& command, QString* output = nullptr) const;
    bool readEnvironment();

    QString m_dir;
    bool m_owned = false;
    RemoteConnectionValues m_values;
};

// A direct connection to the test database for arranging and checking remote tables.
class RemoteTables {
public:
    RemoteTables();
    ~RemoteTables();
    RemoteTables(const RemoteTables&) = delete;
    RemoteTables& operator=(const RemoteTables&) = delete;

    bool ok() const { return m_ok; }
    QString error() const { return m_error; }
    // Runs a statement with positional values; false (error() tells) when it failed.
    bool exec(const QString& sql, const QVariantList& values = {});
    // Every row of a query, each row every column in order.
    QList<QVariantList> rows(const QString& sql, const QVariantList& values = {});

private:
    RemoteSession m_session;
    bool m_ok = false;
    QString m_error;
};
