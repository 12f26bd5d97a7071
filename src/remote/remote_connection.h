#pragma once

#include <QSqlDatabase>
#include <QString>

// Where the remote database is: the [Remote] section of the configuration file (Server, Port,
// Database, User, Password). The configuration store keeps that file readable by its owner only;
// nothing of it is built into the program.
struct RemoteConnectionValues {
    QString server;
    int port = 3306;
    QString database;
    QString user;
    QString password;

    bool isConfigured() const { return !server.trimmed().isEmpty(); }
};

// Reads the [Remote] section of a configuration file; a missing file or section gives values
// that are not configured.
RemoteConnectionValues readRemoteConnectionValues(const QString& configFile);
// The same for the configuration file in force (Corvana2.ini of the configuration folder).
RemoteConnectionValues loadRemoteConnectionValues();

// One connection to the remote database for the life of the object, under a name of its own,
// removed again on destruction. open() is false when the server cannot be reached or refuses the
// account; the driver's message is in error().
class RemoteSession {
public:
    explicit RemoteSession(const RemoteConnectionValues& values);
    ~RemoteSession();
    RemoteSession(const RemoteSession&) = delete;
    RemoteSession& operator=(const RemoteSession&) = delete;

    bool open();
    QSqlDatabase database() const;
    QString error() const { return m_error; }
    void setError(const QString& error) { m_error = error; }

private:
    QString m_name;
    QString m_error;
};
