/*
 * Reads the remote connection values from the [Remote] section of an INI file and wraps one named
 * Qt SQL connection to the MySQL server. A RemoteSession registers its connection under a unique
 * name in the constructor. open() connects and keeps the driver's error text, and database()
 * returns handles to that same connection. The destructor closes and unregisters the connection,
 * so handles and queries taken from the session should be gone before it is destroyed.
 */
#include "remote/remote_connection.h"

#include "shell/app_paths.h"
#include "shell/ini_file.h"

#include <QSqlError>
#include <QUuid>

namespace {

// Bounded waits, so that a server that goes away in the middle of an exchange ends it with an
// error instead of blocking the user-interface thread.
constexpr const char* kConnectOptions =
    "MYSQL_OPT_CONNECT_TIMEOUT=5;MYSQL_OPT_READ_TIMEOUT=30;MYSQL_OPT_WRITE_TIMEOUT=30";

} // namespace

RemoteConnectionValues readRemoteConnectionValues(const QString& configFile)
{
    const IniFile ini = IniFile::load(configFile, IniFile::Encoding::Utf8);
    const QString section = QStringLiteral("Remote");
    RemoteConnectionValues values;
    // Only the server is trimmed; a missing Port key gives 3306.
    values.server = ini.readString(section, QStringLiteral("Server"), QString()).trimmed();
    values.port = ini.readInteger(section, QStringLiteral("Port"), 3306);
    values.database = ini.readString(section, QStringLiteral("Database"), QString());
    values.user = ini.readString(section, QStringLiteral("User"), QString());
    values.password = ini.readString(section, QStringLiteral("Password"), QString());
    return values;
}

RemoteConnectionValues loadRemoteConnectionValues()
{
    return readRemoteConnectionValues(currentConfigFile());
}

RemoteSession::RemoteSession(const RemoteConnectionValues& values)
    : m_name(QStringLiteral("remote-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    db.setHostName(values.server);
    db.setPort(values.port);
    db.setDatabaseName(values.database);
    db.setUserName(values.user);
    db.setPassword(values.password);
    db.setConnectOptions(QString::fromLatin1(kConnectOptions));
}

RemoteSession::~RemoteSession()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool RemoteSession::open()
{
    // false keeps the lookup by name from opening the connection implicitly; an invalid handle
    // here means addDatabase found no QMYSQL driver.
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.isValid()) {
        m_error = QStringLiteral("The MySQL driver of Qt (QMYSQL) is not installed");
        return false;
    }
    if (db.open())
        return true;
    m_error = db.lastError().text();
    return false;
}

QSqlDatabase RemoteSession::database() const
{
    // Each call returns a handle to the same named connection; it is open only after open()
    // succeeded.
    return QSqlDatabase::database(m_name, false);
}
